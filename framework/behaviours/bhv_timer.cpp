/*
 * Adds frame time to curTime and calls the listeners when it reaches endTime, then arms the next
 * cycle or stops. _isRunning is the one switch onUpdate obeys. Every start first cancels a waiting
 * delayed start and checks the interval; a delayed one fills in the cycle fields at once but
 * leaves the switch off until its sequence has waited.
 */
#include "framework/behaviours/bhv_timer.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"

namespace VornUtils {

float BhvTimer::GetProgress() const {
    if (!(targetTime > 0)) return 0;
    return curTime / targetTime;
}

bool BhvTimer::refuse(float interval, const char* what) {
    // NaN fails this comparison too, so it is refused like 0.
    if (interval > 0) return false;
    eng::log::errorf("BhvTimer", "{} on '{}': interval {} must be above 0; timer stays stopped", what,
                     gameObject() ? gameObject()->name() : std::string(), interval);
    _isRunning = false;
    return true;
}

void BhvTimer::cancelDelayedStart() {
    if (delayed_) eng::stopSequence(delayed_);
    delayed_ = {};
}

void BhvTimer::StartTimer() {
    cancelDelayedStart();
    if (refuse(targetTime, "StartTimer")) return;
    loopTime = 0;
    _isRunning = true;
    // The first cycle has no spread; onUpdate adds it only when it arms a following one.
    endTime = targetTime;
}

void BhvTimer::StartTimer(float interval, int repeat, float spread) {
    cancelDelayedStart();
    if (refuse(interval, "StartTimer")) return;
    endTime = targetTime = interval;
    targetTimeRandom = spread;
    targetLoop = repeat;
    loopTime = 0;
    _isRunning = true;
}

void BhvTimer::DelayStartTimer(float delay, float interval) {
    cancelDelayedStart();
    _isRunning = false;
    if (refuse(interval, "DelayStartTimer")) return;
    endTime = targetTime = interval;
    loopTime = 0;
    targetTimeRandom = 0;
    targetLoop = 1;
    if (!(delay > 0)) {
        StartTimer(interval, 1, 0);
        return;
    }
    delayed_ = eng::startSequence(this, startAfter(delay));
}

eng::Sequence BhvTimer::startAfter(float delay) {
    co_await eng::wait(delay);
    // The wait is over, so the handle is dropped and a later cancel finds nothing to stop.
    delayed_ = {};
    _isRunning = true;
}

void BhvTimer::StopTimer() {
    cancelDelayedStart();
    _isRunning = false;
}

void BhvTimer::onCreate() {
    if (activeAtStart) StartTimer();
}

void BhvTimer::onUpdate() {
    if (!_isRunning) return;
    curTime += eng::Time::deltaTime();
    if (endTime > curTime) return;
    // Overshoot is dropped: a 2 s cycle noticed at 2.03 s starts the next from 0, and one long
    // frame completes one cycle at most.
    curTime = 0;
    ++loopTime;
    auto listeners = OnTimeEvents;  // a listener may add or remove listeners
    for (auto& fn : listeners)
        if (fn) fn();
    if (!_isRunning) return;  // a listener stopped or restarted it
    // With targetLoop 3, the first two ends arm another cycle and the third stops the timer.
    if (targetLoop <= 0 || loopTime < targetLoop) {
        endTime = targetTime;
        if (targetTimeRandom != 0) endTime += eng::random::range(-1.0f, 1.0f) * targetTimeRandom;
    } else {
        _isRunning = false;
    }
}

}  // namespace VornUtils
