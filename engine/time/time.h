// Game clock: scaled and unscaled time, frame time, time scale, a fixed physics
// step driven by an accumulator, and the frame counter. Times are double so that
// long runs stay exact at frame boundaries. A frame's time is what it took; only
// the physics catch-up of one frame is bounded (kMaxCatchUp).
#pragma once

namespace eng {

struct TimeState {
    double time = 0, unscaledTime = 0, delta = 0, unscaledDelta = 0;
    double fixedTime = 0, accumulator = 0;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixed = false;
};

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxCatchUp = 0.3333;

    // Scaled time of the current frame (or of the current fixed step inside one).
    static double time() { return s.inFixed ? s.fixedTime : s.time; }
    static double unscaledTime() { return s.unscaledTime; }
    // Scaled frame time; inside a fixed step it is the fixed step.
    static float deltaTime() { return static_cast<float>(s.inFixed ? kFixedStep : s.delta); }
    static float unscaledDeltaTime() { return static_cast<float>(s.unscaledDelta); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static double fixedTime() { return s.fixedTime; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static long long frameCount() { return s.frameCount; }
    static bool inFixedStep() { return s.inFixed; }

    // Driven by the runtime.
    static void beginFrame(double unscaledDelta);
    // Number of fixed steps due this frame (advances the accumulator).
    static int takeFixedSteps();
    static void beginFixedStep();
    static void endFixedStep();
    static void reset();

private:
    static TimeState s;
};

}  // namespace eng
