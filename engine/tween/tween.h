// Tweens: values driven from a start to an end over time, advanced once per
// frame after every component's onUpdate.
//
//   eng::tween::move(transform, {0, 2, 0}, 0.4f)
//       .ease(eng::tween::Ease::OutBack).delay(0.1f).loops(2, eng::tween::LoopType::Yoyo)
//       .id("drop").onComplete([] { ... });
//
//   eng::tween::sequence()
//       .append(eng::tween::move(t, a, 0.2f))
//       .join(eng::tween::scale(t, 1.2f, 0.2f))
//       .insert(0.38f, eng::tween::punchScale(t, {0.2f, -0.3f, 0.4f}, 0.2f, 3, 1))
//       .appendInterval(0.2f)
//       .appendCallback([] { ... });
//
// Timing. A tween measures its elapsed time as (frame time - creation time),
// never by summing frame deltas, so it ends exactly on the frame where its
// time has passed and then holds exactly its end value. A tween created during
// a frame counts from that frame's time. Start values are read when the tween
// starts (after its delay), so a tween may be configured freely right after it
// is created. Builder calls are meant for that moment; changing timing later
// is allowed but moves the tween along its timeline.
//
// Ending. Completion (natural or by complete()) runs onComplete exactly once.
// kill() ends a tween where it is and runs onKill instead. A tween whose
// target (or the object owning its transform) is destroyed ends without
// touching it and without onComplete, since completion actions usually assume
// the object is still there; onKill runs. Completion is the only way onComplete
// runs; loops of -1 never complete on their own.
//
// Errors. A callback, setter, getter or custom ease that throws is logged with
// the tween's id and does not disturb other tweens; a setter or getter that
// throws also ends its own tween (killed), so it does not fail every frame.
//
// Handles are small values; a handle to an ended tween is stale and every call
// on it does nothing (isActive() is false). A tween placed in a sequence is
// driven by the sequence: kill, complete, pause and play on it are ignored;
// control the sequence instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace eng::tween {

// How a tween with more than one play repeats: from the start each time, back
// and forth, or continuing from where the last play ended by the same change.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Fast turns the shortest way to the end orientation (a turn to 360 does not
// move). FullCircle interpolates the euler angles by their plain difference,
// from the angles read at the start (each in [0, 360)), so a turn from 0 to
// (360, 0, 0) spins once.
enum class RotateMode : uint8_t { Fast, FullCircle };

using Callback = std::function<void()>;

namespace detail {
struct Key {
    uint32_t slot = UINT32_MAX;
    uint32_t gen = 0;
};
enum class CallbackKind : uint8_t { Start, Update, Complete, Kill };

void setEase(Key k, Ease e);
void setCustomEase(Key k, EaseFunction f);
void setDelay(Key k, float seconds);
void setLoops(Key k, int count, LoopType type);
void setTextId(Key k, std::string id);
void setNumberId(Key k, long long id);
void setTarget(Key k, Object* target);
void setTarget(Key k, Transform* target);
void setUnscaled(Key k, bool on);
void setRelative(Key k, bool on);
void setFrom(Key k, const float* values, int count);
void setCallback(Key k, CallbackKind kind, Callback fn);
void pause(Key k);
void play(Key k);
void kill(Key k);
void complete(Key k);
bool isActive(Key k);
bool isPlaying(Key k);
float elapsed(Key k);
float duration(Key k);
void append(Key seq, Key item);
void join(Key seq, Key item);
void insert(Key seq, float at, Key item);
void appendInterval(Key seq, float seconds);
void insertCallback(Key seq, float at, Callback fn);
void appendCallback(Key seq, Callback fn);
}  // namespace detail

// Settings and control shared by tweens and sequences.
template <class Self>
class Controls {
public:
    // Curve of the progress; tweens default to kDefaultEase, sequences to linear.
    // A custom curve shapes the middle of each play; its ends stay pinned to
    // the start and end values.
    Self& ease(Ease e) {
        detail::setEase(key_, e);
        return self();
    }
    Self& ease(EaseFunction f) {
        detail::setCustomEase(key_, std::move(f));
        return self();
    }
    // Seconds to wait before the tween starts (and reads its start value).
    Self& delay(float seconds) {
        detail::setDelay(key_, seconds);
        return self();
    }
    // Total plays: 1 = once (default), 2 = twice, ..., -1 = forever. 0 counts as 1.
    Self& loops(int count, LoopType type = LoopType::Restart) {
        detail::setLoops(key_, count, type);
        return self();
    }
    // Ids for kill/complete/isTweening by id; text and number ids are distinct.
    Self& id(std::string id) {
        detail::setTextId(key_, std::move(id));
        return self();
    }
    Self& id(const char* id) {
        detail::setTextId(key_, id ? std::string(id) : std::string());
        return self();
    }
    Self& id(int id) {
        detail::setNumberId(key_, id);
        return self();
    }
    // The object the tween acts on: used by kill/complete/isTweening by target,
    // and the tween ends when it is destroyed. Transform tweens default to the
    // transform's game object (which still guards the transform when retargeted).
    Self& target(Object* target) {
        detail::setTarget(key_, target);
        return self();
    }
    Self& target(Transform* target) {
        detail::setTarget(key_, target);
        return self();
    }
    // Counts unscaled time (time scale ignored).
    Self& unscaled(bool on = true) {
        detail::setUnscaled(key_, on);
        return self();
    }
    Self& onStart(Callback fn) {
        detail::setCallback(key_, detail::CallbackKind::Start, std::move(fn));
        return self();
    }
    Self& onUpdate(Callback fn) {
        detail::setCallback(key_, detail::CallbackKind::Update, std::move(fn));
        return self();
    }
    Self& onComplete(Callback fn) {
        detail::setCallback(key_, detail::CallbackKind::Complete, std::move(fn));
        return self();
    }
    Self& onKill(Callback fn) {
        detail::setCallback(key_, detail::CallbackKind::Kill, std::move(fn));
        return self();
    }

    void pause() const { detail::pause(key_); }
    void play() const { detail::play(key_); }
    // Ends now where it is (onKill). kill(true) is complete(). Killing a
    // sequence stops its items where they are, without their own callbacks.
    void kill(bool complete = false) const { complete ? detail::complete(key_) : detail::kill(key_); }
    // Jumps to the end value and runs onComplete. With endless loops the end
    // is that of the current play (a forward play for yoyo).
    void complete() const { detail::complete(key_); }

    // Not yet completed or killed.
    bool isActive() const { return detail::isActive(key_); }
    // Active and not paused (a tween waiting out its delay is playing).
    bool isPlaying() const { return detail::isPlaying(key_); }
    // Seconds played since the delay ended, across loops.
    float elapsed() const { return detail::elapsed(key_); }
    // Seconds of one play (a sequence: from 0 to the end of its last item).
    float duration() const { return detail::duration(key_); }

    detail::Key key() const { return key_; }
    explicit operator bool() const { return isActive(); }

protected:
    Controls() = default;
    explicit Controls(detail::Key k) : key_(k) {}
    Self& self() { return static_cast<Self&>(*this); }
    detail::Key key_;
};

class Tween : public Controls<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::Key k) : Controls(k) {}

    // Start from this value instead of the current one (applied when the tween starts).
    // Rotations take euler angles, single-axis moves the axis value, scales one
    // value for all axes or three.
    Tween& from(float v) {
        detail::setFrom(key_, &v, 1);
        return *this;
    }
    Tween& from(Vec2 v) {
        float f[2] = {v.x, v.y};
        detail::setFrom(key_, f, 2);
        return *this;
    }
    Tween& from(Vec3 v) {
        float f[3] = {v.x, v.y, v.z};
        detail::setFrom(key_, f, 3);
        return *this;
    }
    Tween& from(Color c) {
        float f[4] = {c.r, c.g, c.b, c.a};
        detail::setFrom(key_, f, 4);
        return *this;
    }
    // The end value is a change added to the start value ("by" instead of "to").
    Tween& relative(bool on = true) {
        detail::setRelative(key_, on);
        return *this;
    }
};

class TweenSequence : public Controls<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(detail::Key k) : Controls(k) {}
    operator Tween() const { return Tween(key_); }

    // At the end of everything placed so far.
    TweenSequence& append(const Tween& t) {
        detail::append(key_, t.key());
        return *this;
    }
    // Starting together with the last appended item.
    TweenSequence& join(const Tween& t) {
        detail::join(key_, t.key());
        return *this;
    }
    // Starting at `at` seconds of the sequence, whatever else is placed there.
    TweenSequence& insert(float at, const Tween& t) {
        detail::insert(key_, at, t.key());
        return *this;
    }
    TweenSequence& appendInterval(float seconds) {
        detail::appendInterval(key_, seconds);
        return *this;
    }
    TweenSequence& appendCallback(Callback fn) {
        detail::appendCallback(key_, std::move(fn));
        return *this;
    }
    TweenSequence& insertCallback(float at, Callback fn) {
        detail::insertCallback(key_, at, std::move(fn));
        return *this;
    }
};

// ---- transforms -------------------------------------------------------------
// All return an empty (stale) handle and log an error for a null transform.

Tween move(Transform* t, Vec3 to, float duration);
Tween moveLocal(Transform* t, Vec3 to, float duration);
// One axis only; the other axes stay free for other tweens or code.
Tween moveX(Transform* t, float to, float duration);
Tween moveY(Transform* t, float to, float duration);
Tween moveZ(Transform* t, float to, float duration);
Tween moveLocalX(Transform* t, float to, float duration);
Tween moveLocalY(Transform* t, float to, float duration);
Tween moveLocalZ(Transform* t, float to, float duration);
// Moves to `to` while hopping `jumps` times up to `height` (along up).
Tween jump(Transform* t, Vec3 to, float height, int jumps, float duration);
Tween jumpLocal(Transform* t, Vec3 to, float height, int jumps, float duration);

// Euler angles in degrees (world or local rotation).
Tween rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween rotateLocal(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween scale(Transform* t, Vec3 to, float duration);
Tween scale(Transform* t, float to, float duration);

// Punches swing from the start value toward start + punch and back, oscillating
// around the start and ending exactly on it. vibrato: swings over the duration;
// elasticity in [0, 1]: how far each swing goes past the start (0 = never).
// Position and scale are local; rotation adds the punch to the local euler angles.
Tween punchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes jump between random offsets up to `strength` per axis and end exactly
// on the start value. vibrato: offsets visited over the duration; randomness in
// degrees (0..180): how far each offset's direction strays from the straight
// back-and-forth; fadeOut: offsets shrink toward the end. Offsets come from the
// engine's seeded random source, so seeded runs repeat. Local position, local
// euler angles.
Tween shakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// ---- values through setters -----------------------------------------------
// getter/setter form reads the start value from the getter when the tween
// starts; from/to form starts at `from`. Give a target() when the setter reaches
// into an object that may be destroyed: the tween then ends with it.

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

Tween tweenFloat(Getter<float> get, Setter<float> set, float to, float duration);
Tween tweenFloat(float from, float to, float duration, Setter<float> set);
// Interpolates as float, rounds to the nearest integer; ends exactly on `to`.
Tween tweenInt(Getter<int> get, Setter<int> set, int to, float duration);
Tween tweenInt(int from, int to, float duration, Setter<int> set);
Tween tweenVec2(Getter<Vec2> get, Setter<Vec2> set, Vec2 to, float duration);
Tween tweenVec2(Vec2 from, Vec2 to, float duration, Setter<Vec2> set);
Tween tweenVec3(Getter<Vec3> get, Setter<Vec3> set, Vec3 to, float duration);
Tween tweenVec3(Vec3 from, Vec3 to, float duration, Setter<Vec3> set);
Tween tweenColor(Getter<Color> get, Setter<Color> set, Color to, float duration);
Tween tweenColor(Color from, Color to, float duration, Setter<Color> set);
// Opacity of a colour: only alpha moves; red, green and blue are read from the
// getter every frame so a simultaneous colour change is kept.
Tween tweenAlpha(Getter<Color> get, Setter<Color> set, float to, float duration);

// Runs fn once after `seconds` (a tween with nothing to move; onComplete = fn).
Tween callAfter(float seconds, Callback fn);

// Items placed on one timeline; each starts (reads its start value) when the
// timeline reaches it. Items are placed before the sequence's first frame.
TweenSequence sequence();

// ---- by id, by target, all ---------------------------------------------------
// These act on tweens and sequences that run on their own (not on items inside
// a sequence). Each returns how many it ended.

int kill(std::string_view id, bool complete = false);
int kill(int id, bool complete = false);
int kill(Object* target, bool complete = false);
int kill(Transform* target, bool complete = false);
int complete(std::string_view id);
int complete(int id);
int complete(Object* target);
int complete(Transform* target);
int killAll(bool complete = false);

// An active, unpaused tween with this id or target exists.
bool isTweening(std::string_view id);
bool isTweening(int id);
bool isTweening(Object* target);
bool isTweening(Transform* target);

// Tweens and sequences running on their own.
int activeCount();

}  // namespace eng::tween
