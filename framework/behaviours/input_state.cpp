/*
 * Compares each sample with the previous one, starting the delay timer on a press and the
 * extension timer on a release.
 */
#include "framework/behaviours/input_state.h"

namespace VornUtils {

void InputState::Tick(bool input, float dt) {
    // Both timers advance before any start below, so a fresh one is not charged with this tick's
    // dt.
    extendTimer.Tick(dt);
    delayTimer.Tick(dt);
    curState = input;
    IsPressing = input;
    OnPressed = OnReleased = IsExtending = IsDelaying = false;
    if (input != lastState) {
        if (input) {
            OnPressed = true;
            StartTimer(delayTimer, delayDuration);
        } else {
            OnReleased = true;
            StartTimer(extendTimer, extendDuration);
        }
    }
    lastState = input;
    IsExtending = extendTimer.IsRunning();
    IsDelaying = delayTimer.IsRunning();
}

}  // namespace VornUtils
