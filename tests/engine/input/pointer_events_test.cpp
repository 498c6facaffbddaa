// Pointer events delivered to the object under the pointer: enter on press,
// exit on release, with a fake picker (screen rectangles → objects).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;
using namespace eng::input;

namespace {

// Engine code calls the recorders, so they reach the running test's log through this pointer. It
// is dereferenced without a check, so events may be delivered only between SetUp, which sets it,
// and TearDown, which clears it.
std::vector<std::string>* g_log = nullptr;

// Turns each callback it overrides into "Object.event", so comparing one list checks the receiver
// and the order across both objects at once.
struct Recorder : Component {
    void note(const char* what, const PointerEvent& e) {
        g_log->push_back(gameObject()->name() + "." + what);
        lastPosition = e.position;
    }
    void onPointerEnter(PointerEvent& e) override { note("enter", e); }
    void onPointerExit(PointerEvent& e) override { note("exit", e); }
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
    void onBeginDrag(PointerEvent& e) override { note("begindrag", e); }
    void onDrag(PointerEvent& e) override { note("drag", e); }
    void onEndDrag(PointerEvent& e) override { note("enddrag", e); }
    void onDrop(PointerEvent& e) override { note("drop", e); }
    Vec2 lastPosition;
};

// Breaks only on down; enter, up and the rest keep their default handling.
struct Thrower : Component {
    void onPointerDown(PointerEvent&) override { throw std::runtime_error("handler broke"); }
};

}  // namespace

class PointerEventsTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_log = &log_;
        left_ = GameObject::create("Left");
        left_->addComponent<Recorder>();
        right_ = GameObject::create("Right");
        right_->addComponent<Recorder>();
        // Left half of the screen is one object, the right half the other, above y 100.
        setPicker([this](Vec2 p) -> GameObject* {
            // Both edges belong to the upper side: y 100 still hits an object and x 270 is already
            // Right. So (100, 300) gives Left, (400, 300) gives Right and (100, 50) gives nothing.
            if (p.y < 100) return nullptr;
            return p.x < 270 ? left_.get() : right_.get();
        });
    }
    void TearDown() override {
        // log_ dies with the fixture, so the global must not keep pointing at it.
        g_log = nullptr;
        RuntimeTest::TearDown();
    }
    // Empties the log as it returns it, so an expectation covers just the events since the last
    // call. Tests call it bare to throw away the press events they don't care about.
    std::vector<std::string> take() {
        auto out = log_;
        log_.clear();
        return out;
    }
    std::vector<std::string> log_;
    Ref<GameObject> left_, right_;
};

using Events = std::vector<std::string>;

TEST_F(PointerEventsTest, PressEntersAndReleaseExits) {
    injectPointerDown({100, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.enter", "Left.down"}));
    step(3);
    EXPECT_TRUE(take().empty()) << "holding still sends nothing";
    // The release is 2 pixels across and 1 up from the press. That is too little for a drag, so a
    // click still follows.
    injectPointerUp({102, 301});
    step();
    EXPECT_EQ(take(), (Events{"Left.up", "Left.click", "Left.exit"}));
}

TEST_F(PointerEventsTest, LiftingAfterSlidingOffStillExitsTheObjectPressed) {
    injectPointerDown({100, 300});
    step();
    take();
    injectPointerMove({400, 300});  // now over the right object
    step();
    // Starting a drag also delivers its first drag event in the same step.
    EXPECT_EQ(take(), (Events{"Left.begindrag", "Left.drag"})) << "no enter or exit while the finger is down";
    injectPointerUp({400, 300});
    step();
    // Drop goes to the object under the pointer at release, while the other three go to the object
    // pressed. There is no click, because the press had become a drag.
    EXPECT_EQ(take(), (Events{"Left.up", "Right.drop", "Left.enddrag", "Left.exit"}));
}

TEST_F(PointerEventsTest, SmallMovesAreNotADrag) {
    setDragThreshold(10);
    injectPointerDown({100, 300});
    step();
    take();
    // The offset from the press is (5, 3), about 5.8 pixels and under the threshold of 10.
    injectPointerMove({105, 303});
    step();
    EXPECT_TRUE(take().empty());
    // This is 12 pixels from the press but only about 7.6 from the previous point. A drag starts,
    // so the distance counts from the press and not from the last move.
    injectPointerMove({112, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.begindrag", "Left.drag"}));
}

TEST_F(PointerEventsTest, MouseActsLikeAFinger) {
    injectMouseMove({100, 300});  // hovering enters nothing
    step();
    EXPECT_TRUE(take().empty());
    injectMouseButton(true, {100, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.enter", "Left.down"}));
    injectMouseButton(false, {100, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.up", "Left.click", "Left.exit"}));
}

TEST_F(PointerEventsTest, PressOverNothingSendsNothing) {
    // At y 50 the picker returns null, and the press keeps that result until it ends: moving onto
    // Left and lifting there doesn't adopt Left as a target.
    injectPointerDown({100, 50});
    step();
    injectPointerMove({100, 300});
    step();
    injectPointerUp({100, 300});
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerEventsTest, BlockerClaimsThePointFirst) {
    // The picker would give Left at (20, 300), so silence there comes from the blocker alone. The
    // press at x 60 then shows that a blocked press leaves nothing behind for the next one.
    setBlocker([](Vec2 p, int) { return p.x < 50; });
    injectPointerDown({20, 300});
    step();
    injectPointerUp({20, 300});
    step();
    EXPECT_TRUE(take().empty());
    injectPointerDown({60, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.enter", "Left.down"}));
}

TEST_F(PointerEventsTest, ObjectDestroyedWhilePressedIsSkippedSafely) {
    injectPointerDown({100, 300});
    step();
    take();
    destroy(left_.get());
    // Lets the destruction finish before the finger lifts, so the release meets a target that is
    // already gone.
    step();
    injectPointerUp({100, 300});
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(pressedObject(0), nullptr);
}

TEST_F(PointerEventsTest, DisabledComponentsHearNothing) {
    // The picker still returns Left here; it is the component that gets passed over, not the
    // object.
    left_->getComponent<Recorder>()->setEnabled(false);
    injectPointerDown({100, 300});
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerEventsTest, AThrowingHandlerIsLoggedAndOthersStillRun) {
    left_->addComponent<Thrower>();
    injectPointerDown({100, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.enter", "Left.down"}));
    // The exception doesn't escape step(); its text ends up in the log as an error.
    EXPECT_TRUE(log::contains("handler broke", log::Level::Error));
}

TEST_F(PointerEventsTest, EachFingerHasItsOwnPress) {
    // Both presses land in one step, and each sends its enter and down together before the next
    // finger is handled.
    injectFinger(TouchPhase::Began, 0, {100, 300});
    injectFinger(TouchPhase::Began, 1, {400, 300});
    step();
    EXPECT_EQ(take(), (Events{"Left.enter", "Left.down", "Right.enter", "Right.down"}));
    injectFinger(TouchPhase::Ended, 1, {400, 300});
    step();
    EXPECT_EQ(take(), (Events{"Right.up", "Right.click", "Right.exit"}));
    // Lifting finger 1 must leave finger 0's press on Left untouched.
    EXPECT_EQ(pressedObject(0), left_.get());
}
