// The prize wheel: an eight-segment disc that pays coins (doubled after a
// video) or prize chips, or nothing on its one empty segment. Opened from the
// HUD, where a spin costs a rewarded video, or by an award box, which hides
// the spin button and spins it once for free. It pauses the game and plays
// the wheel's music while open.
//
// A spin draws its segment first, then turns the disc through fixed 0.05 s
// steps (spin_profile.h) that always end on it, blinking the rim lamps and
// fading the spinning sound; a highlight runs once around the rim, "addAward"
// plays, and 0.5 s later the generic reward window shows the prize: coins
// with a doubling offer, or chips granted by itself after 3 s. The empty
// segment pays nothing and shows no reward window. Once paid, the wheel waits
// 1 s and closes itself; the game and its music resume.
//
// With a full record (isFull) every spin lands on the empty segment or on the
// last chip prize, one half each, and what the disc shows is what is paid.
//
// One answer at a time: a press while a video is asked for, a spin runs or
// the window closes does nothing. A failed video leaves the window open.
//
// Template wiring (scenes/prize_wheel_window.cpp): content is the disc, its
// children the eight segments in order (a picture with a label child each);
// startBtn carries a BhvSine pulse and a grey-out effect; roteteSouce is an
// AudioSource on the window root.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/effects.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "engine/ui/sprite.h"
#include "framework/behaviours/bhv_sine.h"
#include "framework/singletons/modal_window.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/rewards/wheel/prize_draw.h"
#include "ui/rewards/wheel/spin_profile.h"

class UIPrize : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kGameMusicVolume = 0.3f;
    static constexpr float kGlowTurn = -0.5f;  // degrees a frame
    static constexpr float kHighlightTurn = -45.0f;
    static constexpr int kHighlightSteps = 8;
    static constexpr float kHandOverDelay = 0.5f;
    static constexpr float kCloseDelay = 1.0f;
    static constexpr const char* kSpinClip = "wheel_spin_loop";

    std::vector<eng::ui::SpritePtr> prizeArry;  // segment pictures
    std::array<int, wheel::kSegments> numArry{};  // amounts; [1] is the coin bonus at each opening
    std::array<int, wheel::kSegments> probabArry = wheel::kWeightsAtCreation;  // out of 1000
    eng::Ref<eng::ui::PushButton> startBtn;
    eng::Ref<VornUtils::BhvSine> startBtnSine;   // its pulse, off while a spin runs
    eng::Ref<eng::ui::GreyOut> startBtnGreyOut;  // factor 1 while a spin runs, else 0
    eng::Ref<eng::ui::PushButton> closeBtn;
    eng::Ref<eng::GameObject> content;     // the disc
    eng::Ref<eng::GameObject> aniBg;       // rim lamps
    eng::Ref<eng::GameObject> lightIma;    // the turning glow
    eng::Ref<eng::GameObject> getAwardIma; // hidden while spinning
    eng::Ref<eng::GameObject> selectBg;    // the highlight run around the rim
    eng::Ref<eng::GameObject> centerPos;   // the disc's centre
    bool isLight = true;
    int awardIndex = 0;
    eng::Ref<UIPopAnimate> popAnimate;
    eng::Ref<eng::AudioSource> roteteSouce;
    eng::Ref<eng::ui::Label> coinNumTex;

    // Draws a whole number in [min, max): the game's seeded stream unless set
    // (a test scripts the draws through it).
    std::function<int(int min, int max)> rangeDraw;

    std::string typeName() const override { return "UIPrize"; }
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void Init();
    void CheckReward(bool isAds);
    void OnClickRewardButton();
    void ClickCloseBtn();
    void ClickStartBtn();
    // Draws the segment and sets awardIndex; returns the segment the disc stops on.
    int GetAward();
    void DoPrizeAni(int segment);
    void AddAward(bool isDouble);
    void BackToGameUI();
    void ShowContentIconFromPrizeArty();

    bool IsOpen() const { return open_; }
    bool IsSpinning() const { return spin_.has_value(); }
    bool IsVideoPending() const { return videoPending_; }
    int Openings() const { return openings_; }
    // Spins begun in this opening.
    int SpinsThisOpening() const { return spinsThisOpening_; }
    // Open, idle and not on its way out: its buttons take a press.
    bool IsAwaitingAnswer() const override;

private:
    struct Spin {
        wheel::SpinProfile profile;
        double startTime = 0;
        int stepsRun = 0;
    };
    int Draw(int min, int max);
    void RunSpinSteps();
    void RunStep(const wheel::SpinStep& step);
    void ToggleLamp();
    void SetDiscAngle(double degrees);
    void SetStartBtnIdle(bool idle);
    void StopSpinSound();
    void HandOver(int segment);
    void Close();
    void Resume();
    eng::Sequence AfterRest(int segment, int opening);
    eng::Sequence CloseAfterPay(int opening);

    std::optional<Spin> spin_;
    int openings_ = 0;
    int spinsThisOpening_ = 0;
    bool open_ = false;
    bool videoPending_ = false;
    bool paying_ = false;  // the spin has ended; the prize is on its way
    bool paid_ = true;     // this spin's prize has been paid (none owed before a spin)
    bool bound_ = false;
};
