/*
 * Looks for an existing relay before adding one, so repeated calls for an object share the same
 * set of callbacks.
 */
#include "ui/general/event_trigger_listener.h"

#include "engine/scene/gameobject.h"

EventTriggerListener* EventTriggerListener::Get(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* listener = go->getComponent<EventTriggerListener>()) return listener;
    return go->addComponent<EventTriggerListener>();
}

EventTriggerListener* EventTriggerListener::Get(eng::Transform* t) { return t ? Get(t->gameObject()) : nullptr; }
