/*
 * Settles each press of a HUD prop button as a spend of saved stock or as a rewarded video. Both
 * presses follow one path: a gate check, stock first, then the video, whose callback asks the same
 * gate again because the arena can change while it plays. Props gained are counted through
 * PropUses, apart from the saved record.
 */
#include "ui/rewards/prop_buttons.h"

#include <algorithm>

#include "core/arena/block_manager.h"
#include "core/level/game_manager.h"
#include "core/props/prop_manager.h"
#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/object.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/window_adverts.h"

namespace rewards {
namespace {

constexpr const char* kLogContext = "UIGameWnd";

bool levelBeingWon() { return GameManager::Instance && GameManager::Instance->isInWining; }

// A missing manager counts as "not allowed". PressHammer relies on that: it uses
// PropManager::Instance without a check of its own once this has returned true.
bool hammerAllowed() {
    const PropManager* props = PropManager::Instance;
    return props && !props->isInShow && !levelBeingWon();
}

// No bomb in the launcher or on its way into it.
bool bombAllowed() {
    const BlockManager* arena = BlockManager::Instance;
    return arena && !arena->BandProp && !arena->HaveBoomIn && !levelBeingWon();
}

void report(const char* offer, const char* step) {
    VornNative::Analytics::AnalyticsWrapper::Instance().Report(offer, "ADSPos", step);
}

// The HUD can be gone by the time a video ends; the banked prop is already saved then, so only the
// redraw is skipped.
void refresh(const eng::Ref<UIGameWnd>& hud) {
    if (UIGameWnd* h = hud.get()) h->PropVariation();
}

}  // namespace

PropPresses& PropUses() {
    static PropPresses p;
    // The static initialiser registers the reset once, on the first call. The reset assigns into
    // the same object, so references handed out earlier stay valid.
    static const bool registered = (eng::registerReset(&p, [] { p = PropPresses{}; }), true);
    (void)registered;
    return p;
}

void PressHammer(UIGameWnd& hud) {
    if (!hammerAllowed()) return;
    GameSave::SaveData& data = GameSave::Data();
    if (data.HummerNub > 0) {
        data.HummerNub -= 1;
        GameSave::Save();
        hud.PropVariation();
        ++PropUses().fromStock;
        PropManager::Instance->ShowHummer();
        return;
    }
    report("Hummer", "show");
    eng::Ref<UIGameWnd> ref(&hud);
    ShowRewardVideo([ref](bool ok) {
        if (!ok) return;
        DataManager::Instance().MarkAdsTime();
        report("Hummer", "succes");
        // The answer from before the video is stale here, so the gate decides anew between using
        // the hammer now and banking it.
        if (hammerAllowed()) {
            ++PropUses().byVideo;
            PropManager::Instance->ShowHum();
            return;
        }
        // The clamp makes a negative count start from zero: -2 becomes 1, not -1, so the next
        // press finds the banked hammer.
        GameSave::Data().HummerNub = std::max(0, GameSave::Data().HummerNub) + 1;
        GameSave::Save();
        ++PropUses().banked;
        eng::log::info(kLogContext, "the hammer is not allowed now; the video's hammer goes into stock");
        refresh(ref);
    });
}

void PressBomb(UIGameWnd& hud) {
    if (!bombAllowed()) return;
    GameSave::SaveData& data = GameSave::Data();
    if (data.BoomNub > 0) {
        BlockManager::Instance->GetBoom();
        data.BoomNub -= 1;
        GameSave::Save();
        hud.PropVariation();
        ++PropUses().fromStock;
        return;
    }
    report("Boom", "show");
    eng::Ref<UIGameWnd> ref(&hud);
    ShowRewardVideo([ref](bool ok) {
        if (!ok) return;
        DataManager::Instance().MarkAdsTime();
        report("Boom", "succes");
        if (bombAllowed()) {
            ++PropUses().byVideo;
            BlockManager::Instance->GetBoom();
            return;
        }
        GameSave::Data().BoomNub = std::max(0, GameSave::Data().BoomNub) + 1;
        GameSave::Save();
        ++PropUses().banked;
        eng::log::info(kLogContext, "a bomb is in the launcher; the video's bomb goes into stock");
        refresh(ref);
    });
}

}  // namespace rewards
