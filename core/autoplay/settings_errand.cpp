/*
 * Presses the HUD's settings button a single time, once CycleStats shows a level won.
 */
#include "core/autoplay/settings_errand.h"

#include "engine/scene/runtime.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_game_wnd.h"

namespace autoplay {

bool SettingsErrand::Run(BotHands& hands) {
    if (visited_ || rewards::CycleStats::Get().levelsWon < 1) return false;
    auto* hud = eng::findObjectOfType<UIGameWnd>();
    eng::GameObject* go = hud ? FindBelow(hud->transform(), "SetingBtn") : nullptr;
    auto* button = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    if (!button || !Shown(button) || !button->isInteractable()) return false;
    // Set only when the press is made, so a missing HUD or greyed button leaves the errand open
    // for a later call.
    visited_ = true;
    hands.Tap(go);
    return true;
}

}  // namespace autoplay
