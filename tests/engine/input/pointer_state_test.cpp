// The unified pointer, touches, keys and the accelerometer, fed through the
// injectable sources and read frame by frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/input.h"
#include "support/runtime_fixture.h"

using namespace eng;
using namespace eng::input;

class PointerStateTest : public cmtest::RuntimeTest {};

TEST_F(PointerStateTest, PressHoldAndReleaseReadOneFrameEach) {
    // Injection only queues the event, and step() has to run before its effect can be read; down
    // and up are one-frame edges, while held spans the frames between them.
    injectPointerDown({100, 200});
    EXPECT_FALSE(pointer().held) << "applied at the start of the next frame";
    step();
    EXPECT_TRUE(pointer().down);
    EXPECT_TRUE(pointer().held);
    EXPECT_EQ(pointer().position, Vec2(100, 200));
    EXPECT_EQ(pointer().pressPosition, Vec2(100, 200));
    step();
    EXPECT_FALSE(pointer().down);
    EXPECT_TRUE(pointer().held);
    injectPointerUp({110, 200});
    step();
    EXPECT_TRUE(pointer().up);
    EXPECT_FALSE(pointer().held);
    EXPECT_EQ(pointer().position, Vec2(110, 200));
    step();
    EXPECT_FALSE(pointer().up);
}

TEST_F(PointerStateTest, ATapWithinOneFrameStillShowsDownThenUp) {
    injectPointerDown({50, 50});
    // Both edges are queued before one step. The press takes the first frame and the release is
    // held back to the second; applied together, they would leave held false and a reader polling
    // once per frame could miss the tap.
    injectPointerUp({50, 50});
    step();
    EXPECT_TRUE(pointer().down);
    EXPECT_TRUE(pointer().held);
    EXPECT_FALSE(pointer().up);
    step();
    EXPECT_TRUE(pointer().up);
    EXPECT_FALSE(pointer().held);
}

TEST_F(PointerStateTest, HorizontalAxisIsMovementTimesATenth) {
    injectPointerDown({100, 100});
    step();
    EXPECT_EQ(axisMouseX(), 0.0f) << "a press does not count as movement";
    injectPointerMove({130, 90});
    // Moves within a frame add up: x goes 100 to 130 to 150, a delta of 50 and an axis of 5; y
    // goes 100 to 90 to 95, a delta of -5 and an axis of -0.5.
    injectPointerMove({150, 95});
    step();
    EXPECT_FLOAT_EQ(pointer().delta.x, 50);
    EXPECT_FLOAT_EQ(axisMouseX(), 5.0f);
    EXPECT_FLOAT_EQ(getAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(axisMouseY(), -0.5f);
    step();
    EXPECT_EQ(axisMouseX(), 0.0f) << "no movement this frame";
    EXPECT_EQ(getAxis("Not an axis"), 0.0f);
}

TEST_F(PointerStateTest, MouseHoverMovesThePointerWithoutPressing) {
    injectMouseMove({10, 10});
    step();
    injectMouseMove({30, 10});
    step();
    EXPECT_EQ(pointer().pointerId, kMousePointerId);
    EXPECT_FALSE(pointer().held);
    EXPECT_FLOAT_EQ(pointer().delta.x, 20);
    EXPECT_EQ(touchCount(), 0) << "a mouse is not a touch";
    injectMouseButton(true, {30, 10});
    step();
    EXPECT_TRUE(pointer().down);
    EXPECT_FALSE(pointer().isTouch);
}

TEST_F(PointerStateTest, TouchesReportPhasesAndMultiTouchSwitch) {
    injectFinger(TouchPhase::Began, 0, {10, 10});
    injectFinger(TouchPhase::Began, 1, {200, 10});
    step();
    ASSERT_EQ(touchCount(), 2);
    EXPECT_EQ(touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(pointer().pointerId, 0) << "the first finger is the primary pointer";
    injectFinger(TouchPhase::Moved, 1, {220, 10});
    step();
    EXPECT_EQ(touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(touch(1).deltaPosition, Vec2(20, 0));
    EXPECT_EQ(pointer().delta, Vec2(0, 0)) << "another finger does not move the primary pointer";
    injectFinger(TouchPhase::Ended, 1, {220, 10});
    step();
    // An ended finger stays listed for the one frame that reports Ended, so a reader can see the
    // phase; the step after that drops the count to 1.
    ASSERT_EQ(touchCount(), 2);
    EXPECT_EQ(touch(1).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(touchCount(), 1);

    setMultiTouchEnabled(false);
    injectFinger(TouchPhase::Began, 2, {300, 300});
    step();
    EXPECT_EQ(touchCount(), 1) << "with multi-touch off a second finger is ignored";
    injectFinger(TouchPhase::Ended, 2, {300, 300});
    injectFinger(TouchPhase::Ended, 0, {10, 10});
    step();
    EXPECT_TRUE(pointer().up);
    // This extra step takes the ended finger 0 off the list, so that the count of 1 below can only
    // be finger 2.
    step();
    injectFinger(TouchPhase::Began, 2, {5, 5});
    step();
    EXPECT_EQ(touchCount(), 1) << "once alone, a finger counts again";
}

TEST_F(PointerStateTest, ArrowKeysAreHeldAndDownForOneFrame) {
    injectKey(Key::Left, true);
    step();
    EXPECT_TRUE(keyDown(Key::Left));
    EXPECT_TRUE(keyHeld(Key::Left));
    EXPECT_FLOAT_EQ(getAxis("Horizontal"), -1);
    step();
    EXPECT_FALSE(keyDown(Key::Left));
    EXPECT_TRUE(keyHeld(Key::Left));
    injectKey(Key::Left, false);
    injectKey(Key::Left, true);  // a second change waits a frame
    step();
    EXPECT_TRUE(keyUp(Key::Left));
    EXPECT_FALSE(keyHeld(Key::Left));
    // The press held back from the previous frame lands now, so a quick release and press shows
    // up, then down, on separate frames.
    step();
    EXPECT_TRUE(keyDown(Key::Left));
}

TEST_F(PointerStateTest, ReleaseAllLetsGoOfEverythingHeld) {
    injectPointerDown({1, 1});
    injectKey(Key::Up, true);
    step();
    releaseAll();
    step();
    EXPECT_TRUE(pointer().up);
    EXPECT_FALSE(pointer().held);
    EXPECT_TRUE(keyUp(Key::Up));
}

TEST_F(PointerStateTest, AccelerometerIsDrivenByCode) {
    setAcceleration({0.2f, -1, 0});
    EXPECT_EQ(acceleration(), Vec3(0.2f, -1, 0));
}

// CUBEMERGE_ACCELERATION stands in for a device's accelerometer when input starts.
TEST_F(PointerStateTest, TheAccelerationVariableIsTakenOnlyWhenWellFormedAndQuotedShort) {
    struct Case {
        std::string value;
        bool taken;
        // Read just when taken is true; a rejected value is expected to leave the default (0, 0,
        // -1).
        Vec3 expected;
    };
    // 1e300 is finite as a double but not as a float, and 101 fits a float yet is still refused,
    // so the components are also bounded in size.
    const Case cases[] = {
        {"0.5,-1,0.25", true, {0.5f, -1, 0.25f}},
        {"+1,2,3", true, {1, 2, 3}},
        {"1,2", false, {}},
        {"1,2,3,4", false, {}},
        {"1,2,3x", false, {}},
        {"nan,0,0", false, {}},
        {"1e300,0,0", false, {}},
        {"101,0,0", false, {}},
        {std::string(100000, '7'), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 20));
        eng::resetAll();
        // Warnings of the previous row have to go, or the check that an accepted value logs none
        // would see them.
        eng::log::clearCaptured();
        ::setenv("CUBEMERGE_ACCELERATION", c.value.c_str(), 1);
        // The variable is read in this call, so it is set just before and unset just after, which
        // keeps it from later tests.
        install();
        ::unsetenv("CUBEMERGE_ACCELERATION");
        EXPECT_EQ(acceleration(), c.taken ? c.expected : Vec3(0, 0, -1));
        EXPECT_EQ(eng::log::contains("CUBEMERGE_ACCELERATION=", eng::log::Level::Warning), !c.taken);
        // The bound matters for the 100000-digit row, whose warning may quote only a short piece
        // of the value.
        for (const auto& e : eng::log::captured()) EXPECT_LE(e.message.size(), 160u) << e.message.substr(0, 200);
    }
}

TEST_F(PointerStateTest, StrayReleaseAndMovesWithoutPressAreHarmless) {
    injectPointerUp({5, 5});
    // Pointer 3 was never pressed, so its move has no press to continue.
    injectPointerMove({6, 6}, 3);
    step();
    EXPECT_FALSE(pointer().up);
    EXPECT_FALSE(pointer().held);
}
