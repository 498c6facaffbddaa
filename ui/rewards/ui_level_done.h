// The level reward window. Level-complete form (isLevelUp): opened by the
// target-reached window after a win, pays the green coins of the level just
// reached and, once closed, sets up and begins that level. In-level form: a
// seeded bonus mid-level, mostly coins (doubled by a video) and sometimes a
// few green coins; the same level goes on. It pauses the game while open.
//
// Each opening takes one answer: once a button has answered, the window is
// closing and its buttons do nothing.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/general/ui_pop_animate.h"

class GameRoot;

class UILevelDone : public eng::Component, public VornUtils::IModalWindow {
public:
    // The claim's interstitial waits this long after the last rewarded video or bonus.
    static constexpr double kClaimAdvertGapSeconds = 180;
    static constexpr int kClaimAdvertFromLevel = 8;
    static constexpr float kDeclineDelay = 2.0f;
    static constexpr float kDeclineFade = 1.0f;
    // The in-level bonus: green amounts with their weights; the last entry is the coin step.
    static constexpr std::array<float, 7> kGreenBonus{0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f};
    static constexpr std::array<int, 8> kBonusWeights{5, 2, 2, 2, 2, 2, 2, 83};

    eng::Ref<UIPopAnimate> _uipoAnimate;
    eng::Ref<VornUtils::UIDisplayList> _uiDisPlayList;
    eng::Ref<eng::ui::PushButton> getBtn;
    eng::Ref<eng::ui::PushButton> getBtnInGuide;
    eng::Ref<eng::ui::PushButton> noBtn;  // hidden in the template; the window never shows it
    eng::Ref<eng::ui::PushButton> doubleGetBtn;
    eng::Ref<eng::ui::PushButton> doubleGetNoBtn;
    eng::Ref<eng::ui::Label> numTex;
    eng::Ref<VornUtils::UISwitchChild> titleGrid;  // 0 level complete, 1 bonus
    eng::Ref<VornUtils::UISwitchChild> coinGrid;   // 0 green coin, 1 coin
    eng::Ref<GameRoot> gameRoot;
    bool isLevelUp = true;
    float num = 0.0f;

    std::string typeName() const override { return "UILevelDone"; }
    void onStart() override;
    void onDisable() override;

    void Init(bool levelUp);
    void OnClickBtn();
    void OnClickGetBtnInGuide();
    void OnClickDoubleGetBtn();
    void ClickDoubleNoBtn();
    void ClickNoBtn();

    // The in-level bonus drawn now: a green amount or the current coin step.
    static float DrawBonus();
    // Whether the claim asks for an interstitial now.
    static bool ClaimWantsAdvert();

    int Openings() const { return openings_; }
    // Open and not yet answered.
    bool IsAwaitingAnswer() const override { return open_ && !answered_; }

private:
    // True once per opening: the first answer takes the window.
    bool TakeAnswer();
    void Close(std::function<void()> action = {});
    void BeginLevel();
    void ShowLevelComplete();
    void ShowBonus();
    eng::Sequence DeclineFadeIn(int opening);
    static void Resume(eng::GameObject* window);

    int openings_ = 0;
    bool open_ = false;
    bool answered_ = false;
    bool bound_ = false;
};
