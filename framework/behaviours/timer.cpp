/*
 * Steps a timer through Idle, Running and Finished by the time handed to Tick. StartTimer sets up
 * a run, and Tick compares the state with the one remembered from the tick before to report the
 * finish.
 */
#include "framework/behaviours/timer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/time/time.h"

namespace VornUtils {

void Timer::StartTimer(float newDuration, bool newLoop) {
    // The negated test refuses NaN as well. Only loops are checked: a one-shot of duration 0 is
    // accepted and finishes on its next tick.
    if (newLoop && !(newDuration > 0)) {
        eng::log::errorf("Timer", "a looping timer needs a duration above 0 (got {}); not started", newDuration);
        state = State::Idle;
        onFinished_ = false;
        return;
    }
    duration = newDuration;
    loop = newLoop;
    elapseTime = 0;
    state = State::Running;
    paused = false;
    onFinished_ = false;
}

void Timer::Tick(float dt) {
    if (paused) return;
    if (dt == -1) dt = eng::Time::deltaTime();
    elapseTime += dt;
    if (state == State::Finished && loop) {
        if (!(duration > 0)) {
            // Fields set by hand to a loop that can never run a full cycle.
            eng::log::errorf("Timer", "a looping timer needs a duration above 0 (got {}); stopped", duration);
            state = State::Idle;
        } else {
            // The finishing tick's overshoot and this tick's time are dropped.
            elapseTime = 0;
            state = State::Running;
        }
    } else if (state == State::Running && elapseTime >= duration) {
        state = State::Finished;
    }
    onFinished_ = false;
    // With a looping duration of 1 and ticks of 0.5, the second tick enters Finished and raises
    // the flag; the third returns to Running and leaves it lowered.
    if (state != _lastState) {
        _lastState = state;
        onFinished_ = state == State::Finished;
    }
}

float Timer::progress() const {
    if (!(duration > 0)) return 1;
    float p = elapseTime / duration;
    if (!(p > 0)) return 0;  // also NaN
    return std::min(p, 1.0f);
}

}  // namespace VornUtils
