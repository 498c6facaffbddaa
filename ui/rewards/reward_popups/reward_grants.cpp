/*
 * Credits rewards and adds the same amount to the cycle's statistics; chips are also checked,
 * saved and announced by an event.
 */
#include "ui/rewards/reward_popups/reward_grants.h"

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_money_wnd.h"

namespace rewards {

void PayMinigameCoins(float coins) {
    UIMoneyWnd::Pay(coins);
    CycleStats::Get().minigameCoins += coins;
}

void GrantChips(int prize, int amount) {
    auto& chips = GameSave::Data().prizeChipNum;
    // The limit is the record's own size: with 9 entries prize 8 passes and 9 is refused before
    // any indexing.
    if (prize < 0 || prize >= static_cast<int>(chips.size()) || amount <= 0) {
        eng::log::error("GrantChips", fmt::format("no grant of {} chips of prize {} (prizes 0..{})", amount, prize,
                                                  static_cast<int>(chips.size()) - 1));
        return;
    }
    chips[static_cast<std::size_t>(prize)] += amount;
    GameSave::Save();
    CycleStats::Get().chipsCredited += amount;
    // Sent after the save, so a listener that reads the record finds the new count.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, prize, amount);
}

}  // namespace rewards
