/*
 * Gathers one answerer from each factory into a single list and hands its ownership to the caller.
 */
#include "core/autoplay/window_answerer.h"

#include "core/autoplay/answer_cash_out.h"
#include "core/autoplay/answer_chip_exchange.h"
#include "core/autoplay/answer_get_reward.h"
#include "core/autoplay/answer_level_windows.h"
#include "core/autoplay/answer_prize_wheel.h"
#include "core/autoplay/answer_slots.h"
#include "core/autoplay/answer_ticket.h"
#include "core/autoplay/answer_settings.h"

namespace autoplay {

std::vector<std::unique_ptr<WindowAnswerer>> MakeWindowAnswerers() {
    std::vector<std::unique_ptr<WindowAnswerer>> all;
    // The bot takes the first answerer that knows a window, so where two would accept the same
    // one, the earlier in this list gets it. A new kind of answerer has to be added here to be
    // offered windows.
    all.push_back(MakeLevelRewardAnswerer());
    all.push_back(MakeLossAnswerer());
    all.push_back(MakeLevelUpAnswerer());
    all.push_back(MakeTicketAnswerer());
    all.push_back(MakePrizeWheelAnswerer());
    all.push_back(MakeGetRewardAnswerer());
    all.push_back(MakeDailyRewardAnswerer());
    all.push_back(MakeSlotsAnswerer());
    all.push_back(MakeSettingsAnswerer());
    all.push_back(MakeCoinTxAnswerer());
    all.push_back(MakeWithdrawAnswerer());
    all.push_back(MakeChipExchangeAnswerer());
    return all;
}

}  // namespace autoplay
