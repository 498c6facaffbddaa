// A countdown the owner ticks. It reports its finish for exactly one tick
// (OnFinished); a looping timer starts over on the tick after that one.
#pragma once

namespace VornUtils {

class Timer {
public:
    enum class State { Idle = 0, Running = 1, Finished = 2 };

    State state = State::Idle;
    State _lastState = State::Idle;  // the state seen at the previous tick
    float duration = 1;
    float elapseTime = 0;  // counted since the start, also while idle or finished
    bool loop = false;
    bool paused = false;   // ticks are ignored while set

    explicit Timer(float duration = 1, bool loop = false) : duration(duration), loop(loop) {}

    // Elapsed 0, running, not paused. A looping timer needs a duration above 0
    // (it would finish on every other tick forever): it is refused and stays stopped.
    void StartTimer(float duration, bool loop);
    // dt in seconds; -1 means the frame's game time.
    void Tick(float dt = -1);

    bool OnFinished() const { return onFinished_; }
    float ElapseTime() const { return elapseTime; }
    void ElapseTime(float t) { elapseTime = t; }
    bool IsRunning() const { return state == State::Running; }
    bool IsFinshed() const { return state == State::Finished; }
    // elapseTime / duration clamped to 0..1; a duration of 0 or less is done at once.
    float progress() const;

private:
    bool onFinished_ = false;
};

}  // namespace VornUtils
