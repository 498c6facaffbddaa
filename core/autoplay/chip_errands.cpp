#include "core/autoplay/chip_errands.h"

#include "core/autoplay/bot_settings.h"
#include "engine/platform/datetime.h"
#include "engine/scene/runtime.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/ui_game_wnd.h"

namespace autoplay {
namespace {

// The HUD's button of that name when a player can press it.
eng::GameObject* Pressable(UIGameWnd* hud, const char* name) {
    eng::GameObject* go = FindBelow(hud->transform(), name);
    auto* b = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    return b && Shown(b) && b->isInteractable() ? go : nullptr;
}

bool Lit(const eng::Ref<eng::GameObject>& dot) { return dot && dot->activeInHierarchy(); }

}  // namespace

bool ChipErrands::Run(int shots, BotHands& hands) {
    // On the errands' own cadence: none before the first mini-game is due, none when they are off.
    const int every = hands.Settings().minigameEvery;
    if (every <= 0 || shots < every || shots == lastShots_) return false;
    auto* hud = eng::findObjectOfType<UIGameWnd>();
    if (!hud) return false;
    const std::int64_t today = eng::DateTime::now().dayNumber();
    // A press that did not reach the button (something lay over it) leaves the dot lit: try again a few shots on.
    const bool retry = shots - signShots_ >= kRetryShots;
    if ((signDay_ != today || retry) && Lit(hud->signPointIma)) {
        if (eng::GameObject* daily = Pressable(hud, "dailyBtn")) {
            signDay_ = today;
            signShots_ = shots;
            lastShots_ = shots;
            hands.Tap(daily);
            return true;
        }
    }
    if (Lit(hud->pointIma)) {
        if (eng::GameObject* chip = Pressable(hud, "chipBtn")) {
            lastShots_ = shots;
            hands.Tap(chip);
            return true;
        }
    }
    return false;
}

}  // namespace autoplay
