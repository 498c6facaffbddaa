/*
 * Turns the changes of one pointer track into handler calls on scene objects. A press picks an
 * object and stores it in the track; later moves and the release go to that stored object,
 * wherever the pointer is by then. The release picks once more to decide on click and drop, then
 * clears the track's references. The frame step calls the deliver functions after it has updated
 * the track's position and held flag.
 */
#include "engine/input/pointer_events.h"

#include <vector>

#include "engine/input/input_state.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng::input {

void setPicker(Picker picker) { detail::state().picker = std::move(picker); }
void setBlocker(Blocker blocker) { detail::state().blocker = std::move(blocker); }
bool hasPicker() { return static_cast<bool>(detail::state().picker); }
// Negative values become 0, and with 0 the first move event of a press already starts the drag.
void setDragThreshold(float pixels) { detail::state().dragThreshold = pixels < 0 ? 0 : pixels; }

// During onPointerUp and onPointerClick this is already null for that pointer, since the track
// stops being held before the up is delivered.
GameObject* pressedObject(int pointerId) {
    for (const detail::Track& t : detail::state().tracks)
        if (t.id == pointerId && t.held) return t.pressed.get();
    return nullptr;
}

namespace detail {

namespace {

using Handler = void (Component::*)(PointerEvent&);

// Calls the handler on every active, enabled component of the object. A
// handler may destroy or deactivate things: each component is checked again
// right before its call.
void send(GameObject* go, Handler h, const char* what, PointerEvent& e) {
    if (!go || go->isDestroying() || !go->activeInHierarchy()) return;
    e.target = go;
    // Collected before the first call, so handlers may change the object's component list without
    // upsetting the loop. All of them share one event, so a later component sees what an earlier
    // one wrote into it.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        Runtime::guarded(c, what, [&] { (c->*h)(e); });
    }
}

GameObject* pick(const State& s, Vec2 p, int id) {
    // The blocker is asked first; a point it claims hits no object, and the picker is not run.
    if (s.blocker && s.blocker(p, id)) return nullptr;
    if (!s.picker) return nullptr;
    GameObject* go = nullptr;
    Runtime::guardedSystem("pointer picking", [&] { go = s.picker(p); });
    return go;
}

PointerEvent eventFor(const Track& t, Vec2 delta) {
    PointerEvent e;
    e.pointerId = t.id;
    e.position = t.position;
    e.delta = delta;
    e.pressPosition = t.pressPosition;
    e.pressed = t.pressed;
    e.dragging = t.dragging;
    return e;
}

}  // namespace

void deliverDown(Track& t) {
    State& s = state();
    GameObject* go = pick(s, t.position, t.id);
    // Stored before any handler runs, so pressedObject() already answers inside onPointerDown. A
    // press on nothing stores null, which silences the moves that follow.
    t.entered = go;
    t.pressed = go;
    if (!go) return;
    PointerEvent e = eventFor(t, {});
    send(go, &Component::onPointerEnter, "onPointerEnter", e);
    send(go, &Component::onPointerDown, "onPointerDown", e);
}

void deliverMove(Track& t, Vec2 delta) {
    State& s = state();
    GameObject* pressed = t.pressed.get();
    if (!pressed) return;
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10 and
    // starts the drag. That same move then also sends onDrag.
    if (!t.dragging && Vec2::distance(t.position, t.pressPosition) >= s.dragThreshold) {
        t.dragging = true;
        // Built after dragging is set, so onBeginDrag sees it as true.
        PointerEvent e = eventFor(t, delta);
        send(pressed, &Component::onBeginDrag, "onBeginDrag", e);
    }
    if (t.dragging) {
        PointerEvent e = eventFor(t, delta);
        send(pressed, &Component::onDrag, "onDrag", e);
    }
}

void deliverUp(Track& t, Vec2 delta) {
    State& s = state();
    GameObject* pressed = t.pressed.get();
    GameObject* entered = t.entered.get();
    if (pressed || entered) {
        // Picked before the handlers run, so an object moved by onPointerUp does not change who
        // gets the click or the drop.
        GameObject* under = pick(s, t.position, t.id);
        PointerEvent e = eventFor(t, delta);
        send(pressed, &Component::onPointerUp, "onPointerUp", e);
        // A drag does not rule out a click: released over the pressed object, it sends the click,
        // then the drop and the end of the drag. Handlers can tell by the event's dragging flag.
        if (pressed && under == pressed) send(pressed, &Component::onPointerClick, "onPointerClick", e);
        if (t.dragging) {
            if (under) send(under, &Component::onDrop, "onDrop", e);
            send(pressed, &Component::onEndDrag, "onEndDrag", e);
        }
        // The lift is the exit, wherever the finger went meanwhile.
        send(entered, &Component::onPointerExit, "onPointerExit", e);
    }
    t.entered.reset();
    t.pressed.reset();
    t.dragging = false;
}

}  // namespace detail
}  // namespace eng::input
