/*
 * Fills the template store with the flying pictures, the floating label and the reward windows,
 * each under the path by which it is later looked up. Simple builders are added directly, while
 * windows with a module of their own are mostly added through that module's Register function.
 * Nothing is built here, only builder functions are stored.
 */
#include "scenes/reward_windows.h"

#include "engine/scene/templates.h"
#include "scenes/award_window.h"
#include "scenes/cash_out_windows.h"
#include "scenes/chip_exchange_window.h"
#include "scenes/level_cycle_windows.h"
#include "scenes/prize_wheel_window.h"
#include "scenes/reward_popup_windows.h"
#include "scenes/settings_window.h"
#include "scenes/slots_window.h"
#include "scenes/ticket_window.h"
#include "scenes/window_parts.h"

namespace cubemerge {

void RegisterRewardWindows() {
    using namespace parts;
    // Wrapped in a lambda because flyingPicture needs a sprite path, while the store is given
    // builders that take no arguments.
    eng::templates::add(kFlyCoin, [] { return flyingPicture("ui/coin"); });
    eng::templates::add(kFlyGreenCoin, [] { return flyingPicture("ui/green_coin"); });
    eng::templates::add(kFlyChip, flyingChip);
    eng::templates::add(kFloatingLabel, floatingLabel);
    eng::templates::add("ui/UIMoneyWnd", buildMoneyBar);
    eng::templates::add("ui/UIGameWnd", buildHud);
    eng::templates::add("ui/UILevelDone", buildLevelDone);
    eng::templates::add("ui/UITarDoneWnd", buildTarDone);
    eng::templates::add("ui/UILoseWnd", buildLose);
    eng::templates::add("ui/UILevelUp", buildLevelUp);
    eng::templates::add("ui/UITarLevelWnd", buildTarLevel);
    RegisterAwardWindow();
    RegisterPrizeWheel();
    eng::templates::add(kSlotsWindowPath, buildSlotsWindow);
    eng::templates::add("ui/UITicket", buildTicket);
    RegisterRewardPopupWindows();
    RegisterSettingsWindow();
    RegisterCashOutWindows();
    RegisterChipExchangeWindow();
}

}  // namespace cubemerge
