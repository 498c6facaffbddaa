// Creating tweens, their settings, and control by handle, id and target.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/tween/store.h"

namespace eng::tween {

namespace detail {

namespace {

// Null for a stale key, which the setters below treat as nothing to do, so a handle may outlive
// its tween.
Slot* slotOf(Key k) { return Store::get().resolve(k); }

// For control that belongs to whoever drives the tween.
Slot* ownControl(Key k, const char* what) {
    Slot* s = slotOf(k);
    // A nested slot takes its time from its sequence, so pausing or ending it by its own handle is
    // refused with a warning.
    if (s && s->nested) {
        log::warnf("tween", "{}: {} is driven by its sequence; control the sequence instead", what,
                   Store::get().describe(k.slot));
        return nullptr;
    }
    return s;
}

bool isTransformVector(Kind k) {
    return k == Kind::Position || k == Kind::LocalPosition || k == Kind::Scale || k == Kind::Jump ||
           k == Kind::JumpLocal;
}

// How many floats from() expects for a kind. 0 means from() does not apply, as for punches, shakes
// and sequences; Alpha takes 1 although its accessors carry a whole Color.
int fromCount(Kind k) {
    switch (k) {
        case Kind::Float:
        case Kind::Int:
        case Kind::Alpha: return 1;
        case Kind::Vec2: return 2;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Scale:
        case Kind::Jump:
        case Kind::JumpLocal:
        case Kind::Rotation:
        case Kind::LocalRotation:
        case Kind::Vec3: return 3;
        case Kind::Color: return 4;
        default: return 0;
    }
}

double clockOrigin(const Slot& s) { return s.unscaled ? s.startUnscaled : s.startScaled; }

}  // namespace

void setEase(Key k, Ease e) {
    if (Slot* s = slotOf(k)) {
        // A value outside the enum falls back to the default ease. The custom flag is cleared too,
        // since it takes precedence over this field.
        s->ease = e < Ease::Count ? e : kDefaultEase;
        s->customEase = false;
    }
}

void setCustomEase(Key k, EaseFunction f) {
    if (Slot* s = slotOf(k)) {
        // An empty function switches back to the built-in ease. The flag must be read before the
        // move below empties f.
        s->customEase = static_cast<bool>(f);
        if (f) s->ex().customEase = std::move(f);
    }
}

void setDelay(Key k, float seconds) {
    Slot* s = slotOf(k);
    if (!s) return;
    // The negated comparison catches NaN along with negatives, and infinity is refused separately,
    // so the stored delay is finite and at least 0.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        log::warnf("tween", "delay of {} s on {} treated as 0", seconds, Store::get().describe(k.slot));
        seconds = 0;
    }
    s->delay = seconds;
}

void setLoops(Key k, int count, LoopType type) {
    Slot* s = slotOf(k);
    if (!s) return;
    // Counts are brought to two forms: 0 becomes 1, and any negative such as -5 becomes -1 for
    // endless.
    if (count == 0) count = 1;
    if (count < 0) count = -1;
    if (s->kind == Kind::Sequence && type == LoopType::Incremental) {
        log::warnf("tween", "{}: incremental loops apply to tweens; the sequence restarts instead",
                   Store::get().describe(k.slot));
        type = LoopType::Restart;
    }
    // A sequence needs a finite span for each item. place() applies the same rule to a tween that
    // was endless before it was nested.
    if (s->nested && count < 0) {
        log::warnf("tween", "{}: endless loops inside a sequence play once", Store::get().describe(k.slot));
        count = 1;
    }
    s->loops = count;
    s->loopType = type;
}

void setTextId(Key k, std::string id) {
    if (Slot* s = slotOf(k)) {
        s->ex().textId = std::move(id);
        s->hasTextId = true;
    }
}

void setNumberId(Key k, long long id) {
    if (Slot* s = slotOf(k)) {
        s->numberId = id;
        // A separate flag, because 0 is a valid id and cannot stand for "none".
        s->hasNumberId = true;
    }
}

void setTarget(Key k, Object* target) {
    // Replaces the tag given at creation, so by-target calls no longer find the tween through its
    // own transform's object unless that is the new target. Null removes the tag.
    if (Slot* s = slotOf(k)) s->target = target ? target->control() : nullptr;
}

void setTarget(Key k, Transform* target) {
    setTarget(k, target ? static_cast<Object*>(target->gameObject()) : nullptr);
}

void setUnscaled(Key k, bool on) {
    if (Slot* s = slotOf(k)) s->unscaled = on;
}

void setRelative(Key k, bool on) {
    if (Slot* s = slotOf(k)) s->relative = on;
}

// Accepts one value for a single-axis tween or a uniform scale, otherwise exactly as many as the
// kind needs. A refused call leaves the earlier start value and hasFrom as they were.
void setFrom(Key k, const float* values, int count) {
    Slot* s = slotOf(k);
    if (!s) return;
    Store& st = Store::get();
    int want = fromCount(s->kind);
    if (want == 0) {
        log::warnf("tween", "from() does not apply to {}", st.describe(k.slot));
        return;
    }
    if (isTransformVector(s->kind) && s->axisMask != 7 && count == 1) {
        // Turns the one-bit mask back into an index: 1 gives 0, 2 gives 1, 4 gives 2. The other
        // two components are left alone.
        int axis = s->axisMask == 1 ? 0 : s->axisMask == 2 ? 1 : 2;
        s->from[axis] = values[0];
    } else if (s->kind == Kind::Scale && count == 1) {
        s->from[0] = s->from[1] = s->from[2] = values[0];
    } else if (count == want) {
        for (int i = 0; i < count; ++i) s->from[i] = values[i];
    } else {
        log::errorf("tween", "from() on {} takes {} values, got {}", st.describe(k.slot), want, count);
        return;
    }
    s->hasFrom = true;
}

void setCallback(Key k, CallbackKind kind, Callback fn) {
    Slot* s = slotOf(k);
    if (!s) return;
    Extras& x = s->ex();
    switch (kind) {
        case CallbackKind::Start: x.onStart = std::move(fn); break;
        case CallbackKind::Update:
            // Taken before the move empties fn. The flag lets the frame skip fire() for tweens
            // without an update callback.
            s->hasUpdate = static_cast<bool>(fn);
            x.onUpdate = std::move(fn);
            break;
        case CallbackKind::Complete: x.onComplete = std::move(fn); break;
        case CallbackKind::Kill: x.onKill = std::move(fn); break;
    }
}

void pause(Key k) {
    Slot* s = ownControl(k, "pause");
    // A second pause must not move pausedAt, or the time between the two calls would count as
    // played.
    if (!s || s->state == State::Done || s->paused) return;
    s->paused = true;
    s->pausedAt = Store::get().now(*s);
}

void play(Key k) {
    Slot* s = ownControl(k, "play");
    if (!s || !s->paused) return;
    s->paused = false;
    // The clock is shifted by the pause, so elapsed time stays exact.
    double shift = Store::get().now(*s) - s->pausedAt;
    if (s->unscaled) s->startUnscaled += shift;
    else s->startScaled += shift;
}

void kill(Key k) {
    // A stale key yields null and the call does nothing; an ended but unreleased slot is turned
    // away by killSlot() itself.
    if (ownControl(k, "kill")) Store::get().killSlot(k.slot);
}

void complete(Key k) {
    if (ownControl(k, "complete")) Store::get().completeSlot(k.slot);
}

bool isActive(Key k) {
    Slot* s = slotOf(k);
    // The state is needed besides the key, because an ended tween still resolves until the frame's
    // compaction.
    return s && s->state != State::Done;
}

bool isPlaying(Key k) {
    Store& st = Store::get();
    Slot* s = st.resolve(k);
    if (!s || s->state == State::Done) return false;
    // A pause anywhere up the chain of sequences stops this tween too. One that is waiting out its
    // delay still counts as playing.
    for (uint32_t p = k.slot; p != kNone; p = st.at(p).parent)
        if (st.at(p).paused) return false;
    return true;
}

float elapsed(Key k) {
    Store& st = Store::get();
    Slot* s = st.resolve(k);
    if (!s) return 0;
    double local = 0;
    // A nested tween has no running clock of its own; its time is the one its sequence last
    // applied, less the delay. Not reached yet is -1, which the clamp below turns into 0.
    if (s->nested) {
        Slot& p = st.at(s->parent);
        if (p.extras)
            for (const Item& it : p.extras->items)
                if (it.slot == k.slot) local = it.lastLocal - s->delay;
    } else {
        // While paused the clock is frozen at the moment of the pause, so the result stands still.
        double now = s->paused ? s->pausedAt : st.now(*s);
        local = now - clockOrigin(*s) - s->delay;
    }
    // Covers all plays: 2.5 s into three plays of 1 s gives 2.5, not 0.5. For endless tweens the
    // upper bound is infinite.
    return static_cast<float>(std::clamp(local, 0.0, st.total(*s)));
}

float duration(Key k) {
    Slot* s = slotOf(k);
    // One play only, without delay or loops. For a sequence the value grows as items are placed.
    return s ? s->duration : 0;
}

}  // namespace detail

// ---- creation -----------------------------------------------------------------

using detail::Kind;
using detail::Slot;
using detail::Store;

namespace {

float checkedDuration(float d, const char* what) {
    // NaN fails the first test and infinity the second; both become 0, which makes the tween end
    // as soon as it runs.
    if (d >= 0 && std::isfinite(d)) return d;
    log::warnf("tween", "{}: duration of {} s treated as 0", what, d);
    return 0;
}

Tween transformTween(const char* what, Transform* t, Kind kind, Vec3 to, float duration, uint8_t mask = 7) {
    // Without a transform no slot is taken; the caller gets a default Tween after the error is
    // logged.
    if (!t) {
        log::errorf("tween", "{}: no transform given", what);
        return {};
    }
    Store& st = Store::get();
    uint32_t i = st.create(kind);
    Slot& s = st.at(i);
    s.transform = t;
    // The control block is held rather than the object, so the tween can notice that the object is
    // gone without keeping it alive.
    if (GameObject* go = t->gameObject()) s.owner = go->control();
    // By default the moved object is also the tag, so kill(object) finds the tween without a
    // setTarget() call.
    s.target = s.owner;
    s.to[0] = to.x, s.to[1] = to.y, s.to[2] = to.z;
    s.axisMask = mask;
    s.duration = checkedDuration(duration, what);
    return Tween(st.keyOf(i));
}

Tween axisMove(const char* what, Transform* t, bool local, int axis, float to, float duration) {
    Vec3 v{};
    v[axis] = to;
    return transformTween(what, t, local ? Kind::LocalPosition : Kind::Position, v, duration,
                          static_cast<uint8_t>(1u << axis));
}

Tween motionTween(const char* what, Transform* t, Kind kind, Vec3 amount, float duration, int vibrato,
                  float param, bool fadeOut) {
    Tween tw = transformTween(what, t, kind, amount, duration);
    // The settings are written through the key, so when creation was refused there is no slot to
    // touch.
    if (Slot* s = Store::get().resolve(tw.key())) {
        s->vibrato = vibrato < 1 ? 1 : vibrato;
        // One field, two uses: elasticity for punches, randomness for shakes. The amount or
        // strength itself travels in the target vector.
        s->p0 = param;
        s->fadeOut = fadeOut;
    }
    return tw;
}

template <class T>
Tween valueTween(const char* what, Kind kind, Getter<T> get, Setter<T> set, const float* to, int n, float duration,
                 const float* from) {
    // Arguments are checked before create(), so a refused call leaves no half-made slot behind.
    if (!set) {
        log::errorf("tween", "{}: no setter given", what);
        return {};
    }
    // A getter is needed only when no start value is given, since the start then has to be read.
    if (!from && !get) {
        log::errorf("tween", "{}: no getter given", what);
        return {};
    }
    Store& st = Store::get();
    uint32_t i = st.create(kind);
    Slot& s = st.at(i);
    // The type T picks the variant's alternative, so it must suit the kind; Alpha goes with Color.
    s.ex().access = detail::Access<T>{std::move(get), std::move(set)};
    // The values are copied here, so callers may pass the address of a parameter or a local array.
    for (int k = 0; k < n; ++k) s.to[k] = to[k];
    if (from) {
        for (int k = 0; k < n; ++k) s.from[k] = from[k];
        s.hasFrom = true;
    }
    s.duration = checkedDuration(duration, what);
    return Tween(st.keyOf(i));
}

// These write components in the order in which the slot's from and to arrays hold them; f must
// have room for 2, 3 or 4 floats.
void flat(Vec2 v, float* f) { f[0] = v.x, f[1] = v.y; }
void flat(Vec3 v, float* f) { f[0] = v.x, f[1] = v.y, f[2] = v.z; }
void flat(Color c, float* f) { f[0] = c.r, f[1] = c.g, f[2] = c.b, f[3] = c.a; }

}  // namespace

Tween move(Transform* t, Vec3 to, float d) { return transformTween("move", t, Kind::Position, to, d); }
Tween moveLocal(Transform* t, Vec3 to, float d) { return transformTween("moveLocal", t, Kind::LocalPosition, to, d); }
Tween moveX(Transform* t, float to, float d) { return axisMove("moveX", t, false, 0, to, d); }
Tween moveY(Transform* t, float to, float d) { return axisMove("moveY", t, false, 1, to, d); }
Tween moveZ(Transform* t, float to, float d) { return axisMove("moveZ", t, false, 2, to, d); }
Tween moveLocalX(Transform* t, float to, float d) { return axisMove("moveLocalX", t, true, 0, to, d); }
Tween moveLocalY(Transform* t, float to, float d) { return axisMove("moveLocalY", t, true, 1, to, d); }
Tween moveLocalZ(Transform* t, float to, float d) { return axisMove("moveLocalZ", t, true, 2, to, d); }

Tween jump(Transform* t, Vec3 to, float height, int jumps, float d) {
    Tween tw = transformTween("jump", t, Kind::Jump, to, d);
    // The hop count shares the float parameters with the height and is raised to at least 1, so
    // there is always a hop to divide the progress into.
    if (Slot* s = Store::get().resolve(tw.key())) s->p0 = height, s->p1 = static_cast<float>(jumps < 1 ? 1 : jumps);
    return tw;
}

Tween jumpLocal(Transform* t, Vec3 to, float height, int jumps, float d) {
    Tween tw = transformTween("jumpLocal", t, Kind::JumpLocal, to, d);
    if (Slot* s = Store::get().resolve(tw.key())) s->p0 = height, s->p1 = static_cast<float>(jumps < 1 ? 1 : jumps);
    return tw;
}

Tween rotate(Transform* t, Vec3 euler, float d, RotateMode mode) {
    Tween tw = transformTween("rotate", t, Kind::Rotation, euler, d);
    // The mode is set after creation, before the tween first runs; the angles are stored as given.
    if (Slot* s = Store::get().resolve(tw.key())) s->rotateMode = mode;
    return tw;
}

Tween rotateLocal(Transform* t, Vec3 euler, float d, RotateMode mode) {
    Tween tw = transformTween("rotateLocal", t, Kind::LocalRotation, euler, d);
    if (Slot* s = Store::get().resolve(tw.key())) s->rotateMode = mode;
    return tw;
}

Tween scale(Transform* t, Vec3 to, float d) { return transformTween("scale", t, Kind::Scale, to, d); }
Tween scale(Transform* t, float to, float d) { return transformTween("scale", t, Kind::Scale, {to, to, to}, d); }

Tween punchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    // Punches pass false for fadeOut; that setting is offered only by the shakes.
    return motionTween("punchPosition", t, Kind::PunchPosition, punch, d, vibrato, elasticity, false);
}
Tween punchRotation(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return motionTween("punchRotation", t, Kind::PunchRotation, punch, d, vibrato, elasticity, false);
}
Tween punchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return motionTween("punchScale", t, Kind::PunchScale, punch, d, vibrato, elasticity, false);
}

Tween shakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return motionTween("shakePosition", t, Kind::ShakePosition, strength, d, vibrato, randomness, fadeOut);
}
Tween shakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return motionTween("shakeRotation", t, Kind::ShakeRotation, strength, d, vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeRotation(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween tweenFloat(Getter<float> get, Setter<float> set, float to, float d) {
    return valueTween<float>("tweenFloat", Kind::Float, std::move(get), std::move(set), &to, 1, d, nullptr);
}
Tween tweenFloat(float from, float to, float d, Setter<float> set) {
    return valueTween<float>("tweenFloat", Kind::Float, nullptr, std::move(set), &to, 1, d, &from);
}
Tween tweenInt(Getter<int> get, Setter<int> set, int to, float d) {
    // Integers are stored as floats, which hold every whole number exactly up to 16777216.
    float t = static_cast<float>(to);
    return valueTween<int>("tweenInt", Kind::Int, std::move(get), std::move(set), &t, 1, d, nullptr);
}
Tween tweenInt(int from, int to, float d, Setter<int> set) {
    float f = static_cast<float>(from), t = static_cast<float>(to);
    return valueTween<int>("tweenInt", Kind::Int, nullptr, std::move(set), &t, 1, d, &f);
}
Tween tweenVec2(Getter<Vec2> get, Setter<Vec2> set, Vec2 to, float d) {
    float t[2];
    flat(to, t);
    return valueTween<Vec2>("tweenVec2", Kind::Vec2, std::move(get), std::move(set), t, 2, d, nullptr);
}
Tween tweenVec2(Vec2 from, Vec2 to, float d, Setter<Vec2> set) {
    float f[2], t[2];
    flat(from, f), flat(to, t);
    return valueTween<Vec2>("tweenVec2", Kind::Vec2, nullptr, std::move(set), t, 2, d, f);
}
Tween tweenVec3(Getter<Vec3> get, Setter<Vec3> set, Vec3 to, float d) {
    float t[3];
    flat(to, t);
    return valueTween<Vec3>("tweenVec3", Kind::Vec3, std::move(get), std::move(set), t, 3, d, nullptr);
}
Tween tweenVec3(Vec3 from, Vec3 to, float d, Setter<Vec3> set) {
    float f[3], t[3];
    flat(from, f), flat(to, t);
    return valueTween<Vec3>("tweenVec3", Kind::Vec3, nullptr, std::move(set), t, 3, d, f);
}
Tween tweenColor(Getter<Color> get, Setter<Color> set, Color to, float d) {
    float t[4];
    flat(to, t);
    return valueTween<Color>("tweenColor", Kind::Color, std::move(get), std::move(set), t, 4, d, nullptr);
}
Tween tweenColor(Color from, Color to, float d, Setter<Color> set) {
    float f[4], t[4];
    flat(from, f), flat(to, t);
    return valueTween<Color>("tweenColor", Kind::Color, nullptr, std::move(set), t, 4, d, f);
}
Tween tweenAlpha(Getter<Color> get, Setter<Color> set, float to, float d) {
    // Reads and writes a whole Color but has a single target value, hence a count of 1.
    return valueTween<Color>("tweenAlpha", Kind::Alpha, std::move(get), std::move(set), &to, 1, d, nullptr);
}

// A tween that writes nothing and only lets time pass; fn is its onComplete. Completing it early
// runs fn at once, while killing it drops fn. With no fn it is a bare timer.
Tween callAfter(float seconds, Callback fn) {
    Store& st = Store::get();
    uint32_t i = st.create(Kind::Empty);
    st.at(i).duration = checkedDuration(seconds, "callAfter");
    Tween t(st.keyOf(i));
    if (fn) t.onComplete(std::move(fn));
    return t;
}

TweenSequence sequence() {
    Store& st = Store::get();
    return TweenSequence(st.keyOf(st.create(Kind::Sequence)));
}

// ---- by id, by target -----------------------------------------------------------

namespace {

// Holds a view, not a copy, so the text must stay alive while the search runs; the callers below
// use it within one call.
auto byText(std::string_view id) {
    return [id](Slot& s) { return s.hasTextId && s.extras && s.extras->textId == id; };
}
auto byNumber(int id) {
    return [id](Slot& s) { return s.hasNumberId && s.numberId == id; };
}
auto byTarget(const ObjectControl* c) {
    // Compares control block addresses, so the object itself is not read. A null never matches, or
    // it would select all tweens without a target.
    return [c](Slot& s) { return c && s.target.get() == c; };
}
const ObjectControl* controlOf(Object* o) { return o ? o->control().get() : nullptr; }
const ObjectControl* controlOf(Transform* t) {
    // A transform stands for its game object, so killing by either one selects the same tweens.
    return t && t->gameObject() ? t->gameObject()->control().get() : nullptr;
}

}  // namespace

// Returns how many tweens this call ended. Only top-level ones are searched: an id set on a tween
// inside a sequence is not found here.
int kill(std::string_view id, bool complete) { return Store::get().endWhere(byText(id), complete); }
int kill(int id, bool complete) { return Store::get().endWhere(byNumber(id), complete); }
int kill(Object* target, bool complete) {
    const ObjectControl* c = controlOf(target);
    // Without a target nothing is ended, rather than everything that has no tag.
    return c ? Store::get().endWhere(byTarget(c), complete) : 0;
}
int kill(Transform* target, bool complete) {
    const ObjectControl* c = controlOf(target);
    return c ? Store::get().endWhere(byTarget(c), complete) : 0;
}
// Completing is the same search with the flag set: matches jump to their end value and fire
// onComplete instead of onKill, unless their object is already gone.
int complete(std::string_view id) { return kill(id, true); }
int complete(int id) { return kill(id, true); }
int complete(Object* target) { return kill(target, true); }
int complete(Transform* target) { return kill(target, true); }
int killAll(bool complete) {
    // Matches are collected before any is ended, so tweens that a callback creates during this
    // call survive it.
    return Store::get().endWhere([](Slot&) { return true; }, complete);
}

// Unlike activeCount(), this ignores paused tweens; those still waiting out a delay count in both.
bool isTweening(std::string_view id) { return Store::get().anyWhere(byText(id)); }
bool isTweening(int id) { return Store::get().anyWhere(byNumber(id)); }
bool isTweening(Object* target) {
    const ObjectControl* c = controlOf(target);
    return c && Store::get().anyWhere(byTarget(c));
}
bool isTweening(Transform* target) {
    const ObjectControl* c = controlOf(target);
    return c && Store::get().anyWhere(byTarget(c));
}

int activeCount() { return Store::get().activeCount(); }

}  // namespace eng::tween
