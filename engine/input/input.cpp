/*
 * Gives access to the shared input state: the readers return what it holds now, and the inject
 * functions turn each source's event into a RawEvent and queue it. queue() first calls install(),
 * which registers the BeginFrame system once per runtime, so there is something to apply the
 * events. setAcceleration() writes straight to the state instead.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/base/text_excerpt.h"
#include "engine/input/script.h"
#include "engine/input/input_state.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace eng::input {

namespace detail {

State& state() {
    static State* s = [] {
        auto* created = new State();  // never destroyed: other statics may still read it
        // The reset empties the state in place, so references from state() stay valid; installedOn
        // becomes null, so the next install() registers the system again.
        registerReset(created, [created] {
            // Keep nothing but the fact that the runtime must get our system again.
            *created = State{};
        });
        return created;
    }();
    return *s;
}

}  // namespace detail

using detail::state;
using detail::State;

void install() {
    State& s = state();
    Runtime& rt = runtime();
    // Each inject comes through here, so a repeat call must not add a second system or read the
    // setting again over a later setAcceleration().
    if (s.installedOn == &rt) return;
    s.installedOn = &rt;
    rt.addSystem(Phase::BeginFrame, "input", [] { detail::beginFrame(); });
    // Desktops have no accelerometer: a setting can stand in for one.
    if (const char* env = std::getenv("CUBEMERGE_ACCELERATION"); env && *env) {
        Vec3 a;
        if (parseAcceleration(env, a)) s.accel = a;
        else log::warnf("input", "CUBEMERGE_ACCELERATION='{}' is not 'x,y,z' in g (each from -100 to 100)", excerpt(env));
    }
}

const PointerState& pointer() { return state().primary; }
float axisMouseX() { return state().primary.delta.x * 0.1f; }
float axisMouseY() { return state().primary.delta.y * 0.1f; }

float getAxis(std::string_view name) {
    if (name == "Mouse X") return axisMouseX();
    if (name == "Mouse Y") return axisMouseY();
    // Opposite arrows held together cancel out to 0.
    if (name == "Horizontal") return (keyHeld(Key::Right) ? 1.0f : 0.0f) - (keyHeld(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical") return (keyHeld(Key::Up) ? 1.0f : 0.0f) - (keyHeld(Key::Down) ? 1.0f : 0.0f);
    return 0;
}

int touchCount() { return static_cast<int>(state().touches.size()); }

Touch touch(int index) {
    const auto& t = state().touches;
    // Out of range gives a default Touch, which reads as finger 0 in phase Began; check
    // touchCount() first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

void setMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }
bool multiTouchEnabled() { return state().multiTouch; }

// Key::Count is the size of the keys array, not a key, so it must fail here before the index is
// used.
bool keyHeld(Key k) { return k < Key::Count && state().keys[static_cast<size_t>(k)].held; }
bool keyDown(Key k) { return k < Key::Count && state().keys[static_cast<size_t>(k)].down; }
bool keyUp(Key k) { return k < Key::Count && state().keys[static_cast<size_t>(k)].up; }

Vec3 acceleration() { return state().accel; }
void setAcceleration(Vec3 a) { state().accel = a; }

namespace {
void queue(detail::RawEvent e) {
    install();
    state().queue.push_back(e);
}
}  // namespace

void injectPointerDown(Vec2 p, int id) { queue({detail::RawEvent::Down, id, p, false}); }
void injectPointerMove(Vec2 p, int id) { queue({detail::RawEvent::Move, id, p, false}); }
void injectPointerUp(Vec2 p, int id) { queue({detail::RawEvent::Up, id, p, false}); }

void injectMouseButton(bool pressed, Vec2 p) {
    queue({pressed ? detail::RawEvent::Down : detail::RawEvent::Up, kMousePointerId, p, true});
}
void injectMouseMove(Vec2 p) { queue({detail::RawEvent::Move, kMousePointerId, p, true}); }

void injectFinger(TouchPhase phase, int fingerId, Vec2 p) {
    // Finger ids stay clear of the mouse's id.
    int id = std::max(0, fingerId);
    // Raw events have no kind for rest or cancel: Stationary is queued as a move and Canceled as
    // an up, so a cancelled finger is still released.
    switch (phase) {
        case TouchPhase::Began: queue({detail::RawEvent::Down, id, p, false}); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: queue({detail::RawEvent::Move, id, p, false}); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: queue({detail::RawEvent::Up, id, p, false}); break;
    }
}

void injectKey(Key k, bool pressed) {
    if (k >= Key::Count) return;
    detail::RawEvent e{detail::RawEvent::KeyChange, 0, {}, false};
    e.key = k;
    e.pressed = pressed;
    queue(e);
}

// Queued like the rest, so presses injected before it in the same frame come ahead of it.
void releaseAll() { queue({detail::RawEvent::ReleaseAll, 0, {}, false}); }

}  // namespace eng::input
