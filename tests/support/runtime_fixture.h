// Fixture for tests that drive the real runtime: clean process state before
// and after, and helpers to step frames at the headless rate.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace cmtest {

constexpr double kFrame = 1.0 / 60.0;

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetAll();
        eng::log::clearCaptured();
        eng::log::setConsoleLevel(eng::log::Level::Error);
    }
    void TearDown() override { eng::resetAll(); }

    static void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) eng::runtime().frame(dt);
    }
    // Steps until at least `seconds` of game time have passed.
    static void stepSeconds(double seconds) {
        double end = eng::Time::time() + seconds;
        while (eng::Time::time() + 1e-9 < end) eng::runtime().frame(kFrame);
    }
    // Steps until pred holds or `seconds` of game time pass; whether it held.
    template <class Pred>
    static bool stepUntil(Pred pred, double seconds) {
        const double end = eng::Time::time() + seconds;
        while (eng::Time::time() + 1e-9 < end) {
            if (pred()) return true;
            step();
        }
        return pred();
    }
};

}  // namespace cmtest
