// Internal: storage of tweens and the per-frame update. Slots live in fixed
// chunks (stable addresses, contiguous within a chunk) and are reused through a
// free list; handles carry a generation so stale ones are recognised. Slots of
// ended tweens are released only after the frame's update pass, so nothing a
// callback does can pull a slot from under the code that called it.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace eng::tween::detail {

constexpr uint32_t kNone = UINT32_MAX;
// Tolerance of time comparisons: durations are floats, clocks are doubles.
constexpr double kTimeEps = 1e-6;

enum class Kind : uint8_t {
    Empty,
    Position, LocalPosition,
    Rotation, LocalRotation,
    Scale,
    Jump, JumpLocal,
    PunchPosition, PunchRotation, PunchScale,
    ShakePosition, ShakeRotation,
    Float, Int, Vec2, Vec3, Color, Alpha,
    Sequence
};

enum class State : uint8_t { Waiting, Running, Done };

template <class T>
struct Access {
    Getter<T> get;
    Setter<T> set;
};
using AnyAccess =
    std::variant<std::monostate, Access<float>, Access<int>, Access<eng::Vec2>, Access<eng::Vec3>, Access<eng::Color>>;

// One entry of a sequence: a tween or sequence slot, or a callback (slot kNone).
struct Item {
    uint32_t slot = kNone;
    double at = 0;
    double span = 0;        // delay + all plays of the item
    double lastLocal = -1;  // time last applied; -1 = not reached yet
    Callback fn;
};

// What only some tweens need; allocated when first needed, never per frame.
struct Extras {
    Callback onStart, onUpdate, onComplete, onKill;
    EaseFunction customEase;
    std::string textId;
    AnyAccess access;
    std::vector<Item> items;
    double cursor = 0;      // where append places the next item
    double lastAppend = 0;  // start of the last appended item (join)
};

// Fields read every frame come first, so a running transform tween touches
// two cache lines of its slot.
struct Slot {
    uint32_t gen = 0;
    Kind kind = Kind::Empty;
    State state = State::Waiting;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axisMask = 7;
    bool used = false, unscaled = false, paused = false, nested = false, customEase = false, hasUpdate = false;
    bool relative = false, hasFrom = false, fadeOut = false, hasNumberId = false, hasTextId = false;
    bool built = false;  // sequence layout fixed
    int loops = 1;
    float duration = 0, delay = 0;
    double startScaled = 0, startUnscaled = 0;
    Transform* transform = nullptr;
    float from[4] = {}, to[4] = {};
    std::shared_ptr<ObjectControl> owner;   // game object holding `transform`
    std::shared_ptr<ObjectControl> target;  // tag for by-target calls, also guarded
    std::unique_ptr<Extras> extras;
    // Less often needed.
    float aux[4] = {};
    float p0 = 0, p1 = 0;  // elasticity or randomness; jump height and count
    int vibrato = 0;
    int lastLoop = -1;
    uint32_t seed = 0;
    uint32_t parent = kNone;
    double pausedAt = 0;
    double lastTs = -1;  // sequences: timeline position last driven to
    long long numberId = 0;

    Extras& ex() {
        if (!extras) extras = std::make_unique<Extras>();
        return *extras;
    }
};

class Store {
public:
    static Store& get();

    uint32_t create(Kind kind);
    Slot& at(uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    Slot* resolve(Key k);
    Key keyOf(uint32_t i) { return {i, at(i).gen}; }

    void update();

    // Ending (top-level or nested slot). Both are no-ops on a Done slot.
    void killSlot(uint32_t i);
    // A slot left the top level (placed in a sequence): order_ needs compacting.
    void markNested() { anyDone_ = true; }
    void markDone(Slot& s) {
        s.state = State::Done;
        anyDone_ = true;
    }
    void completeSlot(uint32_t i);

    template <class Pred>
    int endWhere(Pred pred, bool complete);
    template <class Pred>
    bool anyWhere(Pred pred);
    int activeCount();

    // Runs user code; false (after logging) if it threw.
    template <class F>
    bool guard(uint32_t i, const char* what, F&& fn);
    void reportFailure(uint32_t i, const char* what, const char* message);
    void fire(uint32_t i, CallbackKind kind);
    std::string describe(uint32_t i);

    // Clock of the tween: scaled or unscaled, as of this frame.
    double now(const Slot& s) const;
    double creationTime(bool unscaled) const;

    // Play logic (apply.cpp, timeline.cpp).
    void start(uint32_t i);
    bool alive(const Slot& s) const;
    // `checked`: liveness was just verified by the caller.
    void goTo(uint32_t i, double local, bool checked = false);
    double total(const Slot& s) const;
    void build(uint32_t i);

private:
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    void install();
    void advance(uint32_t i);
    void prefetchAhead(size_t k);
    void finish(uint32_t i, int loop);
    void release(uint32_t i);
    void compact();
    void applyTween(uint32_t i, int loop, double frac, bool checked = false);
    void driveSequence(uint32_t i, int loop, double frac);
    void drive(uint32_t i, double ts, bool forward);
    void rewind(uint32_t i);
    void setItem(uint32_t seq, size_t idx, double local, bool forward);
    void capture(uint32_t i);
    float eased(uint32_t i, float u);
    bool callSetter(uint32_t i, const float* v);

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // top-level slots in creation order
    uint32_t capacity_ = 0;
    bool installed_ = false;
    bool updating_ = false;
    bool anyDone_ = false;  // something ended since the last compaction
    long long cachedFrame_ = -1;
    double frameScaled_ = 0, frameUnscaled_ = 0;

    friend void resetStore();
};

template <class F>
bool Store::guard(uint32_t i, const char* what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportFailure(i, what, e.what());
    } catch (...) {
        reportFailure(i, what, "unknown exception");
    }
    return false;
}

template <class Pred>
int Store::endWhere(Pred pred, bool complete) {
    // Collect first: ending runs callbacks that may create or end tweens.
    std::vector<uint32_t> hits;
    for (uint32_t i : order_) {
        Slot& s = at(i);
        if (s.used && !s.nested && s.state != State::Done && pred(s)) hits.push_back(i);
    }
    int n = 0;
    for (uint32_t i : hits) {
        if (at(i).state == State::Done) continue;
        if (complete) completeSlot(i);
        else killSlot(i);
        ++n;
    }
    return n;
}

template <class Pred>
bool Store::anyWhere(Pred pred) {
    for (uint32_t i : order_) {
        Slot& s = at(i);
        if (s.used && !s.nested && s.state != State::Done && !s.paused && pred(s)) return true;
    }
    return false;
}

}  // namespace eng::tween::detail
