// The slot machine: three reels opened from the HUD's slots button or by an
// award box. A roll decides its outcome first from `SlotsProbability`
// (outcome 1 coins, 2-4 one chip of prize 4-6, 0 no win), then spins the reels
// onto it: a win stops all three on its icon and hands the prize to the
// reward window, a no-win stops them on icons that are never all equal. The
// machine's own music plays and the game is paused while it is open.
//
// Timeline of a win: 0 s lamps 0, reels start; 3 s left reel stops, lamps 1;
// 5 s centre reel stops, lamps 2 and 3; 8 s right reel stops, lamps 0-2, the
// reward window opens, the reel loop stops, "addAward", the video button
// shows; 9.5 s the machine closes and the game resumes under the reward
// window. A no-win stops its reels at 3, 4 and 5 s; a draw of three equal
// icons is changed on one reel and also closes the machine 1 s in.
//
// Rolls: the free roll (`startBtn`, shown once per opening; an award box
// hides it and rolls for free itself) and, after every roll, another one for
// a rewarded video (`AdBtnObj`). One roll at a time: roll and close presses
// during a roll do nothing. Every sequence, reel tween and the reel loop
// belong to the opening (and roll) that started them: closing the window
// stops them, so a roll cut short leaves no sound behind and nothing of an
// earlier opening touches a later one. Both buttons return to their scene
// state when the window closes.
//
// Wiring: `scroll_L`, `scroll_C`, `scroll_R` reels; `lightList` lamp groups
// 0-3; `switchChild` looks (0 idle, 1 rolling); `rotateLoopAs` a looping
// source holding the reel loop clip; `uIPopAnimate` the window's animation.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/rewards/slots/ui_icon_scroll.h"

class UISlotsWnd : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr std::array<int, 5> kCreationWeights{1, 64, 45, 2, 3};
    static constexpr int kNoWin = 0;
    static constexpr int kCoins = 1;
    static constexpr int kNothing = 10;  // no running sum passed the draw
    static constexpr int kDrawMax = 100;
    // The reels' spins: left, centre, right.
    static constexpr std::array<int, 3> kTurns{12, 16, 20};
    static constexpr std::array<float, 3> kWinSpin{3, 5, 8};
    static constexpr std::array<float, 3> kNoWinSpin{3, 4, 5};
    static constexpr float kHandOverWait = 0.5f;  // after the reward window opens
    static constexpr float kCloseWait = 1.0f;     // BackToGameUI's wait
    // The prize whose chip outcomes 2, 3 and 4 pay.
    static constexpr std::array<int, 3> kChipPrizes{4, 5, 6};

    eng::Ref<UIIconScroll> scroll_L;
    eng::Ref<UIIconScroll> scroll_C;
    eng::Ref<UIIconScroll> scroll_R;
    eng::Ref<VornUtils::UIDisplayList> lightList;
    eng::Ref<VornUtils::UISwitchChild> switchChild;
    eng::Ref<UIPopAnimate> uIPopAnimate;
    eng::Ref<eng::AudioSource> rotateLoopAs;
    eng::Ref<eng::GameObject> AdBtnObj;
    eng::Ref<eng::GameObject> startBtn;
    bool isInRollAni = false;
    std::vector<int> SlotsProbability{kCreationWeights.begin(), kCreationWeights.end()};
    // Whole numbers uniform in [lo, hi], both included; the game's seeded
    // stream when empty. Tests put their draws here.
    std::function<int(int lo, int hi)> draw;

    std::string typeName() const override { return "UISlotsWnd"; }
    void onCreate() override;
    void onDisable() override;

    void Init();
    void OnClickClose(eng::GameObject* trans);
    void OnClickRoll(bool isAds);
    void ClickRollResult();
    // The roll's outcome, decided and set going; returns it.
    int Roll();
    // The first outcome whose running sum of weights passes a draw from 1 to
    // 100; kNothing when none does.
    int Rand(const std::vector<int>& weights);

    bool IsOpen() const { return open_; }
    bool IsAwaitingAnswer() const override;
    int Openings() const { return openings_; }
    // Rolls started in the current opening.
    int RollsThisOpening() const { return rollsThisOpening_; }
    bool IsVideoPending() const { return videoPending_; }
    // The last roll: its outcome (after the isFull rule) and the icons its
    // reels were sent to (left, centre, right).
    int LastOutcome() const { return lastOutcome_; }
    std::array<int, 3> LastIcons() const { return lastIcons_; }

private:
    struct Stamp {
        int opening = 0;
        int roll = 0;
    };
    int Draw(int lo, int hi);
    bool Current(Stamp s) const { return open_ && s.opening == openings_ && s.roll == rolls_; }
    void SpinReel(UIIconScroll* reel, int icon, float seconds, int turns, Stamp s);
    eng::Sequence put(float t, Stamp s);
    eng::Sequence LightShow(int index, Stamp s);
    eng::Sequence BackToGameUI(Stamp s);
    void OpenReward(int index);
    // The end of a roll, at its result: the loop stops, the idle look and the
    // video button come back, the roll is counted.
    void EndRoll();
    // Stops whatever the current roll still runs; counted if it had not ended.
    void CancelRoll();
    void Close();
    void ShowLamps(std::vector<int> groups);
    void StopLoop();
    void RestoreButtons();

    int openings_ = 0;
    int rolls_ = 0;  // every roll of every opening, as the stamp of its sequences
    int rollsThisOpening_ = 0;
    bool open_ = false;
    bool rollRunning_ = false;
    bool videoPending_ = false;
    bool startBtnShown_ = true;  // the scene states the buttons return to
    bool adBtnShown_ = false;
    int lastOutcome_ = -1;
    std::array<int, 3> lastIcons_{-1, -1, -1};
    eng::SequenceHandle putSeq_, lightSeq_, backSeq_;
};
