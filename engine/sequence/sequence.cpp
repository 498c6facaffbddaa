/*
 * Runs coroutine sequences on behalf of components. startSequence resumes a new one at once up to
 * its first wait and then stores it as an Entry; tick runs in Update and again in EndOfFrame,
 * resuming entries whose wait is over. A sequence that awaits another forms a chain linked through
 * child and parent: the innermost one is resumed, and control returns to the parent when it ends.
 * Waits record their condition in the promise, where ready tests it. Stopping destroys the whole
 * chain, but is put off while that chain is executing.
 */
#include "engine/sequence/sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace eng {
namespace {

// Timer waits resume when the clock has reached the target, with a tolerance
// far below a frame so 0.4 s at 1/60 s ends on the 24th frame.
constexpr double kTolerance = 1e-6;

struct Entry {
    unsigned long long id;
    Ref<Component> owner;
    // Compared by address and never dereferenced, so it can match an owner that is being
    // destroyed.
    Component* ownerRaw;
    Sequence::Handle root;
};

struct Scheduler {
    std::vector<Entry> entries;
    unsigned long long nextId = 1;
    int updateSystem = 0, endSystem = 0;
    int deactHook = 0, destroyHook = 0;
    Runtime* installedOn = nullptr;
    bool ticking = false;
    // The chain being resumed right now; stopping it only marks it, and the
    // frames are destroyed once resume() has returned.
    Sequence::Handle running;
    bool runningStopped = false;
};

Scheduler& sched() {
    static Scheduler s;
    return s;
}

// The innermost awaited sequence of a chain.
Sequence::Handle leaf(Sequence::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

void destroyChain(Sequence::Handle root) {
    // Children first; each frame owns only itself.
    std::vector<Sequence::Handle> chain;
    // Links are gathered first because they cannot be read once a frame is destroyed. The chain
    // must be suspended, as destroying a running coroutine is undefined.
    for (Sequence::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// The two ticks split the waits: EndOfFrame waits end only in the end tick, and the others are
// tested only in Update.
bool ready(const Sequence::promise_type& p, bool endPhase) {
    switch (p.wait) {
        case WaitKind::None: return !endPhase;
        case WaitKind::Seconds: return !endPhase && Time::time() + kTolerance >= p.until;
        case WaitKind::UnscaledSeconds: return !endPhase && Time::unscaledTime() + kTolerance >= p.until;
        case WaitKind::Frame: return !endPhase && Time::frameCount() >= p.readyFrame;
        case WaitKind::EndOfFrame: return endPhase;
        case WaitKind::Until: return !endPhase && (!p.condition || p.condition());
        case WaitKind::Child: return false;
    }
    return false;
}

// Resumes the leaf of an entry; when a sequence ends, its parent goes on at once.
// Returns false when the whole chain has finished.
bool step(Entry& e, bool endPhase) {
    // The entry is read only here, before resuming, since resumed code may start sequences and
    // move the vector's storage.
    Sequence::Handle h = leaf(e.root);
    if (!ready(h.promise(), endPhase)) return true;
    for (;;) {
        auto& p = h.promise();
        // Cleared before resuming, so that whatever is set afterwards belongs to a new wait.
        p.wait = WaitKind::None;
        p.condition = nullptr;
        h.resume();
        if (!h.done()) {
            // Suspended on a new wait; a fresh child starts running right away.
            Sequence::Handle l = leaf(h);
            if (l != h && l.promise().wait == WaitKind::None) {
                h = l;
                continue;
            }
            return true;
        }
        Sequence::Handle parent = p.parent;
        if (!parent) return false;
        // Unlink before destroying, or leaf() would follow a dead frame. If A awaits B and B ends,
        // A resumes within this same step.
        parent.promise().child = nullptr;
        parent.promise().wait = WaitKind::None;
        h.destroy();
        h = parent;
    }
}

void install();

void tick(bool endPhase) {
    Scheduler& s = sched();
    // While set, stopWhere only empties entries; erasing them would shift the ones this loop has
    // yet to visit.
    s.ticking = true;
    // New sequences started during the tick wait for the next one.
    size_t n = s.entries.size();
    for (size_t i = 0; i < n && i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.root) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            destroyChain(e.root);
            e.root = nullptr;
            continue;
        }
        // Copied because the step may empty this entry or move the vector; e is not used once the
        // step has run.
        Sequence::Handle root = e.root;
        bool alive = true;
        s.running = root;
        s.runningStopped = false;
        bool ok = Runtime::guarded(owner, "sequence", [&] { alive = step(s.entries[i], endPhase); });
        s.running = nullptr;
        if (s.runningStopped) {
            // Stopped from inside its own step (e.g. it hid its own object).
            destroyChain(root);
            continue;
        }
        // An exception leaves alive true and shows only in ok, so both are needed.
        alive = ok && alive && !root.done();
        if (!alive) {
            destroyChain(root);
            s.entries[i].root = nullptr;
        }
    }
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), [](const Entry& e) { return !e.root; }),
                    s.entries.end());
    s.ticking = false;
}

void stopWhere(const std::function<bool(const Entry&)>& pred) {
    Scheduler& s = sched();
    for (auto& e : s.entries)
        if (e.root && pred(e)) {
            Sequence::Handle h = e.root;
            // Emptied before destruction, since destroying frames runs the destructors of their
            // locals, which might stop sequences again.
            e.root = nullptr;
            if (h == s.running)
                s.runningStopped = true;
            else
                destroyChain(h);
        }
    if (!s.ticking)
        s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), [](const Entry& e) { return !e.root; }),
                        s.entries.end());
}

void install() {
    Scheduler& s = sched();
    Runtime& rt = runtime();
    // Keyed to the runtime's address, so systems and hooks are not added twice to the same one.
    if (s.installedOn == &rt) return;
    s.installedOn = &rt;
    s.updateSystem = rt.addSystem(Phase::Update, "sequences", [] { tick(false); });
    s.endSystem = rt.addSystem(Phase::EndOfFrame, "sequences-end-of-frame", [] { tick(true); });
    // Disabling just the component leaves its sequences running; deactivating its object ends
    // them.
    s.deactHook = rt.onComponentDeactivated([](Component* c, bool objectDeactivated) {
        if (objectDeactivated) stopAllSequences(c);
    });
    s.destroyHook = rt.onComponentDestroyed([](Component* c) { stopAllSequences(c); });
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerReset(&registered, [] {
            Scheduler& sc = sched();
            for (auto& e : sc.entries)
                if (e.root) destroyChain(e.root);
            // Also clears installedOn, so the next startSequence registers with the runtime again.
            sc = Scheduler{};
        });
    }
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    // Rethrown inside the scheduler's guarded call, which logs it with the owner.
    finished = true;
    // After this rethrow the coroutine counts as finished: it may be destroyed but not resumed.
    throw;
}

void Sequence::await_suspend(Handle outer) {
    Handle inner = release();
    outer.promise().child = inner;
    outer.promise().wait = WaitKind::Child;
    inner.promise().parent = outer;
    // None marks the inner sequence as not yet started; the loops in step and startSequence look
    // for this and resume it.
    inner.promise().wait = WaitKind::None;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = unscaled ? WaitKind::UnscaledSeconds : WaitKind::Seconds;
    // A 0.4 s wait begun at 10.0 ends at 10.4. A wait of zero seconds passes at the next Update
    // tick.
    p.until = (unscaled ? Time::unscaledTime() : Time::time()) + seconds;
}

void WaitFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = endOfFrame ? WaitKind::EndOfFrame : WaitKind::Frame;
    // A wait begun in frame 7 is ready in frame 8; an end-of-frame wait ignores this value.
    p.readyFrame = Time::frameCount() + 1;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.condition = condition;
}

SequenceHandle startSequence(Component* owner, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        log::warnf("sequence", "cannot start a sequence on inactive '{}'",
                   owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?"));
        h.destroy();
        return {};
    }
    install();
    Scheduler& s = sched();
    // The entry joins the list only after the first segment, so until then stop calls and
    // isRunning cannot find it.
    Entry e{s.nextId++, Ref<Component>(owner), owner, h};
    // First segment now; nested sequences it awaits run their first segment too.
    bool alive = true;
    bool ok = Runtime::guarded(owner, "sequence", [&] {
        Sequence::Handle cur = h;
        for (;;) {
            cur.resume();
            if (cur.done()) {
                Sequence::Handle parent = cur.promise().parent;
                if (!parent) {
                    alive = false;
                    return;
                }
                parent.promise().child = nullptr;
                parent.promise().wait = WaitKind::None;
                cur.destroy();
                cur = parent;
                continue;
            }
            Sequence::Handle l = leaf(cur);
            if (l != cur && l.promise().wait == WaitKind::None) {
                cur = l;
                continue;
            }
            return;
        }
    });
    // The owner may have been deactivated by its own first segment.
    if (!ok || !alive || !owner->gameObject()->activeInHierarchy()) {
        destroyChain(h);
        // A sequence that finishes within its first segment also gets an empty handle, so empty
        // does not by itself mean failure.
        return {};
    }
    s.entries.push_back(e);
    return {e.id};
}

void stopSequence(SequenceHandle handle) {
    if (!handle) return;
    stopWhere([&](const Entry& e) { return e.id == handle.id; });
}

void stopAllSequences(Component* owner) {
    stopWhere([&](const Entry& e) { return e.ownerRaw == owner; });
}

bool isRunning(SequenceHandle handle) {
    // Entries emptied during a tick stay listed until its final sweep, so the root has to be
    // checked too.
    for (auto& e : sched().entries)
        if (e.id == handle.id && e.root) return true;
    return false;
}

int runningSequenceCount() {
    int n = 0;
    for (auto& e : sched().entries)
        if (e.root) ++n;
    return n;
}

}  // namespace eng
