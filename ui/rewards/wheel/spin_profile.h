// The prize wheel's turn onto a segment: fixed 0.05 s steps that speed the
// disc up (5° .. 40° a step), cruise (45° a step, 30 + segment steps), slow it
// down (44° .. 9°) and let it creep to rest (8° .. 1°), with the rim lamps
// toggled and the spinning sound faded on the way. Step i's turn is drawn
// over the 0.05 s before it, so the disc moves in every frame and reaches
// each step's angle at that step's time; angles come from whole degrees
// turned, so the rest angle is exactly 22.5° + 2520° + 45° × segment.
#pragma once

#include <vector>

namespace wheel {

struct SpinStep {
    int turn = 0;            // degrees the disc turns at this step
    bool lamp = false;       // the rim lamps toggle
    bool fadeSound = false;  // the spinning sound drops by kSoundFade
    bool stopSound = false;  // the spinning sound stops
};

class SpinProfile {
public:
    static constexpr double kStepSeconds = 0.05;
    static constexpr float kStartAngle = 22.5f;
    static constexpr float kSoundVolume = 0.8f;
    static constexpr float kSoundFade = 0.02f;
    static constexpr int kAccelerationSteps = 8;
    static constexpr int kCruiseBase = 30;
    static constexpr int kCruiseTurn = 45;
    static constexpr int kDecelerationSteps = 36;
    static constexpr int kCreepSteps = 8;

    explicit SpinProfile(int segment);

    int Segment() const { return segment_; }
    // Step 0 is the start (no turn); the last step brings the disc to rest.
    const std::vector<SpinStep>& Steps() const { return steps_; }
    int LastStep() const { return static_cast<int>(steps_.size()) - 1; }
    double StepTime(int step) const { return step * kStepSeconds; }
    double Duration() const { return StepTime(LastStep()); }
    // Whole degrees turned once step `step` has run.
    int TurnAfter(int step) const;
    int TotalTurn() const { return TurnAfter(LastStep()); }
    // The last step due `elapsed` seconds after the start.
    int StepDue(double elapsed) const;
    // The disc's angle, in degrees from the start angle's zero, `elapsed`
    // seconds after the start: between two steps the later step's turn is
    // spread evenly over its 0.05 s.
    double AngleAt(double elapsed) const;
    // The same reduced to 0 .. 360.
    double ScreenAngleAt(double elapsed) const;

private:
    int segment_;
    std::vector<SpinStep> steps_;
    std::vector<int> turned_;  // TurnAfter by step
};

}  // namespace wheel
