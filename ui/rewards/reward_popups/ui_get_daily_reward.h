// The sign-in reward window of the chip exchange's daily gift and the first
// tutorial step: the day's number (counted from 0, shown from 1) and one
// reward, chips of a prize or coins. Its one button pops it out; the caller's
// onWindowClose runs once the out-animation has ended. It neither pauses nor
// resumes the game, and credits nothing itself.
//
// One answer per opening: a second press, also during the out-animation,
// does nothing, so onWindowClose runs once.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/rewards/reward_popups/answer_log.h"

class UIGetDailyReward : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr int kChipType = 1;
    static constexpr int kCoinIcon = 7;

    eng::Ref<eng::ui::Label> titleTx;
    eng::Ref<eng::ui::Label> chipNumText;
    eng::Ref<VornUtils::UISwitchChild> imageIndex;  // 0 coin picture (amount label below it), 1 chip picture
    eng::Ref<eng::GameObject> chipBg;
    eng::Ref<VornUtils::UISwitchChild> AwardIconIndex;
    eng::Ref<eng::ui::PushButton> buttonGet;
    eng::Ref<UIPopAnimate> popAnimate;
    std::function<void()> onWindowClose;

    std::string typeName() const override { return "UIGetDailyReward"; }
    void onCreate() override;
    void onDisable() override;

    void Init(int day, int itemType, int itemId, int amount, std::function<void()> onWindowClose);
    void OnClickGetBtn();

    // The reward on screen, as a player reads it.
    int ItemType() const { return itemType_; }
    int ItemId() const { return itemId_; }
    int Amount() const { return amount_; }
    int Openings() const { return openings_; }
    bool IsAwaitingAnswer() const override { return open_ && !answered_; }
    // Whether that opening (of the last few) was answered by its button.
    bool WasAnswered(int opening) const { return answers_.WasAnswered(opening); }

private:
    rewards::AnswerLog answers_;
    int itemType_ = 0, itemId_ = 0, amount_ = 0;
    int openings_ = 0;
    bool open_ = false;
    bool answered_ = false;
};
