/*
 * Freezes the arena by recording the velocities of its moving cubes and making them kinematic, and
 * undoes this on resume. Window events and the check at each physics step both lead to Freeze and
 * Thaw; frozen_ makes a second call in the same direction do nothing, so the two routes can
 * overlap. held_ carries the velocities from one to the other.
 */
#include "core/level/arena_pause.h"

#include "core/arena/block_manager.h"
#include "core/level/game_root.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"

void ArenaPause::onEnable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Addlistener<eng::GameObject*>(GlobalEvents::OnWindowOpen, this, &ArenaPause::OnPause);
    GlobalEvent::Addlistener<eng::GameObject*>(GlobalEvents::OnWindowClose, this, &ArenaPause::OnResume);
}

void ArenaPause::onDisable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Removelistener<eng::GameObject*>(GlobalEvents::OnWindowOpen, this, &ArenaPause::OnPause);
    GlobalEvent::Removelistener<eng::GameObject*>(GlobalEvents::OnWindowClose, this, &ArenaPause::OnResume);
    // With the listeners gone and the component disabled, this is the moment to release the cubes;
    // otherwise they would stay kinematic.
    Thaw();
}

void ArenaPause::OnPause(eng::GameObject*) { Freeze(); }
void ArenaPause::OnResume(eng::GameObject*) { Thaw(); }

void ArenaPause::onFixedStep() {
    if (GameRoot::IsGamePaused && !frozen_) Freeze();
    if (!GameRoot::IsGamePaused && frozen_) Thaw();
}

void ArenaPause::Freeze() {
    if (frozen_) return;
    // Set before the arena is looked up: without one the freeze still counts, with an empty held_,
    // and is not tried again at each step.
    frozen_ = true;
    held_.clear();
    BlockManager* arena = BlockManager::Instance;
    eng::GameObject* content = arena ? arena->BlockContent.get() : nullptr;
    if (!content) return;
    for (eng::Transform* t : content->transform()->children()) {
        eng::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        eng::Rigidbody* body = go->getComponent<eng::Rigidbody>();
        // A body that is kinematic already is not recorded, so Thaw will not set it moving.
        if (!body || body->isKinematic()) continue;
        // The velocities are read before the switch to kinematic, while they are still those of
        // the moving cube.
        held_.push_back({body, body->velocity(), body->angularVelocity()});
        body->setKinematic(true);
    }
}

void ArenaPause::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    BlockManager* arena = BlockManager::Instance;
    eng::GameObject* content = arena ? arena->BlockContent.get() : nullptr;
    for (const Held& h : held_) {
        eng::Rigidbody* body = h.body.get();
        // A cube emptied out of the arena meanwhile keeps what its pool gave it.
        if (!body || !content || !body->isKinematic() || !body->gameObject()->activeInHierarchy() ||
            body->transform()->parent() != content->transform())
            continue;
        // Made dynamic before the velocities are written, so that they go to a body that can move
        // by them.
        body->setKinematic(false);
        body->setVelocity(h.velocity);
        body->setAngularVelocity(h.angularVelocity);
    }
    held_.clear();
}
