// The per-object pointer-event relay: other components attach callbacks to an
// object's pointer events without subclassing. Works for 3D objects hit by the
// pointer ray and for interface elements alike, since both deliver through the
// component pointer hooks.
//
//   EventTriggerListener::Get(button)->onClick = [](eng::PointerEvent&) { ... };
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/events.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A selection change (keyboard or controller focus) reported to a relay.
struct SelectEvent {
    eng::Ref<eng::GameObject> selected;
};

class EventTriggerListener : public eng::Component {
public:
    using PointerDelegate = std::function<void(eng::PointerEvent&)>;
    using SelectDelegate = std::function<void(SelectEvent&)>;

    PointerDelegate onClick;
    PointerDelegate onDown;
    PointerDelegate onEnter;
    PointerDelegate onExit;
    PointerDelegate onUp;
    // The drag callbacks carry "Action" because the engine's drag hooks own the plain names.
    PointerDelegate onBeginDragAction;
    PointerDelegate onDragAction;
    PointerDelegate onDropAction;
    PointerDelegate onEndDragAction;
    SelectDelegate onSelect;
    SelectDelegate onUpdateSelect;

    // The object's relay, added when it has none; null for a null object.
    static EventTriggerListener* Get(eng::GameObject* go);
    static EventTriggerListener* Get(eng::Transform* t);

    std::string typeName() const override { return "EventTriggerListener"; }
    unsigned pointerMask() const override { return eng::PointerMask::All; }

    void onPointerClick(eng::PointerEvent& e) override { Relay(onClick, e); }
    void onPointerDown(eng::PointerEvent& e) override { Relay(onDown, e); }
    void onPointerEnter(eng::PointerEvent& e) override { Relay(onEnter, e); }
    void onPointerExit(eng::PointerEvent& e) override { Relay(onExit, e); }
    void onPointerUp(eng::PointerEvent& e) override { Relay(onUp, e); }
    void onBeginDrag(eng::PointerEvent& e) override { Relay(onBeginDragAction, e); }
    void onDrag(eng::PointerEvent& e) override { Relay(onDragAction, e); }
    void onDrop(eng::PointerEvent& e) override { Relay(onDropAction, e); }
    void onEndDrag(eng::PointerEvent& e) override { Relay(onEndDragAction, e); }

    // Selection events, for an event system that tracks a selected object.
    void OnSelect(SelectEvent& e) {
        if (onSelect) onSelect(e);
    }
    void OnUpdateSelected(SelectEvent& e) {
        if (onUpdateSelect) onUpdateSelect(e);
    }

private:
    // A copy runs, so a callback may replace itself (or its neighbours) safely.
    static void Relay(const PointerDelegate& fn, eng::PointerEvent& e) {
        if (!fn) return;
        PointerDelegate run = fn;
        run(e);
    }
};
