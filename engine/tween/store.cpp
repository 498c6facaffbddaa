/*
 * Keeps every tween in one lazily created Store and plays it from two runtime systems: one caches
 * the frame's clock, the other walks the top-level slots in creation order. A slot's elapsed time
 * becomes a play index and a fraction, which are applied as a value or as a sequence position.
 * Ending a tween only marks it Done and fires its callback; compact() frees the slot after the
 * pass and bumps its generation, which makes old keys stale. A callback may end the tween that
 * runs it, so the state is tested again before play goes on.
 */
#include "engine/tween/store.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace eng::tween::detail {

namespace {
std::unique_ptr<Store> g_store;
// Bumped by every reset so that systems installed for an old store do nothing.
int g_epoch = 0;
}  // namespace

void resetStore() {
    // A process-state reset: tweens vanish without callbacks.
    g_store.reset();
    ++g_epoch;
}

Store& Store::get() {
    if (!g_store) {
        g_store.reset(new Store());
        g_store->install();
    }
    return *g_store;
}

void Store::install() {
    if (installed_) return;
    installed_ = true;
    // The runtime registers its own reset when first created; registering ours
    // after it makes ours run first (newest first), while the runtime still exists.
    Runtime& rt = runtime();
    registerReset(&g_store, resetStore);
    // Captured by value: a store installed at epoch 0 leaves systems holding 0, and after one
    // reset g_epoch is 1. Without the test those old systems would also drive the next store,
    // updating it twice a frame.
    int epoch = g_epoch;
    rt.addSystem(Phase::BeginFrame, "tween-clock", [epoch] {
        if (epoch != g_epoch || !g_store) return;
        Store& s = *g_store;
        s.cachedFrame_ = Time::frameCount();
        s.frameScaled_ = Time::time();
        s.frameUnscaled_ = Time::unscaledTime();
    });
    rt.addSystem(Phase::Update, "tweens", [epoch] {
        if (epoch == g_epoch && g_store) g_store->update();
    });
}

// The cached frame time counts only if the BeginFrame system has run in this very frame; otherwise
// the Time clocks are read directly.
double Store::creationTime(bool unscaled) const {
    // Inside a physics step Time::time() is the step's time; tweens count from
    // the frame's time wherever they are created.
    if (Time::inFixedStep() && cachedFrame_ == Time::frameCount()) return unscaled ? frameUnscaled_ : frameScaled_;
    return unscaled ? Time::unscaledTime() : Time::time();
}

double Store::now(const Slot& s) const { return creationTime(s.unscaled); }

uint32_t Store::create(Kind kind) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        // Capacity grows by one slot at a time, so a new chunk is needed exactly at 0, 1024, 2048
        // and so on. Existing chunks stay where they are, which keeps Slot references valid.
        if (capacity_ % kChunkSize == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
        i = capacity_++;
    }
    Slot& s = at(i);
    // The generation outlives the wipe; starting again at 0 could make a key to an earlier tween
    // in this slot match the new one.
    uint32_t gen = s.gen;
    s = Slot{};
    s.gen = gen;
    s.used = true;
    s.kind = kind;
    if (kind == Kind::Sequence) s.ease = Ease::Linear;
    // Both clocks are recorded because setUnscaled() may choose the other one after creation.
    s.startScaled = creationTime(false);
    s.startUnscaled = creationTime(true);
    order_.push_back(i);
    return i;
}

// A Done slot still resolves until compact() releases it, so callers that care must test the state
// as well.
Slot* Store::resolve(Key k) {
    if (k.slot >= capacity_) return nullptr;
    Slot& s = at(k.slot);
    return s.used && s.gen == k.gen ? &s : nullptr;
}

void Store::release(uint32_t i) {
    Slot& s = at(i);
    if (!s.used) return;
    // Items left order_ when they were nested, so they are freed here, through the sequence that
    // holds them.
    if (s.extras)
        for (Item& it : s.extras->items)
            if (it.slot != kNone) release(it.slot);
    s.extras.reset();
    s.owner.reset();
    s.target.reset();
    s.transform = nullptr;
    s.used = false;
    ++s.gen;
    free_.push_back(i);
}

// Filters order_ in place and keeps creation order: [4, 7, 9] with 7 done becomes [4, 9]. Since w
// never passes r, no unread entry is overwritten.
void Store::compact() {
    if (!anyDone_) return;
    anyDone_ = false;
    size_t w = 0;
    for (size_t r = 0; r < order_.size(); ++r) {
        uint32_t i = order_[r];
        Slot& s = at(i);
        if (!s.used || s.nested) continue;  // nested slots belong to their sequence
        if (s.state == State::Done) {
            release(i);
            continue;
        }
        order_[w++] = i;
    }
    order_.resize(w);
}

int Store::activeCount() {
    int n = 0;
    for (uint32_t i : order_) {
        Slot& s = at(i);
        n += s.used && !s.nested && s.state != State::Done;
    }
    return n;
}

// ---- the frame ----------------------------------------------------------------

void Store::update() {
    if (updating_) return;
    updating_ = true;
    // A destructor clears the flag, so it is reset even if an exception leaves the pass; a flag
    // left set would stop all later updates.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{updating_};
    // Tweens created by callbacks during this pass join it (they start now).
    for (size_t k = 0; k < order_.size(); ++k) {
        prefetchAhead(k);
        uint32_t i = order_[k];
        Slot& s = at(i);
        if (!s.used || s.nested || s.paused || s.state == State::Done) continue;
        advance(i);
    }
    compact();
}

// What a tween writes to is scattered in memory (objects, their handles'
// control blocks, setters); asking for it a few tweens ahead hides most of the wait.
void Store::prefetchAhead(size_t k) {
    // Eight ahead only the slot's own pointers are followed; four ahead the owner's control block
    // is read, which by then has had time to arrive.
    if (k + 8 < order_.size()) {
        Slot& far = at(order_[k + 8]);
        __builtin_prefetch(far.owner.get());
        __builtin_prefetch(far.extras.get());
    }
    if (k + 4 < order_.size()) {
        Slot& near = at(order_[k + 4]);
        if (near.owner) __builtin_prefetch(near.owner->ptr);
        __builtin_prefetch(near.transform);
    }
}

void Store::advance(uint32_t i) {
    Slot& s = at(i);
    if (!alive(s)) {
        killSlot(i);
        return;
    }
    // Time since the delay ran out: started at 10 with a delay of 0.5, a clock of 10.75 gives
    // 0.25. Negative means still waiting.
    double local = now(s) - (s.unscaled ? s.startUnscaled : s.startScaled) - s.delay;
    if (local < -kTimeEps) return;
    if (local < 0) local = 0;
    // onStart may have destroyed the target: check again after a start.
    bool fresh = s.state == State::Waiting;
    start(i);
    if (s.state == State::Done) return;
    if (local + kTimeEps >= total(s)) {
        // The 0 is a placeholder: an endless tween has an infinite total and never gets here, and
        // finish() works out the last play of a finite one.
        finish(i, 0);
        return;
    }
    goTo(i, local, !fresh);
}

double Store::total(const Slot& s) const {
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(s.duration) * s.loops;
}

void Store::goTo(uint32_t i, double local, bool checked) {
    Slot& s = at(i);
    int loop;
    double frac;
    double d = s.duration;
    if (d <= 0) {
        loop = s.loops < 0 ? 0 : s.loops - 1;
        frac = 1;
    } else if (s.loops >= 0 && local + kTimeEps >= d * s.loops) {
        // The very end is the last play at 1, not a play past the last at 0, which would show the
        // start value.
        loop = s.loops - 1;
        frac = 1;
    } else {
        double q = local / d;
        long long whole = static_cast<long long>(q);  // q >= 0
        frac = q - static_cast<double>(whole);
        // A frame landing a hair before a loop boundary belongs to the next play.
        if ((1 - frac) * d < kTimeEps) {
            ++whole;
            frac = 0;
        }
        loop = static_cast<int>(whole);
    }
    if (s.kind == Kind::Sequence) driveSequence(i, loop, frac);
    else applyTween(i, loop, frac, checked);
    if (s.hasUpdate && s.state != State::Done) fire(i, CallbackKind::Update);
}

void Store::finish(uint32_t i, int loop) {
    Slot& s = at(i);
    if (s.loops >= 0) loop = s.loops - 1;
    if (s.kind == Kind::Sequence) driveSequence(i, loop, 1.0);
    else applyTween(i, loop, 1.0);
    if (s.state == State::Done) return;  // killed by its own callbacks
    if (s.hasUpdate) fire(i, CallbackKind::Update);
    if (s.state == State::Done) return;
    // Marked before onComplete runs, so a kill or complete call from inside that callback finds a
    // Done slot and does nothing.
    markDone(s);
    fire(i, CallbackKind::Complete);
}

// ---- ending -----------------------------------------------------------------

namespace {
// Items are ended along with their sequence but silently: killSlot() fires onKill for the slot it
// was given alone.
void markTreeDone(Store& st, uint32_t i) {
    Slot& s = st.at(i);
    st.markDone(s);
    if (s.extras)
        for (Item& it : s.extras->items)
            if (it.slot != kNone) markTreeDone(st, it.slot);
}
}  // namespace

void Store::killSlot(uint32_t i) {
    Slot& s = at(i);
    if (!s.used || s.state == State::Done) return;
    markTreeDone(*this, i);
    fire(i, CallbackKind::Kill);
}

void Store::completeSlot(uint32_t i) {
    Slot& s = at(i);
    if (!s.used || s.state == State::Done) return;
    if (!alive(s)) {
        killSlot(i);
        return;
    }
    start(i);
    if (s.state == State::Done) return;
    int loop = 0;
    if (s.loops < 0 && s.duration > 0) {
        double local = now(s) - (s.unscaled ? s.startUnscaled : s.startScaled) - s.delay;
        if (s.paused) local = s.pausedAt - (s.unscaled ? s.startUnscaled : s.startScaled) - s.delay;
        loop = local > 0 ? static_cast<int>(std::floor(local / s.duration)) : 0;
        // Odd Yoyo plays run backward and would end at the start value. With a duration of 1 and
        // 1.4 s elapsed, loop 1 becomes 2, which ends at the far value.
        if (s.loopType == LoopType::Yoyo && (loop & 1)) ++loop;
    }
    finish(i, loop);
}

// ---- user code ----------------------------------------------------------------

std::string Store::describe(uint32_t i) {
    Slot& s = at(i);
    const char* what = s.kind == Kind::Sequence ? "sequence" : "tween";
    if (s.hasTextId && s.extras) return fmt::format("{} '{}'", what, s.extras->textId);
    if (s.hasNumberId) return fmt::format("{} #{}", what, s.numberId);
    return fmt::format("{} (no id)", what);
}

void Store::reportFailure(uint32_t i, const char* what, const char* message) {
    log::errorf("tween", "{} of {} failed: {}", what, describe(i), message);
}

void Store::fire(uint32_t i, CallbackKind kind) {
    Slot& s = at(i);
    if (!s.extras) return;
    Extras& x = *s.extras;
    Callback* cb = nullptr;
    const char* what = "";
    switch (kind) {
        case CallbackKind::Start: cb = &x.onStart, what = "onStart"; break;
        case CallbackKind::Update: cb = &x.onUpdate, what = "onUpdate"; break;
        case CallbackKind::Complete: cb = &x.onComplete, what = "onComplete"; break;
        case CallbackKind::Kill: cb = &x.onKill, what = "onKill"; break;
    }
    if (!*cb) return;
    // Moved out while it runs, so the callback may replace itself safely.
    Callback run = std::move(*cb);
    *cb = nullptr;
    guard(i, what, run);
    // Put back for the next call unless the callback installed a replacement while it ran.
    if (!*cb) *cb = std::move(run);
}

}  // namespace eng::tween::detail
