#include "ui/rewards/wheel/spin_profile.h"

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
// Elapsed times are sums of frame times; a step due at 0.15 s must not wait a
// frame for a sum that reads 0.1499999.
constexpr double kTimeSlack = 1e-6;
}  // namespace

SpinProfile::SpinProfile(int segment) : segment_(segment) {
    // The start: the lamps toggle, nothing turns.
    steps_.push_back({0, true});
    int v = 5;
    for (int k = 0; k < kAccelerationSteps; ++k, v += 5) steps_.push_back({v, k % 2 == 1});
    const int cruise = segment + kCruiseBase;
    for (int k = 0; k < cruise; ++k) steps_.push_back({kCruiseTurn, k % 2 == 0});
    v = kCruiseTurn;
    for (int k = 0; k < kDecelerationSteps; ++k) {
        --v;
        steps_.push_back({v, k == 0 || k % 2 == 1, true});
    }
    // The sound stops and the lamps toggle as the creep begins, with its first step.
    v = 8;
    for (int k = 0; k < kCreepSteps; ++k, --v) {
        SpinStep s{v, k % 2 == 1};
        if (k == 0) {
            s.lamp = !s.lamp;
            s.stopSound = true;
        }
        steps_.push_back(s);
    }
    turned_.reserve(steps_.size());
    int sum = 0;
    for (const SpinStep& s : steps_) turned_.push_back(sum += s.turn);
}

int SpinProfile::TurnAfter(int step) const {
    if (step < 0) return 0;
    return turned_[static_cast<std::size_t>(std::min(step, LastStep()))];
}

int SpinProfile::StepDue(double elapsed) const {
    if (elapsed < 0) return -1;
    const int due = static_cast<int>(std::floor(elapsed / kStepSeconds + kTimeSlack));
    return std::min(due, LastStep());
}

double SpinProfile::AngleAt(double elapsed) const {
    const int due = StepDue(elapsed);
    if (due < 0) return kStartAngle;
    if (due >= LastStep()) return kStartAngle + TotalTurn();
    const double into = std::clamp(elapsed / kStepSeconds - due, 0.0, 1.0);
    const int next = steps_[static_cast<std::size_t>(due + 1)].turn;
    return kStartAngle + TurnAfter(due) + into * next;
}

double SpinProfile::ScreenAngleAt(double elapsed) const { return std::fmod(AngleAt(elapsed), 360.0); }

}  // namespace wheel
