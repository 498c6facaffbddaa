/*
 * Opens the HUD's mini-games by turns, with next_ carrying the place in the cycle from one call to
 * the next and lastShots_ timing the calls that may press.
 */
#include "core/autoplay/hud_errands.h"

#include <array>

#include "core/autoplay/bot_settings.h"
#include "engine/scene/runtime.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/ui_game_wnd.h"

namespace autoplay {

namespace {
constexpr std::array<const char*, 3> kMiniGames{"spinbtn", "slotsbtn", "scratchbtn"};
}

bool HudErrands::Run(int shots, BotHands& hands) {
    const int every = hands.Settings().minigameEvery;
    if (every <= 0 || shots - lastShots_ < every) return false;
    auto* hud = eng::findObjectOfType<UIGameWnd>();
    if (!hud) return false;
    for (std::size_t tried = 0; tried < kMiniGames.size(); ++tried) {
        const char* name = kMiniGames[static_cast<std::size_t>(next_)];
        // Advanced before the button is tested, so a greyed one is passed over and the next search
        // starts after the one pressed; from 2 it wraps to 0.
        next_ = (next_ + 1) % static_cast<int>(kMiniGames.size());
        eng::GameObject* go = FindBelow(hud->transform(), name);
        auto* button = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
        if (!button || !Shown(button) || !button->isInteractable()) continue;
        lastShots_ = shots;
        ++opened_;
        hands.Tap(go);
        return true;
    }
    lastShots_ = shots;  // none live: look again after as many shots
    return false;
}

}  // namespace autoplay
