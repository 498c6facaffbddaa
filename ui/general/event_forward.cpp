/*
 * Passes a click to the target's handlers through a copy of the event, then runs the success
 * callbacks if the target had an enabled click handler.
 */
#include "ui/general/event_forward.h"

#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

void EventForward::onPointerClick(eng::PointerEvent& e) {
    eng::GameObject* to = target.get();
    if (!to) return;
    if (!DeliverClick(to, e)) return;
    _DoSuccess();
    if (OnAreaClick) {
        // The copy lets the callback replace OnAreaClick while it runs.
        auto run = OnAreaClick;
        run();
    }
}

void EventForward::_DoSuccess() {
    if (!SuccessAction) return;
    auto run = SuccessAction;
    run();
}

bool EventForward::DeliverClick(eng::GameObject* to, eng::PointerEvent& e) {
    if (!to || to->isDestroying() || !to->activeInHierarchy()) return false;
    // References are gathered first because a handler may destroy components or change the list
    // during delivery; each one is checked again before its call.
    std::vector<eng::Ref<eng::Component>> handlers;
    for (const auto& c : to->components())
        if (c->isActiveAndEnabled() && (c->pointerMask() & eng::PointerMask::Click)) handlers.emplace_back(c.get());
    if (handlers.empty()) return false;
    eng::PointerEvent forwarded = e;
    forwarded.target = to;
    for (auto& ref : handlers) {
        eng::Component* c = ref.get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        eng::Runtime::guarded(c, "onPointerClick", [&] { c->onPointerClick(forwarded); });
    }
    // A click already marked used stays used, whatever the handlers did.
    e.used = e.used || forwarded.used;
    return true;
}
