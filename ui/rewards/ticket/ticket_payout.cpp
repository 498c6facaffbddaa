#include "ui/rewards/ticket/ticket_payout.h"

#include <cstddef>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_money_wnd.h"

namespace rewards {

namespace {
constexpr const char* kLogContext = "UITicket";
}

void PayTicketCoins(int coins) {
    UIMoneyWnd::Pay(static_cast<float>(coins));
    CycleStats::Get().minigameCoins += coins;
}

void GrantTicketChip(int prize, int amount) {
    auto& chips = GameSave::Data().prizeChipNum;
    if (prize < 0 || static_cast<std::size_t>(prize) >= chips.size()) {
        eng::log::errorf(kLogContext, "no prize {} to grant a chip of", prize);
        return;
    }
    chips[static_cast<std::size_t>(prize)] += amount;
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, prize, amount);
    GameSave::Save();
    CycleStats::Get().chipsCredited += amount;
}

void OpenTicketReward(int code, int amount) {
    // The reward window comes with its own work; until then the prize is paid at once.
    eng::log::warnf(kLogContext, "no reward window; prize {} paid at once", code);
    if (code == 9) PayTicketCoins(amount);
    else GrantTicketChip(code, amount);
    // No window follows to resume the game.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, static_cast<eng::GameObject*>(nullptr));
}

}  // namespace rewards
