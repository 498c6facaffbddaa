// The wheel's prize: handed to the generic reward window, paid by its answer.
#include <string>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {
constexpr const char* kLogContext = "UIPrize";
}

void UIPrize::HandOver(int segment) {
    ++rewards::CycleStats::Get().spins;
    if (segment == wheel::kEmptySegment) {
        AddAward(false);
        return;
    }
    // Until the generic reward window joins the game the prize is paid at once.
    AddAward(segment != wheel::kCoinSegment);
}

void UIPrize::AddAward(bool isDouble) {
    if (awardIndex == wheel::kCoinSegment) {
        const int coins = numArry[wheel::kCoinSegment] * (isDouble ? 2 : 1);
        UIMoneyWnd::Pay(static_cast<float>(coins));
        rewards::CycleStats::Get().minigameCoins += coins;
        VornUtils::Audio::AudioManager::Instance().Play("marvisk_loading_lh1ql351");
    } else if (const int prize = wheel::ChipPrizeOf(awardIndex); prize >= 0) {
        const int amount = numArry[static_cast<std::size_t>(awardIndex)];
        std::vector<int>& chips = GameSave::Data().prizeChipNum;
        if (static_cast<std::size_t>(prize) < chips.size()) {
            chips[static_cast<std::size_t>(prize)] += amount;
            rewards::CycleStats::Get().chipsCredited += amount;
            VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, prize, amount);
            GameSave::Save();
        } else {
            eng::log::errorf(kLogContext, "the record holds {} chip counts; prize {} is not paid", chips.size(), prize);
        }
    }
    BackToGameUI();
}
