/*
 * Subscribes to the release event while enabled and passes each release on to the current arena.
 */
#include "core/launcher/player_ctrl.h"

#include "core/arena/block_manager.h"
#include "engine/base/log.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"

void PlayerCtrl::onEnable() {
    VornEvents::GlobalEvent::Addlistener(VornEvents::GlobalEvents::PLAYER_TOUCHUP, this, &PlayerCtrl::BlockPutInGameZoo);
}

// Must name the same event, object and method as onEnable.
void PlayerCtrl::onDisable() {
    VornEvents::GlobalEvent::Removelistener(VornEvents::GlobalEvents::PLAYER_TOUCHUP, this,
                                            &PlayerCtrl::BlockPutInGameZoo);
}

void PlayerCtrl::BlockPutInGameZoo() {
    // Looked up at each release, so no pointer to an arena is kept between launches.
    BlockManager* arena = BlockManager::Instance;
    if (!arena) {
        eng::log::warn("PlayerCtrl", "no BlockManager in the scene; the release launches nothing");
        return;
    }
    arena->PutFiller();
}
