/*
 * Adds chips to the save record in memory and, as a separate step, tells listeners about them.
 * Announce neither checks its arguments nor touches the record, so it belongs after a Credit that
 * returned true.
 */
#include "ui/redeem/chip_credit.h"

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/rewards/cycle_stats.h"

namespace chips {

bool Credit(int prize, int amount) {
    auto& held = GameSave::Data().prizeChipNum;
    if (prize < 0 || prize >= static_cast<int>(held.size()) || amount <= 0) {
        eng::log::error("ChipExchange", fmt::format("no credit of {} chips of prize {} (prizes 0..{})", amount, prize,
                                                    static_cast<int>(held.size()) - 1));
        return false;
    }
    // Not capped: a prize may hold more chips than it needs.
    held[static_cast<std::size_t>(prize)] += amount;
    // Reached just for an accepted credit, so the record and the run's count grow by the same
    // amount.
    rewards::CycleStats::Get().chipsCredited += amount;
    return true;
}

void Announce(int prize, int amount) {
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, prize, amount);
}

}  // namespace chips
