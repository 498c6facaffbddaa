// Delayed sequences: C++20 coroutines owned by a component.
//
//   eng::Sequence Blink(eng::GameObject* go) {
//       go->setActive(false);
//       co_await eng::wait(0.5f);       // scaled seconds
//       go->setActive(true);
//       co_await eng::nextFrame();
//   }
//   eng::startSequence(this, Blink(gameObject()));
//
// The first segment (up to the first co_await) runs inside startSequence. A
// sequence stops when its owner's object is deactivated or the owner is
// destroyed, or by handle. A sequence may co_await another Sequence, which
// then runs to its end before the outer one goes on.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/scene/object.h"

namespace eng {

class Component;

enum class WaitKind { None, Seconds, UnscaledSeconds, Frame, EndOfFrame, Until, Child };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;   // sequence being awaited
        std::coroutine_handle<promise_type> parent;  // who awaits this one
        long long readyFrame = 0;
        bool finished = false;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // co_await of a nested sequence.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Awaitables.
struct WaitSeconds {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool endOfFrame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds waitUnscaled(double seconds) { return {seconds, true}; }
inline WaitFrame nextFrame() { return {false}; }
inline WaitFrame endOfFrame() { return {true}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// Identifies a started sequence; stale handles are ignored.
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

// Starts the sequence: its first segment runs now. Returns an empty handle if
// it already finished in that segment or the owner is not active.
SequenceHandle startSequence(Component* owner, Sequence seq);
void stopSequence(SequenceHandle handle);
void stopAllSequences(Component* owner);
bool isRunning(SequenceHandle handle);
int runningSequenceCount();

}  // namespace eng
