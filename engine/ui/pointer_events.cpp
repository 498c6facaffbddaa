/*
 * Turns the frame's pointer state into enter, exit, press, click, drag and drop calls on
 * components. processPointer() finds the topmost hit object, updates the hover chain, then handles
 * press, movement and release in that order, each event going to the nearest object upward that
 * handles it. One shared state keeps the objects of the current press, the hover chain and the
 * selection between frames. Handlers can run arbitrary code, so objects are kept as Ref and looked
 * up again before use. The ray cast queries collect the tree themselves and leave that state
 * alone.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>

#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/control.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/visual.h"

namespace eng::ui {

namespace {

// The three targets are found separately at the press and may be different ancestors of the object
// hit: a row may take the click while the list around it takes the drag.
struct PointerTrack {
    std::vector<Ref<GameObject>> hovered;  // hit chain, outermost first
    Ref<GameObject> press, click, drag;
    Vec2 pressPosition, lastPosition;
    bool down = false;     // a press that began over the interface
    bool dragging = false;
    int pointerId = input::kMousePointerId;
};

struct State {
    PointerTrack track;
    Ref<GameObject> selected;
    float dragThreshold = 10;
    std::vector<detail::VisualEntry> entries;
};

// The state is allocated once and stays at the same address; the reset callback only puts its
// contents back to the defaults.
State& st() {
    static auto* s = [] {
        auto* created = new State();
        registerReset(created, [created] { *created = State{}; });
        return created;
    }();
    return *s;
}

using Hook = void (Component::*)(PointerEvent&);

bool handles(GameObject* go, unsigned mask) {
    for (const auto& c : go->components())
        if (!c->isDestroying() && c->isActiveAndEnabled() && (c->pointerMask() & mask)) return true;
    return false;
}

// The nearest object, from go up, with a component that handles the event.
GameObject* handlerFor(GameObject* go, unsigned mask) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (handles(t->gameObject(), mask)) return t->gameObject();
    return nullptr;
}

// Targets are gathered before the first call, because a handler may add or remove components while
// the list is being walked. Each is checked again just before its turn, since an earlier handler
// may have destroyed or disabled it. They all receive the same event object, so changes made by
// one are seen by the next.
void send(GameObject* go, unsigned mask, Hook hook, const char* what, PointerEvent& e) {
    if (!go || go->isDestroying() || !go->activeInHierarchy()) return;
    e.target = go;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (!c->isDestroying() && c->isActiveAndEnabled() && (c->pointerMask() & mask)) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        Runtime::guarded(c, what, [&] { (c->*hook)(e); });
    }
}

PointerEvent eventFor(const PointerTrack& t, Vec2 position, Vec2 delta) {
    PointerEvent e;
    e.pointerId = t.pointerId;
    e.position = position;
    e.delta = delta;
    e.pressPosition = t.pressPosition;
    // When nothing handles the press itself, the click target stands in for it.
    e.pressed = t.press ? t.press : t.click;
    e.dragging = t.dragging;
    return e;
}

// Tests cheapest first: clip area, screen box, then the exact point on the element's plane passed
// to the visual's own hit test. The world point is written only on a hit, and only if asked for.
bool localHit(const detail::VisualEntry& e, Vec2 screen, Vec3* world) {
    if (e.clip.active && !e.clip.contains(screen)) return false;
    const Transform* t = e.visual->transform();
    // Overlay surfaces: a screen point is the world point on the element's plane.
    const Mat4& m = t->localToWorldMatrix();
    // Cheap rejection first: the screen box around the rectangle's corners.
    Rect r = e.node->rect();
    float xs[2] = {r.x, r.xMax()}, ys[2] = {r.y, r.yMax()};
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (float x : xs)
        for (float y : ys) {
            // Only x and y of the transformed corner are needed. For a rotated element the box is
            // larger than the element, so passing it proves nothing yet.
            Vec2 p{m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13]};
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
    if (screen.x < mn.x - 0.5f || screen.x > mx.x + 0.5f || screen.y < mn.y - 0.5f || screen.y > mx.y + 0.5f)
        return false;
    Vec3 normal = m.multiplyVector({0, 0, 1});
    Vec3 origin = t->position();
    Vec3 rayFrom{screen.x, screen.y, origin.z - 1000.0f};
    Vec3 dir{0, 0, 1};
    float denom = Vec3::dot(normal, dir);
    // An element seen edge-on has its plane parallel to the ray; there is no single crossing
    // point, and the division below would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    // For an unrotated element of unit scale the normal is (0, 0, 1) and denom 1, so s is 1000 and
    // the point lands at the element's own depth.
    float s = Vec3::dot(origin - rayFrom, normal) / denom;
    Vec3 p = rayFrom + dir * s;
    Vec3 local = t->inverseTransformPoint(p);
    if (!e.visual->hitTest({local.x, local.y})) return false;
    if (world) *world = p;
    return true;
}

std::vector<Ref<GameObject>> chainOf(GameObject* top) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool inChain(const std::vector<Ref<GameObject>>& chain, GameObject* go) {
    for (const auto& r : chain)
        if (r.get() == go) return true;
    return false;
}

// Compares the old and new chains from root to hit object. Moving from A/B/C to A/D sends exit to
// C and B, then enter to D, and nothing to A. A null top empties the chain and so exits
// everything.
void updateHover(PointerTrack& t, GameObject* top, Vec2 position, Vec2 delta) {
    std::vector<Ref<GameObject>> next = chainOf(top);
    PointerEvent e = eventFor(t, position, delta);
    // Exits deepest first, then enters outermost first; shared ancestors stay.
    for (auto it = t.hovered.rbegin(); it != t.hovered.rend(); ++it) {
        GameObject* go = it->get();
        if (go && !inChain(next, go)) send(go, PointerMask::Exit, &Component::onPointerExit, "onPointerExit", e);
    }
    for (const auto& r : next) {
        GameObject* go = r.get();
        if (go && !inChain(t.hovered, go)) send(go, PointerMask::Enter, &Component::onPointerEnter, "onPointerEnter", e);
    }
    // Replaced after the calls, so hoveredObject() still answers with the old chain inside enter
    // and exit handlers.
    t.hovered = std::move(next);
}

Control* selectableIn(GameObject* top) {
    for (Transform* tr = top ? top->transform() : nullptr; tr; tr = tr->parent())
        for (const auto& c : tr->gameObject()->components())
            if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->isActiveAndEnabled() && ctl->selectable())
                return ctl;
    return nullptr;
}

std::vector<RaycastHit> raycastEntries(const std::vector<detail::VisualEntry>& entries, Vec2 screen) {
    std::vector<RaycastHit> hits;
    // Walks from the last entry to the first, so the front of the result is the one raycastTop()
    // takes as topmost.
    for (size_t i = entries.size(); i-- > 0;) {
        const detail::VisualEntry& e = entries[i];
        if (!e.raycastable) continue;
        Vec3 world;
        if (!localHit(e, screen, &world)) continue;
        RaycastHit h;
        h.object = e.visual->gameObject();
        h.visual = e.visual;
        h.surface = e.layer;
        h.screenPosition = screen;
        h.worldPosition = world;
        h.depth = static_cast<int>(i);
        hits.push_back(h);
    }
    return hits;
}

}  // namespace

std::vector<RaycastHit> raycastAll(Vec2 screenPos) {
    std::vector<detail::VisualEntry> entries;
    detail::collectTree(entries);
    return raycastEntries(entries, screenPos);
}

GameObject* raycastTop(Vec2 screenPos) {
    auto hits = raycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front().object;
}

bool pointerOverUi(Vec2 screenPos) { return pointerClaimed(screenPos) || raycastTop(screenPos) != nullptr; }
bool pointerOverUi() { return pointerOverUi(input::pointer().position); }

GameObject* hoveredObject() {
    const auto& h = st().track.hovered;
    return h.empty() ? nullptr : h.back().get();
}
GameObject* pressedObject() {
    const PointerTrack& t = st().track;
    return t.press ? t.press.get() : t.click.get();
}
GameObject* draggedObject() {
    const PointerTrack& t = st().track;
    return t.dragging ? t.drag.get() : nullptr;
}
GameObject* selectedObject() { return st().selected.get(); }

void setSelectedObject(GameObject* go) {
    State& s = st();
    GameObject* old = s.selected.get();
    if (old == go) return;
    // Stored before anyone is told, so handlers that ask for the selected object already get the
    // new one.
    s.selected = go;
    auto notify = [](GameObject* obj, bool on) {
        if (!obj) return;
        for (const auto& c : obj->components())
            if (auto* ctl = dynamic_cast<Control*>(c.get()))
                Runtime::guarded(ctl, "onSelectionChanged", [&] { ctl->onSelectionChanged(on); });
    };
    notify(old, false);
    // The deselected control may have selected something else in its handler. That nested call has
    // done its own notifying, so go must not be told it is selected.
    if (s.selected.get() == go) notify(go, true);
}

void setDragThreshold(float pixels) { st().dragThreshold = pixels < 0 ? 0 : pixels; }
float dragThreshold() { return st().dragThreshold; }

namespace detail {

// Drops the selection, hover chain and press without sending any events, and puts the drag
// threshold back to its default.
void resetPointerState() { st() = State{}; }

void processPointer() {
    State& s = st();
    PointerTrack& t = s.track;
    const input::PointerState& p = input::pointer();
    t.pointerId = p.pointerId;
    Vec2 pos = p.position;
    Vec2 delta = p.delta;

    GameObject* top = nullptr;
    // A claimed position counts as hitting nothing, so hovered objects get their exits and a press
    // there does not begin on the interface.
    if (!pointerClaimed(pos)) {
        collectTree(s.entries);
        auto hits = raycastEntries(s.entries, pos);
        if (!hits.empty()) top = hits.front().object;
    }
    // A touch exists only while it is down: it enters with the press.
    bool present = !p.isTouch || p.held || p.down || p.up;
    updateHover(t, present ? top : nullptr, pos, delta);

    if (p.down) {
        // Remembered until release: a press that began off the interface never drags or clicks,
        // even if it ends over an element.
        t.down = top != nullptr;
        t.dragging = false;
        t.pressPosition = pos;
        t.press = handlerFor(top, PointerMask::Down);
        t.click = handlerFor(top, PointerMask::Click);
        t.drag = handlerFor(top, PointerMask::BeginDrag | PointerMask::Drag | PointerMask::EndDrag);
        Control* sel = selectableIn(top);
        // Runs before the press event is sent. Pressing where nothing selectable lies clears the
        // selection.
        setSelectedObject(sel ? sel->gameObject() : nullptr);
        if (t.press) {
            PointerEvent e = eventFor(t, pos, {});
            send(t.press.get(), PointerMask::Down, &Component::onPointerDown, "onPointerDown", e);
        }
    }

    bool moved = delta.x != 0 || delta.y != 0;
    // Movement in the release frame still counts, so a quick flick can start its drag there.
    if (t.down && (p.held || p.up) && t.drag && moved) {
        // Measured from the press point, not summed over frames. With the default of 10, moving
        // from (100, 100) to (106, 108) is exactly far enough.
        if (!t.dragging && Vec2::distance(pos, t.pressPosition) >= s.dragThreshold) {
            t.dragging = true;
            PointerEvent e = eventFor(t, pos, delta);
            send(t.drag.get(), PointerMask::BeginDrag, &Component::onBeginDrag, "onBeginDrag", e);
            // Dragging something else than what was pressed cancels the press.
            if (t.press && t.press.get() != t.drag.get()) {
                PointerEvent up = eventFor(t, pos, delta);
                send(t.press.get(), PointerMask::Up, &Component::onPointerUp, "onPointerUp", up);
                t.press.reset();
            }
            // A click target that is also the drag target survives, and can still be clicked when
            // released over itself.
            if (t.click && t.click.get() != t.drag.get()) t.click.reset();
        }
        // The frame that starts a drag sends both the begin and the first drag event.
        if (t.dragging) {
            PointerEvent e = eventFor(t, pos, delta);
            send(t.drag.get(), PointerMask::Drag, &Component::onDrag, "onDrag", e);
        }
    }

    if (p.up) {
        if (t.down) {
            PointerEvent e = eventFor(t, pos, delta);
            if (t.press) send(t.press.get(), PointerMask::Up, &Component::onPointerUp, "onPointerUp", e);
            // A click needs the release to resolve to the same handler as the press; the pointer
            // may have moved between that handler's children.
            if (t.click && handlerFor(top, PointerMask::Click) == t.click.get())
                send(t.click.get(), PointerMask::Click, &Component::onPointerClick, "onPointerClick", e);
            // The drop goes out before the drag ends, so the receiver can still ask for the
            // dragged object.
            if (t.dragging) {
                if (GameObject* dropOn = handlerFor(top, PointerMask::Drop))
                    send(dropOn, PointerMask::Drop, &Component::onDrop, "onDrop", e);
                send(t.drag.get(), PointerMask::EndDrag, &Component::onEndDrag, "onEndDrag", e);
            }
        }
        // Cleared only after the sends, since release handlers may query the pressed and dragged
        // objects.
        t.press.reset();
        t.click.reset();
        t.drag.reset();
        t.down = false;
        t.dragging = false;
        // A lifted finger no longer hovers, so everything under it gets its exit in this frame.
        if (p.isTouch) updateHover(t, nullptr, pos, delta);
    }
    t.lastPosition = pos;
}

}  // namespace detail
}  // namespace eng::ui
