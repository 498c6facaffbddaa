// Applies queued input at the start of a frame. A pointer or key goes down or
// up at most once per frame: a second change waits for the next frame (with
// everything queued after it), so a quick tap still reads as down in one
// frame and up in the next.
#include <algorithm>

#include "engine/input/input_state.h"
#include "engine/time/time.h"

namespace eng::input::detail {

namespace {

// The pointer goes straight into the tracks vector, so it holds only until the next push_back or
// erase there.
Track* find(State& s, int id) {
    for (Track& t : s.tracks)
        if (t.id == id) return &t;
    return nullptr;
}

// The mouse does not count, so a held mouse button never causes a finger to be refused while
// multi-touch is off.
bool anyTouchHeld(const State& s, int except) {
    for (const Track& t : s.tracks)
        if (!t.mouse && t.held && t.id != except) return true;
    return false;
}

bool anyHeld(const State& s) {
    for (const Track& t : s.tracks)
        if (t.held) return true;
    return false;
}

bool isIgnored(const State& s, int id) { return std::find(s.ignored.begin(), s.ignored.end(), id) != s.ignored.end(); }

// Several moves in one frame add up: going from x 10 to 14 and then to 20 leaves position 20 and
// frameDelta 10. A finger that came down this frame keeps Began, so readers of the touch list do
// not miss its start.
void move(State& s, Track& t, Vec2 p) {
    Vec2 d = p - t.position;
    t.position = p;
    t.frameDelta += d;
    if (!t.mouse && t.held && t.phase != TouchPhase::Began && (d.x != 0 || d.y != 0)) t.phase = TouchPhase::Moved;
    // Besides the pointer that is already primary, a hovering mouse may take over, but only while
    // nothing at all is held. A second finger moving during a press leaves the primary state
    // alone.
    bool isPrimary = t.id == s.primary.pointerId || (!s.primary.held && !anyHeld(s) && t.mouse);
    if (isPrimary) {
        s.primary.pointerId = t.id;
        s.primary.isTouch = !t.mouse;
        s.primary.position = p;
        s.primary.delta += d;
    }
    if (t.held) deliverMove(t, d);
}

// False: the event has to wait for the next frame.
bool apply(State& s, const RawEvent& e) {
    // True means the event is used up, even if it had no effect. After false nothing has been
    // changed, so the same event can be tried again next frame.
    switch (e.kind) {
        case RawEvent::Down: {
            Track* t = find(s, e.id);
            if (t && t->changedThisFrame) return false;
            // A second down without an up between them counts as a move, so the object under the
            // pointer gets no second press.
            if (t && t->held) {
                move(s, *t, e.position);
                return true;
            }
            // The refused id is remembered so that the finger's later moves and its up are
            // swallowed too. It stays refused until its own up arrives, even if the first finger
            // lifts earlier.
            if (!e.mouse && !s.multiTouch && anyTouchHeld(s, e.id)) {
                if (!isIgnored(s, e.id)) s.ignored.push_back(e.id);
                return true;
            }
            if (!t) {
                s.tracks.push_back(Track{});
                t = &s.tracks.back();
                t->id = e.id;
            }
            t->mouse = e.mouse;
            t->held = true;
            t->changedThisFrame = true;
            t->endedThisFrame = false;
            t->position = t->pressPosition = e.position;
            t->phase = TouchPhase::Began;
            t->dragging = false;
            // Only a press made while the primary pointer is up takes that role. A further finger
            // gets a track and object events of its own but leaves the primary state as it is.
            bool becomesPrimary = !s.primary.held;
            if (becomesPrimary) {
                s.primary.pointerId = e.id;
                s.primary.isTouch = !e.mouse;
                s.primary.held = true;
                s.primary.down = true;
                s.primary.position = s.primary.pressPosition = e.position;
            }
            deliverDown(*t);
            return true;
        }
        case RawEvent::Move: {
            if (isIgnored(s, e.id)) return true;
            Track* t = find(s, e.id);
            if (!t) {
                // Hover of a mouse, or a move of a pointer never pressed: track its position.
                s.tracks.push_back(Track{});
                t = &s.tracks.back();
                t->id = e.id;
                t->mouse = e.mouse;
                t->position = e.position;
                // There is no earlier position to measure from, so primary.delta is left alone and
                // the first hover causes no jump.
                if (!s.primary.held && !anyHeld(s)) {
                    s.primary.pointerId = e.id;
                    s.primary.isTouch = !e.mouse;
                    s.primary.position = e.position;
                }
                return true;
            }
            move(s, *t, e.position);
            return true;
        }
        case RawEvent::Up: {
            if (isIgnored(s, e.id)) {
                s.ignored.erase(std::remove(s.ignored.begin(), s.ignored.end(), e.id), s.ignored.end());
                return true;
            }
            Track* t = find(s, e.id);
            if (!t || !t->held) return true;  // a stray release
            if (t->changedThisFrame) return false;
            // Kept because move() overwrites the position, while deliverUp() needs the distance
            // covered by the release itself. Running move() first lets a release far from the
            // press still start a drag before the up is delivered.
            Vec2 before = t->position;
            if (e.position.x != before.x || e.position.y != before.y) move(s, *t, e.position);
            t->held = false;
            t->changedThisFrame = true;
            t->endedThisFrame = true;
            t->phase = TouchPhase::Ended;
            // Lifting a finger that is not the primary one must not end the primary press.
            if (s.primary.pointerId == t->id && s.primary.held) {
                s.primary.held = false;
                s.primary.up = true;
            }
            deliverUp(*t, e.position - before);
            return true;
        }
        case RawEvent::KeyChange: {
            // Indexes the key arrays unchecked, so the key must be below Key::Count; injectKey()
            // and the script parser see to that before queuing.
            auto k = static_cast<size_t>(e.key);
            if (s.keyChanged[k]) return false;
            KeyState& ks = s.keys[k];
            // A repeat of the current state returns before keyChanged is set, so it does not hold
            // back a real change later in the frame.
            if (ks.held == e.pressed) return true;
            ks.held = e.pressed;
            ks.down = e.pressed;
            ks.up = !e.pressed;
            s.keyChanged[k] = true;
            return true;
        }
        case RawEvent::ReleaseAll: {
            // Both checks come before any release, so the event either waits as a whole or runs as
            // a whole. A press applied this frame stays visible for one frame before it is
            // dropped.
            for (const Track& t : s.tracks)
                if (t.held && t.changedThisFrame) return false;
            for (size_t k = 0; k < s.keys.size(); ++k)
                if (s.keys[k].held && s.keyChanged[k]) return false;
            // Each release uses the track's own position, so no move is made and the up carries a
            // zero delta.
            for (size_t i = 0; i < s.tracks.size(); ++i)
                if (s.tracks[i].held) apply(s, {RawEvent::Up, s.tracks[i].id, s.tracks[i].position, s.tracks[i].mouse});
            for (size_t k = 0; k < s.keys.size(); ++k)
                if (s.keys[k].held) {
                    RawEvent up{RawEvent::KeyChange, 0, {}, false};
                    up.key = static_cast<Key>(k);
                    up.pressed = false;
                    apply(s, up);
                }
            // A late up from a finger refused earlier now ends as a stray release.
            s.ignored.clear();
            return true;
        }
    }
    return true;
}

// Pointer and key events join the queue as finger input and may wait there. Acceleration is
// written at once, so it can take effect ahead of events still held back.
void applyScriptEvent(State& s, const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Down: s.queue.push_back({RawEvent::Down, e.pointerId, e.position, false}); break;
        case ScriptEvent::Kind::Move: s.queue.push_back({RawEvent::Move, e.pointerId, e.position, false}); break;
        case ScriptEvent::Kind::Up: s.queue.push_back({RawEvent::Up, e.pointerId, e.position, false}); break;
        case ScriptEvent::Kind::Key: {
            RawEvent k{RawEvent::KeyChange, 0, {}, false};
            k.key = e.key;
            k.pressed = e.pressed;
            s.queue.push_back(k);
            break;
        }
        case ScriptEvent::Kind::Accel: s.accel = e.accel; break;
    }
}

// The mouse is left out. A finger that moved 5 pixels right and 5 back has a zero frameDelta and
// is listed as Stationary, although its track still says Moved.
void rebuildTouches(State& s) {
    s.touches.clear();
    for (const Track& t : s.tracks)
        if (!t.mouse && (t.held || t.endedThisFrame)) {
            TouchPhase phase = t.phase;
            if (phase == TouchPhase::Moved && t.frameDelta.x == 0 && t.frameDelta.y == 0) phase = TouchPhase::Stationary;
            s.touches.push_back({t.id, t.position, t.frameDelta, phase});
        }
}

}  // namespace

void beginFrame() {
    State& s = state();
    // What happened last frame is over.
    s.primary.down = s.primary.up = false;
    s.primary.delta = {};
    for (auto& k : s.keys) k.down = k.up = false;
    s.keyChanged.fill(false);
    // This must come before the loop below, which clears endedThisFrame and would leave lifted
    // fingers in the list. The mouse track stays, so its next hover has a position to measure
    // from.
    s.tracks.erase(std::remove_if(s.tracks.begin(), s.tracks.end(),
                                  [](const Track& t) { return t.endedThisFrame && !t.mouse; }),
                   s.tracks.end());
    for (Track& t : s.tracks) {
        t.changedThisFrame = t.endedThisFrame = false;
        t.frameDelta = {};
        // Without this a held finger would stay in Began, and move() would not switch it to Moved.
        if (t.held && (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)) t.phase = TouchPhase::Stationary;
    }

    // Script events that are due join the queue behind anything injected.
    size_t due = 0;
    // The small slack keeps rounding from putting off an event by a frame when its time equals the
    // clock.
    double now = Time::time() + 1e-9;
    while (due < s.script.size() && s.script[due].time <= now) applyScriptEvent(s, s.script[due++]);
    // The script is sorted by time, so the due events are exactly the first ones and can be cut
    // off in one piece.
    s.script.erase(s.script.begin(), s.script.begin() + static_cast<std::ptrdiff_t>(due));

    size_t done = 0;
    // apply() may deliver events whose handlers inject more: index, never iterators.
    while (done < s.queue.size()) {
        // A copy, because an inject from a handler can make the queue reallocate while apply() is
        // still using the event.
        RawEvent e = s.queue[done];
        // Stopping here keeps the order. Down, up, down of one finger queued together take three
        // frames, one change in each.
        if (!apply(s, e)) break;
        ++done;
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(done));
    // Built after the queue is applied, so handlers called from apply() still see last frame's
    // touch list, while the primary pointer is already up to date.
    rebuildTouches(s);
}

}  // namespace eng::input::detail
