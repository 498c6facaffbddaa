// A small reward window that shows the widget kit at work in the player's
// language: after it pops in, the won stars light one by one, then coins
// burst from the collect button and fly to the coin icon while the counter
// rolls up to the total and a toast tells the amount. Collect pops it out.
//
//   UIManager::Instance->GetWindow<UISampleReward>()->Show(12, 3, 2500);
//
// Template "ui/UISampleReward" (scenes/sample_reward_window.cpp).
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/push_button.h"
#include "framework/i18n/i18n_text.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_roll_number.h"
#include "framework/widgets/ui_switch_child.h"

class UIPopAnimate;

class UISampleReward : public eng::Component {
public:
    // Seconds from Show: the first star, the gap between stars, the coins.
    static constexpr float kFirstStar = 0.6f, kStarGap = 0.3f, kCoinsAt = 2.3f;
    static constexpr int kCoinImages = 10;

    std::string typeName() const override { return "UISampleReward"; }

    eng::Ref<VornUtils::I18n::I18NText> levelText;  // "level_n", {0} the level
    eng::Ref<VornUtils::UISwitchChild> stars;       // children lit by count
    eng::Ref<VornUtils::UIFrameIndex> badge;        // the level's prize chip
    eng::Ref<VornUtils::UIRollNumber> counter;
    eng::Ref<VornUtils::UIImageFlyTo> coinFly;
    eng::Ref<eng::GameObject> coinIcon;  // where the coins land
    eng::Ref<eng::ui::PushButton> collect;

    void Show(int level, int starCount, int coins);
    void OnCollect();

    void onCreate() override;
    void onDisable() override;

private:
    eng::Sequence Reveal(int starCount, int coins);
    eng::SequenceHandle reveal_;
};
