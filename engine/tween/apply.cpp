// Starting a tween (reading its start value) and writing its value for a
// point of its timeline, for every kind of tween.
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/motion.h"
#include "engine/tween/store.h"

namespace eng::tween::detail {

namespace {

Vec3 load3(const float* f) { return {f[0], f[1], f[2]}; }
void store3(float* f, Vec3 v) { f[0] = v.x, f[1] = v.y, f[2] = v.z; }
Quat loadQ(const float* f) { return {f[0], f[1], f[2], f[3]}; }
void storeQ(float* f, Quat q) { f[0] = q.x, f[1] = q.y, f[2] = q.z, f[3] = q.w; }

// Exact at both ends: a*0 + b*1 == b.
float mix(float a, float b, float e, float inc) {
    // Incremental loops shift both ends by inc whole distances: a tween from 0 to 10 with inc 2
    // runs from 20 to 30.
    if (inc != 0) {
        float d = b - a;
        a += d * inc;
        b = a + d;
    }
    return a * (1 - e) + b * e;
}

Vec3 mix3(const float* a, const float* b, float e, float inc) {
    return {mix(a[0], b[0], e, inc), mix(a[1], b[1], e, inc), mix(a[2], b[2], e, inc)};
}

// Mask bits 1, 2 and 4 select x, y and z; mask 5 takes x and z from v and keeps the current y.
Vec3 masked(Vec3 current, Vec3 v, uint8_t mask) {
    if (mask & 1) current.x = v.x;
    if (mask & 2) current.y = v.y;
    if (mask & 4) current.z = v.z;
    return current;
}

// Limits the relative addition in capture to the components a kind uses; kinds without plain float
// components give 0.
int componentCount(Kind k) {
    switch (k) {
        case Kind::Float:
        case Kind::Int:
        case Kind::Alpha: return 1;
        case Kind::Vec2: return 2;
        case Kind::Vec3: return 3;
        case Kind::Color: return 4;
        default: return 0;
    }
}

// Shortest-way slerp that extrapolates, so overshooting eases overshoot rotations too.
Quat slerpUnclamped(Quat a, Quat b, float t) {
    // The ends return their input untouched, because the weights and the normalisation below would
    // add rounding.
    if (t == 0) return a;
    if (t == 1) return b;
    float d = Quat::dot(a, b);
    // A quaternion and its negation are the same rotation, so flipping b when the dot product is
    // negative selects the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below loses precision,
    // so blend linearly and renormalise.
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    float th = std::acos(std::min(d, 1.0f)), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

// capture must read the same space applyTween writes: Jump goes through setPosition, JumpLocal
// through setLocalPosition.
bool isWorld(Kind k) { return k == Kind::Position || k == Kind::Rotation || k == Kind::Jump; }

}  // namespace

// Owner and target are both optional, and an absent one does not end the tween. One that is set
// but whose object is gone or being destroyed does. A target equal to the owner has already been
// tested by the first line.
bool Store::alive(const Slot& s) const {
    if (s.owner && (!s.owner->ptr || s.owner->ptr->isDestroying())) return false;
    if (s.target && s.target != s.owner && (!s.target->ptr || s.target->ptr->isDestroying())) return false;
    return true;
}

// Acts only on a waiting slot, so a repeated call neither captures again nor fires the Start
// callback twice.
void Store::start(uint32_t i) {
    Slot& s = at(i);
    if (s.state != State::Waiting) return;
    s.state = State::Running;
    if (s.kind == Kind::Sequence) build(i);
    else capture(i);
    // capture kills the slot when its getter fails; a slot that is already Done must not report a
    // start.
    if (s.state == State::Done) return;
    fire(i, CallbackKind::Start);
}

// Turns from and to into the end points applyTween works with, using the live value where no from
// was given. It must run once per start: relative tweens add to s.to in place, so a second run
// would add the offset again.
void Store::capture(uint32_t i) {
    Slot& s = at(i);
    Transform* tr = s.transform;
    bool world = isWorld(s.kind);
    switch (s.kind) {
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Jump:
        case Kind::JumpLocal:
        case Kind::Scale: {
            Vec3 cur = s.kind == Kind::Scale ? tr->localScale() : world ? tr->position() : tr->localPosition();
            // A given from value replaces only the masked axes; the others start at their current
            // value.
            Vec3 from = s.hasFrom ? masked(cur, load3(s.from), s.axisMask) : cur;
            store3(s.from, from);
            // For a relative tween s.to arrives as an offset: from 3 with to 2 ends at 5.
            if (s.relative) store3(s.to, from + load3(s.to));
            break;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Quat cur = world ? tr->rotation() : tr->localRotation();
            if (s.rotateMode == RotateMode::Fast) {
                Quat q0 = s.hasFrom ? Quat::euler(load3(s.from)) : cur;
                Vec3 end = load3(s.to);
                Quat q1 = s.relative ? Quat::euler(q0.eulerAngles() + end) : Quat::euler(end);
                // Fast mode replaces the Euler angles in from and to with four-float quaternions,
                // so applyTween must test the same rotateMode before loading them.
                storeQ(s.from, q0);
                storeQ(s.to, q1);
            } else {
                // The other modes stay in Euler angles, so a turn of more than a full circle is
                // played out instead of being reduced to the shortest arc.
                Vec3 e0 = s.hasFrom ? load3(s.from) : cur.eulerAngles();
                store3(s.from, e0);
                if (s.relative) store3(s.to, e0 + load3(s.to));
            }
            break;
        }
        case Kind::PunchPosition:
        case Kind::ShakePosition: store3(s.from, tr->localPosition()); break;
        case Kind::PunchScale: store3(s.from, tr->localScale()); break;
        case Kind::PunchRotation:
        case Kind::ShakeRotation:
            // Keeps the rotation twice: the quaternion in aux restores the rest pose without an
            // Euler round trip, and the angles in from are the base that offsets are added to.
            storeQ(s.aux, tr->localRotation());
            store3(s.from, tr->localEulerAngles());
            break;
        case Kind::Float:
        case Kind::Int:
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Color:
        case Kind::Alpha: {
            // The getter runs only when no from value was given, so a tween with a from value and
            // no relative flag never reads the property.
            if (!s.hasFrom) {
                float v[4] = {};
                bool ok = guard(i, "getter", [&] {
                    auto& a = s.extras->access;
                    if (auto* f = std::get_if<Access<float>>(&a)) v[0] = f->get();
                    else if (auto* n = std::get_if<Access<int>>(&a)) v[0] = static_cast<float>(n->get());
                    else if (auto* v2 = std::get_if<Access<eng::Vec2>>(&a)) {
                        eng::Vec2 x = v2->get();
                        v[0] = x.x, v[1] = x.y;
                    } else if (auto* v3 = std::get_if<Access<eng::Vec3>>(&a)) {
                        store3(v, v3->get());
                    } else if (auto* c = std::get_if<Access<eng::Color>>(&a)) {
                        eng::Color x = c->get();
                        if (s.kind == Kind::Alpha) v[0] = x.a;
                        else v[0] = x.r, v[1] = x.g, v[2] = x.b, v[3] = x.a;
                    }
                });
                // Without a start value there is nothing to interpolate from, so a failed getter
                // ends the tween before it has written anything.
                if (!ok) {
                    killSlot(i);
                    return;
                }
                for (int k = 0; k < 4; ++k) s.from[k] = v[k];
            }
            if (s.relative)
                for (int k = 0; k < componentCount(s.kind); ++k) s.to[k] += s.from[k];
            break;
        }
        case Kind::Empty:
        case Kind::Sequence: break;
    }
    // The seed is drawn once and kept, so evaluating the same point of the shake again gives the
    // same offset.
    if (s.kind == Kind::ShakePosition || s.kind == Kind::ShakeRotation) s.seed = random::global().nextU32();
}

// Prefers the custom curve and uses the named ease when there is none or it fails. The result may
// leave the range 0 to 1, and mix then extrapolates past the end points.
float Store::eased(uint32_t i, float u) {
    // Pinned for custom curves too: the ends of a play are exact whatever the curve.
    if (!(u > 0)) return 0;
    if (u >= 1) return 1;
    Slot& s = at(i);
    if (s.customEase && s.extras && s.extras->customEase) {
        float e = u;
        if (guard(i, "custom ease", [&] { e = s.extras->customEase(u); })) return e;
        s.customEase = false;  // fall back to the named ease instead of failing every frame
    }
    return evaluate(s.ease, u);
}

bool Store::callSetter(uint32_t i, const float* v) {
    Slot& s = at(i);
    bool ok = guard(i, "setter", [&] {
        auto& a = s.extras->access;
        // lround rounds to the nearest integer, halves away from zero, so 2.6 becomes 3 where a
        // plain cast would give 2.
        if (auto* f = std::get_if<Access<float>>(&a)) f->set(v[0]);
        else if (auto* n = std::get_if<Access<int>>(&a)) n->set(static_cast<int>(std::lround(v[0])));
        else if (auto* v2 = std::get_if<Access<eng::Vec2>>(&a)) v2->set({v[0], v[1]});
        else if (auto* v3 = std::get_if<Access<eng::Vec3>>(&a)) v3->set(load3(v));
        else if (auto* c = std::get_if<Access<eng::Color>>(&a)) {
            // An alpha tween rereads the colour on each write, so changes made elsewhere to red,
            // green and blue survive. Without a getter those channels come from a default Color.
            if (s.kind == Kind::Alpha) {
                eng::Color x = c->get ? c->get() : eng::Color{};
                x.a = v[0];
                c->set(x);
            } else {
                c->set({v[0], v[1], v[2], v[3]});
            }
        }
    });
    if (!ok) killSlot(i);
    return ok;
}

// loop is the zero-based loop index and frac the position inside that loop. Pass checked as true
// only after testing alive, since the transform is used below without another test.
void Store::applyTween(uint32_t i, int loop, double frac, bool checked) {
    Slot& s = at(i);
    if (!checked && !alive(s)) {
        killSlot(i);
        return;
    }
    // Odd yoyo loops run backwards: loop 1 at frac 0.25 gives u 0.75. Mirroring before the ease
    // makes the way back retrace the way out.
    bool back = s.loopType == LoopType::Yoyo && (loop & 1);
    float u = static_cast<float>(back ? 1.0 - frac : frac);
    float e = eased(i, u);
    float inc = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    Transform* tr = s.transform;
    switch (s.kind) {
        case Kind::Position: {
            Vec3 v = mix3(s.from, s.to, e, inc);
            // With a partial mask the other axes are read back on each write, so other code can
            // move them while the tween runs.
            tr->setPosition(s.axisMask == 7 ? v : masked(tr->position(), v, s.axisMask));
            break;
        }
        case Kind::LocalPosition: {
            Vec3 v = mix3(s.from, s.to, e, inc);
            tr->setLocalPosition(s.axisMask == 7 ? v : masked(tr->localPosition(), v, s.axisMask));
            break;
        }
        case Kind::Jump:
        case Kind::JumpLocal: {
            Vec3 v = mix3(s.from, s.to, e, inc);
            // The hop follows the uneased u, so hops are evenly spaced in time while the travel is
            // eased. hopHeight is 0 at both ends, so the jump lands exactly on its end point; p0
            // is the peak height and p1 the number of hops.
            v.y += s.p0 * hopHeight(u, static_cast<int>(s.p1));
            if (s.kind == Kind::Jump) tr->setPosition(v);
            else tr->setLocalPosition(v);
            break;
        }
        case Kind::Scale: tr->setLocalScale(mix3(s.from, s.to, e, inc)); break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Quat q = s.rotateMode == RotateMode::Fast ? slerpUnclamped(loadQ(s.from), loadQ(s.to), e)
                                                      : Quat::euler(mix3(s.from, s.to, e, inc));
            if (s.kind == Kind::Rotation) tr->setRotation(q);
            else tr->setLocalRotation(q);
            break;
        }
        case Kind::PunchPosition:
        case Kind::PunchScale: {
            float c = punchCurve(e, s.vibrato, s.p0);
            // For a punch s.to is the strength, not a destination: the curve returns to 0, which
            // leaves the value at s.from.
            Vec3 v = c == 0 ? load3(s.from) : load3(s.from) + load3(s.to) * c;
            if (s.kind == Kind::PunchPosition) tr->setLocalPosition(v);
            else tr->setLocalScale(v);
            break;
        }
        case Kind::PunchRotation: {
            float c = punchCurve(e, s.vibrato, s.p0);
            // At zero swing the captured quaternion is written back, because rebuilding it from
            // Euler angles could differ by rounding.
            tr->setLocalRotation(c == 0 ? loadQ(s.aux) : Quat::euler(load3(s.from) + load3(s.to) * c));
            break;
        }
        case Kind::ShakePosition: {
            Vec3 off = shakeOffset(s.seed, e, s.vibrato, s.p0, s.fadeOut, load3(s.to));
            // shakeOffset is zero at both ends of the play, so the object finishes where it
            // started.
            tr->setLocalPosition(off == Vec3{} ? load3(s.from) : load3(s.from) + off);
            break;
        }
        case Kind::ShakeRotation: {
            Vec3 off = shakeOffset(s.seed, e, s.vibrato, s.p0, s.fadeOut, load3(s.to));
            tr->setLocalRotation(off == Vec3{} ? loadQ(s.aux) : Quat::euler(load3(s.from) + off));
            break;
        }
        case Kind::Float:
        case Kind::Int:
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Color:
        case Kind::Alpha: {
            float v[4];
            for (int k = 0; k < 4; ++k) v[k] = mix(s.from[k], s.to[k], e, inc);
            // A failing setter kills the slot inside this call, so nothing after it may rely on
            // the slot.
            callSetter(i, v);
            break;
        }
        case Kind::Empty:
        case Kind::Sequence: break;
    }
}

}  // namespace eng::tween::detail
