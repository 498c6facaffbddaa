#include "engine/time/time.h"

#include <algorithm>

namespace eng {

TimeState Time::s;

void Time::beginFrame(double unscaledDelta) {
    // A long frame is a long frame to everything that counts time; only the
    // physics catch-up is bounded, so a stall never runs a burst of steps.
    unscaledDelta = std::max(unscaledDelta, 0.0);
    s.unscaledDelta = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    s.delta = unscaledDelta * s.timeScale;
    s.time += s.delta;
    s.accumulator += std::min(s.delta, kMaxCatchUp);
    ++s.frameCount;
}

int Time::takeFixedSteps() {
    // A small tolerance keeps 0.02 steps aligned with 1/60 frames despite rounding.
    int n = 0;
    while (s.accumulator + 1e-9 >= kFixedStep && n < 64) {
        s.accumulator -= kFixedStep;
        ++n;
    }
    // At the cap of 64 steps the leftover time is dropped, so the backlog does not spill into the
    // next frame.
    if (n == 64) s.accumulator = 0;
    return n;
}

void Time::beginFixedStep() {
    s.inFixed = true;
    s.fixedTime += kFixedStep;
}

void Time::endFixedStep() { s.inFixed = false; }

void Time::reset() { s = TimeState{}; }

}  // namespace eng
