// Sequences: placing items on a timeline and driving them from it.
//
// Items are applied only once the timeline reaches them, and start (read their
// start value) then, so a move placed after another move starts where the
// first one ended. Moving forward, items are applied in order of their start;
// moving backward (yoyo), in reverse, so the earliest item has the last word.
// A restart loop first plays the rest of the previous play, then puts items
// back to their start values in reverse order, then plays on.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/tween/store.h"

namespace eng::tween::detail {

namespace {

// Needs a finite loop count. A delay of 0.5 and two plays of 1 s take 2.5; the delay is counted
// once, not per play.
double itemSpan(const Slot& c) { return static_cast<double>(c.delay) + static_cast<double>(c.duration) * c.loops; }

}  // namespace

// Fixes the layout once, inner sequences first because their duration feeds the outer item's span.
// Spans are read again here since an item's delay or loops may have changed after it was placed.
void Store::build(uint32_t i) {
    Slot& s = at(i);
    if (s.built) return;
    s.built = true;
    if (!s.extras) {
        s.duration = 0;
        return;
    }
    Extras& x = *s.extras;
    // Starting from the cursor keeps a trailing interval: with the cursor at 3 and the last item
    // ending at 2, the sequence lasts 3.
    double span = x.cursor;
    for (Item& it : x.items) {
        if (it.slot != kNone) {
            Slot& c = at(it.slot);
            if (c.kind == Kind::Sequence) build(it.slot);
            it.span = itemSpan(c);
        }
        span = std::max(span, it.at + it.span);
    }
    // Stable, so items that share a start time keep the order in which they were placed.
    std::stable_sort(x.items.begin(), x.items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    s.duration = static_cast<float>(span);
}

void Store::driveSequence(uint32_t i, int loop, double frac) {
    Slot& s = at(i);
    if (!alive(s)) {
        killSlot(i);
        return;
    }
    double span = s.duration;
    bool yoyo = s.loopType == LoopType::Yoyo;
    bool back = yoyo && (loop & 1);
    // Odd Yoyo plays read the timeline from its end: span 2, loop 1 and frac 0.25 give u = 0.75
    // and ts = 1.5.
    double u = back ? 1.0 - frac : frac;
    double ts;
    // The ends bypass the ease so they are hit exactly. In between, an ease that overshoots is
    // clamped, as the timeline has nothing outside 0 to span.
    if (u <= 0) ts = 0;
    else if (u >= 1) ts = span;
    else if (!s.customEase && s.ease == Ease::Linear) ts = span * u;
    else ts = std::clamp(span * static_cast<double>(eased(i, static_cast<float>(u))), 0.0, span);

    // A new play has begun since the last frame, so the old one is driven to its own end first;
    // otherwise items and callbacks in its last stretch would be skipped.
    if (s.lastLoop >= 0 && loop != s.lastLoop) {
        bool prevBack = yoyo && (s.lastLoop & 1);
        drive(i, prevBack ? 0 : span, !prevBack);
        if (s.state == State::Done) return;
        if (!yoyo) rewind(i);
    }
    s.lastLoop = loop;
    // Direction follows the position, not the play, so an ease that dips back also drives the
    // items in reverse.
    drive(i, ts, ts >= s.lastTs);
}

void Store::drive(uint32_t i, double ts, bool forward) {
    Slot& s = at(i);
    double prev = s.lastTs;
    if (!s.extras) {
        s.lastTs = ts;
        return;
    }
    std::vector<Item>& items = s.extras->items;  // fixed once the sequence started
    size_t n = items.size();
    for (size_t k = 0; k < n && s.state != State::Done; ++k) {
        size_t idx = forward ? k : n - 1 - k;
        Item& it = items[idx];
        // A callback at 2 on a timeline of 2 runs when a forward drive arrives at 2; the backward
        // drive that leaves from 2 excludes it. The initial lastTs of -1 lets a callback at 0 run.
        if (it.slot == kNone) {
            // Each side of a turn owns its boundary, so no callback runs twice at one.
            bool cross = forward ? (it.at > prev + kTimeEps && it.at <= ts + kTimeEps)
                                 : (it.at >= ts - kTimeEps && it.at < prev - kTimeEps);
            if (cross && it.fn) guard(i, "sequence callback", it.fn);
            continue;
        }
        // An item not yet reached is started only by forward motion, once its start time has come.
        if (it.lastLocal < 0 && (!forward || ts + kTimeEps < it.at)) continue;
        double local = std::clamp(ts - it.at, 0.0, it.span);
        if (local + kTimeEps >= it.span) local = it.span;
        setItem(i, idx, local, forward);
    }
    s.lastTs = ts;
}

void Store::setItem(uint32_t seq, size_t idx, double local, bool forward) {
    Item& it = at(seq).extras->items[idx];
    // An item already passed keeps the same local time, so it is not applied again. That stops a
    // finished move from overwriting a later one and onComplete from firing every frame.
    if (it.lastLocal == local) return;
    it.lastLocal = local;
    uint32_t c = it.slot;
    Slot& cs = at(c);
    if (cs.state == State::Done) return;
    if (!alive(cs)) {
        // Its object is gone: it stops; the rest of the sequence plays on.
        killSlot(c);
        return;
    }
    double inner = local - cs.delay;
    // Inside the item's delay: one that never started keeps waiting, while one reached by moving
    // back is held at its start.
    if (inner < 0) {
        if (cs.state == State::Waiting) return;
        inner = 0;
    }
    start(c);
    if (cs.state == State::Done) return;
    double tot = total(cs);
    bool atEnd = inner + kTimeEps >= tot;
    goTo(c, atEnd ? tot : inner);
    // The item is not marked Done, because the next loop of the sequence may play it again.
    if (atEnd && forward && cs.state != State::Done) fire(c, CallbackKind::Complete);
}

void Store::rewind(uint32_t i) {
    Slot& s = at(i);
    if (s.extras) {
        std::vector<Item>& items = s.extras->items;
        for (size_t k = items.size(); k-- > 0;) {
            Item& it = items[k];
            // Items never reached, or already at their start, have nothing to undo.
            if (it.slot == kNone || it.lastLocal <= 0) continue;
            Slot& c = at(it.slot);
            if (c.kind == Kind::Sequence) {
                rewind(it.slot);
                // Forgetting the inner play index keeps the next drive from taking the restart for
                // a loop change and playing out an old play.
                c.lastLoop = -1;
                it.lastLocal = 0;
            } else {
                setItem(i, k, 0, false);
            }
        }
    }
    // Back to "before the start", so callbacks at 0 run again in the next play.
    s.lastTs = -1;
}

// ---- placing items ------------------------------------------------------------

namespace {

Slot* sequenceFor(Store& st, Key seq, const char* what) {
    Slot* s = st.resolve(seq);
    if (!s) return nullptr;
    if (s->kind != Kind::Sequence) {
        log::errorf("tween", "{}: not a sequence", what);
        return nullptr;
    }
    // Layout is open only before the start; build() sorts the items and later drives index into
    // them.
    if (s->state != State::Waiting || s->built) {
        log::warnf("tween", "{}: {} has already started; items are placed before its first frame", what,
                   st.describe(seq.slot));
        return nullptr;
    }
    return s;
}

void place(Key seq, Key item, double at, const char* what, bool isAppend) {
    Store& st = Store::get();
    Slot* s = sequenceFor(st, seq, what);
    if (!s) return;
    Slot* c = st.resolve(item);
    if (!c) {
        log::warnf("tween", "{}: the tween has ended or was never created", what);
        return;
    }
    if (c->nested) {
        log::warnf("tween", "{}: {} is already in a sequence", what, st.describe(item.slot));
        return;
    }
    if (c->state != State::Waiting) {
        log::warnf("tween", "{}: {} has already started on its own", what, st.describe(item.slot));
        return;
    }
    // Climbs from the sequence through its parents. If A holds B, placing A into B visits B, then
    // A, and is refused; a cycle would make the recursive walks endless.
    for (uint32_t p = seq.slot; p != kNone; p = st.at(p).parent)
        if (p == item.slot) {
            log::errorf("tween", "{}: a sequence cannot contain itself", what);
            return;
        }
    if (c->loops < 0) {
        log::warnf("tween", "{}: endless loops inside a sequence play once", what);
        c->loops = 1;
    }
    c->nested = true;
    c->parent = seq.slot;
    st.markNested();
    // A nested tween refuses play(), so a pause left on it could not be lifted by its handle.
    c->paused = false;
    double span = itemSpan(*c);
    Extras& x = s->ex();
    x.items.push_back(Item{item.slot, at, span, -1, nullptr});
    s->duration = std::max<float>(s->duration, static_cast<float>(at + span));
    // Joined and inserted items leave lastAppend alone, so several joins in a row share one start
    // time.
    if (isAppend) {
        x.lastAppend = at;
        x.cursor = std::max(x.cursor, at + span);
    }
}

// The later of cursor and duration: append 1 s, join 2 s beside it, and the next append starts at
// 2.
double appendPoint(Slot& s) { return s.extras ? std::max(s.extras->cursor, static_cast<double>(s.duration)) : 0; }

}  // namespace

void append(Key seq, Key item) {
    Slot* s = Store::get().resolve(seq);
    if (!s) return;
    place(seq, item, appendPoint(*s), "append", true);
}

void join(Key seq, Key item) {
    Slot* s = Store::get().resolve(seq);
    if (!s) return;
    place(seq, item, s->extras ? s->extras->lastAppend : 0, "join", false);
}

void insert(Key seq, float at, Key item) {
    if (!(at >= 0)) {
        log::warnf("tween", "insert at {} s: placed at 0", at);
        at = 0;
    }
    place(seq, item, at, "insert", false);
}

void appendInterval(Key seq, float seconds) {
    Store& st = Store::get();
    Slot* s = sequenceFor(st, seq, "appendInterval");
    if (!s) return;
    if (!(seconds >= 0)) {
        log::warnf("tween", "appendInterval of {} s ignored", seconds);
        return;
    }
    Extras& x = s->ex();
    // lastAppend stays put, so a join after an interval still lines up with the last appended
    // item.
    x.cursor = appendPoint(*s) + seconds;
    s->duration = std::max<float>(s->duration, static_cast<float>(x.cursor));
}

void insertCallback(Key seq, float at, Callback fn) {
    Store& st = Store::get();
    Slot* s = sequenceFor(st, seq, "insertCallback");
    if (!s) return;
    // Written as a negated test so that NaN also ends up at 0.
    if (!(at >= 0)) at = 0;
    Extras& x = s->ex();
    x.items.push_back(Item{kNone, at, 0, -1, std::move(fn)});
    s->duration = std::max<float>(s->duration, at);
}

void appendCallback(Key seq, Callback fn) {
    Store& st = Store::get();
    Slot* s = sequenceFor(st, seq, "appendCallback");
    if (!s) return;
    insertCallback(seq, static_cast<float>(appendPoint(*s)), std::move(fn));
}

}  // namespace eng::tween::detail
