// Turns a pressed / not-pressed signal, sampled once a frame, into press,
// release, tap and hold events. A press shorter than the delay is a tap; a
// longer one holds from the moment the delay runs out, and the hold lingers for
// the extension time after any release.
#pragma once

#include "framework/behaviours/timer.h"

namespace VornUtils {

class InputState {
public:
    bool OnPressed = false;
    bool OnReleased = false;
    bool IsPressing = false;
    bool curState = false;
    bool lastState = false;
    Timer extendTimer{1, false};
    Timer delayTimer{1, false};
    float delayDuration = 0;
    float extendDuration = 0;
    bool IsExtending = false;
    bool IsDelaying = false;

    InputState(float delayTime, float extendTime) : delayDuration(delayTime), extendDuration(extendTime) {}

    // dt in seconds; -1 means the frame's game time.
    void Tick(bool input, float dt = -1);
    // Restarts the timer with the duration, no loop, not paused.
    void StartTimer(Timer& timer, float duration) { timer.StartTimer(duration, false); }

    bool IsHolding() const { return (IsPressing && !IsDelaying) || IsExtending; }
    // Negative while the delay still runs.
    float HoldingTime() const { return delayTimer.elapseTime - delayTimer.duration; }
    bool OnTap() const { return OnReleased && IsDelaying; }
    bool OnHoldReleased() const { return OnReleased && !IsDelaying; }
};

}  // namespace VornUtils
