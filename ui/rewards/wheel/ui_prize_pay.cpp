// The wheel's prize: handed to the generic reward window, paid by its answer.
#include <string>

#include "engine/base/log.h"
#include "framework/audio/audio_manager.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/reward_popups/reward_grants.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {
constexpr const char* kLogContext = "UIPrize";
}

// Counts the spin, then leads to AddAward by one of three ways: directly for the empty segment,
// directly without a window manager, or through the reward window's answer.
void UIPrize::HandOver(int segment) {
    ++rewards::CycleStats::Get().spins;
    if (segment == wheel::kEmptySegment) {
        // Nothing is paid here, but AddAward must still run because it starts the closing of the
        // wheel.
        AddAward(false);
        return;
    }
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        // No window manager to show it: paid as a decline would pay, never lost.
        eng::log::error(kLogContext, "no window manager; the prize is paid without its reward window");
        AddAward(false);
        return;
    }
    eng::Ref<UIPrize> self(this);
    // Builds the window's two answers, doubled and plain. Each looks the wheel up again when
    // called, as it may be gone by then.
    auto pay = [self](bool isDouble) {
        return [self, isDouble] {
            if (UIPrize* w = self.get()) w->AddAward(isDouble);
        };
    };
    const int amount = numArry[static_cast<std::size_t>(segment)];
    if (segment == wheel::kCoinSegment) {
        ui->OpenWindow<UIGetReward>([=](UIGetReward* w) { w->Init(0, amount, -1, pay(true), pay(false), false); });
        return;
    }
    const int chip = wheel::ChipPrizeOf(segment);
    ui->OpenWindow<UIGetReward>([=](UIGetReward* w) { w->Init(1, amount, chip, pay(true), pay(false), true); });
}

void UIPrize::AddAward(bool isDouble) {
    // Once a spin, whatever calls it again.
    if (paid_) return;
    paid_ = true;
    if (awardIndex == wheel::kCoinSegment) {
        // An amount of 50 pays 100 when doubled. Only coins double; the chip branch ignores
        // isDouble.
        rewards::PayMinigameCoins(static_cast<float>(numArry[wheel::kCoinSegment] * (isDouble ? 2 : 1)));
        VornUtils::Audio::AudioManager::Instance().Play("marvisk_loading_lh1ql351");
    } else if (const int prize = wheel::ChipPrizeOf(awardIndex); prize >= 0) {
        rewards::GrantChips(prize, numArry[static_cast<std::size_t>(awardIndex)]);
    }
    BackToGameUI();
}
