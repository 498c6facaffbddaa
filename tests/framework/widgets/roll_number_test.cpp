// The rolling counter, stepped through the runtime at the headless frame rate.
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/ui/ui_fixture.h"
#include "framework/widgets/ui_roll_number.h"

using VornUtils::UIRollNumber;
using VT = VornUtils::StringTool::VALUE_TYPE;

namespace {

// The tests drive one counter at a time through these members. make() replaces label and roll, so
// a test that loops over cases destroys the old label's object before the next call.
class RollNumber : public cmtest::UiTest {
protected:
    // A counter on a label, created showing 0; its creation roll has landed.
    UIRollNumber* make(float lerp = 0.1f, float wait = 0) {
        label = eng::ui::make::label(root(), "Counter", "", 40);
        // The component starts its creation roll as it is added, before the step size and wait
        // below are set.
        roll = label->gameObject()->addComponent<UIRollNumber>();
        roll->lerpValue = lerp;
        roll->runWaitTimer = wait;
        roll->scrollEndEvent.push_back([this] { ++ends; });
        step();
        // The creation roll raises the end event too. Clearing the count here means a later 1
        // stands for the test's own roll.
        ends = 0;
        return roll;
    }
    // Frames until the roll lands (or `limit`).
    int framesToLand(int limit, double dt = cmtest::kFrame) {
        // The check follows the step, so landing on the very next frame gives 1. Running out of
        // frames gives -1, which callers catch by expecting more than 0.
        for (int f = 1; f <= limit; ++f) {
            step(1, dt);
            if (!roll->isScrolling) return f;
        }
        return -1;
    }
    eng::ui::Label* label = nullptr;
    UIRollNumber* roll = nullptr;
    int ends = 0;
};

TEST_F(RollNumber, CreationShowsTheValueAndLandsOnTheNextFrame) {
    label = eng::ui::make::label(root(), "Counter", "old", 40);
    roll = label->gameObject()->addComponent<UIRollNumber>();
    roll->scrollEndEvent.push_back([this] { ++ends; });
    EXPECT_EQ(label->text(), "0");
    EXPECT_TRUE(roll->isScrolling);
    step(3);
    EXPECT_EQ(ends, 1);
}

struct RollCase {
    float target;
    int landingFrame;  // first frame with 0.9^n of the distance left <= 0.001
};

TEST_F(RollNumber, EachFrameCoversATenthAndTheRollEndsExactlyOnTheTarget) {
    // For 10 the distance left after n frames is 10 * 0.9^n. It is still above 0.001 at n = 87 and
    // below it at n = 88.
    const RollCase cases[] = {{10, 88}, {19, 94}, {100, 110}};
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.target);
        make();
        roll->targetValue(c.target);
        step();
        EXPECT_NEAR(roll->value, c.target * 0.1f, 1e-4f);
        // The 1 added is the frame already stepped above, so for target 10 the helper itself must
        // return 87.
        EXPECT_EQ(framesToLand(500) + 1, c.landingFrame);
        // Exact equality is meant: covering a tenth of the rest each frame only nears the target,
        // so the last frame has to set it.
        EXPECT_EQ(roll->value, c.target);
        EXPECT_EQ(label->text(), std::to_string(static_cast<int>(c.target)));
        EXPECT_EQ(ends, 1);
        // Further frames after landing must not raise the end event again.
        step(10);
        EXPECT_EQ(ends, 1);
        eng::destroyImmediate(label->gameObject());
    }
}

TEST_F(RollNumber, LargeSinglePrecisionTargetsStillLand) {
    // Steps near these round back to the same float well before 0.001.
    const float targets[] = {10000.0f, 12345.678f, 500000.0f, 16777216.0f, -250000.0f};
    for (float target : targets) {
        SCOPED_TRACE(target);
        make();
        roll->targetValue(target);
        EXPECT_GT(framesToLand(1000), 0);
        EXPECT_EQ(roll->value, target);
        EXPECT_EQ(ends, 1);
        eng::destroyImmediate(label->gameObject());
    }
}

TEST_F(RollNumber, AHalfSecondFrameLandsInOneStep) {
    make();
    roll->targetValue(100);
    // The limit of 5 tells a late landing (2 to 5) from none at all (-1).
    EXPECT_EQ(framesToLand(5, 0.5), 1);
    EXPECT_EQ(roll->value, 100.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollNumber, PausedTimeHoldsTheRoll) {
    make();
    roll->targetValue(100);
    // The scale outlives this block of frames, so it is put back to 1 below before the roll can
    // finish.
    eng::Time::setTimeScale(0);
    step(30);
    EXPECT_TRUE(roll->isScrolling);
    EXPECT_EQ(roll->value, 0.0f);
    eng::Time::setTimeScale(1);
    EXPECT_GT(framesToLand(200), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollNumber, UnusableStepOrTargetSetsTheValueAtOnce) {
    struct Case {
        float lerp, target;
    };
    // A step of 0 never moves, a negative one moves away, and no finite number of steps reaches
    // infinity or NaN.
    const Case cases[] = {{0, 50}, {-0.5f, 50}, {0.1f, INFINITY}, {0.1f, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lerp);
        // Cleared for each case, so a warning from the case before cannot satisfy the check below.
        eng::log::clearCaptured();
        make(c.lerp);
        roll->targetValue(c.target);
        EXPECT_EQ(framesToLand(2), 1);
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(c.target)) {
            EXPECT_TRUE(std::isnan(roll->value));
        } else {
            EXPECT_EQ(roll->value, c.target);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(eng::log::contains("cannot roll", eng::log::Level::Warning));
        eng::destroyImmediate(label->gameObject());
    }
}

TEST_F(RollNumber, TextForms) {
    struct Case {
        float value;
        VT type;
        const char* format;
        bool plus;
        const char* shown;
    };
    // The plus form covers zero as well as positive values, while a negative value keeps only its
    // own sign. Every placeholder in a template is filled, and 65 seconds read as 1 minute 5.
    const Case cases[] = {
        {5, VT::INTEGER, "{{0}}", true, "+ $5"},
        {0, VT::INTEGER, "{{0}}", true, "+ $0"},
        {-5, VT::INTEGER, "{{0}}", true, "-5"},
        {1234, VT::THOUSAND_SEPARATOR, "x{{0}}", false, "x1,234"},
        {0.5f, VT::PERCENTAGE, "{{0}} off", false, "50% off"},
        {2.5f, VT::FIXED_2, "{{0}}/{{0}}", false, "2.50/2.50"},
        {7, VT::INTEGER, "Coins", false, "7"},  // no placeholder: the template is not used
        {65, VT::TIMER, "{{0}}", false, "01:05"},
        {42, VT::CUSTOMER, "{{0}}", true, "kept"},  // custom text is left alone
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The marker text shows which cases write to the label: only the custom type may leave it
        // standing.
        label->setText("kept");
        roll->valueType = c.type;
        roll->formatTemplate = c.format;
        roll->showPlusSymbol = c.plus;
        roll->ForceSetValue(c.value);
        EXPECT_EQ(label->text(), c.shown);
    }
}

TEST_F(RollNumber, ForceSetValueShowsAtOnceAndEndsOnTheNextFrame) {
    make();
    roll->targetValue(100);
    step(5);
    // After five frames the roll stands near 41 on its way to 100. The forced 40 must replace that
    // target too, or the next frame would move the value on.
    roll->ForceSetValue(40);
    EXPECT_EQ(roll->value, 40.0f);
    EXPECT_EQ(label->text(), "40");
    EXPECT_EQ(ends, 0);
    step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(roll->isScrolling);
    EXPECT_EQ(roll->value, 40.0f);
}

TEST_F(RollNumber, DelayedStartRollsOnceAfterTheWait) {
    make(0.1f, 1.0f);
    roll->targetValue(50);
    stepSeconds(0.5);
    roll->targetValue(100);  // within the wait: the pending start stands
    EXPECT_TRUE(roll->isDelayWait);
    // 0.95 s have passed, just short of the 1 s wait. The next 0.1 s crosses it; had the second
    // target restarted the wait, the roll would not begin before 1.5 s.
    stepSeconds(0.45);
    EXPECT_EQ(roll->value, 0.0f);
    EXPECT_FALSE(roll->isScrolling);
    stepSeconds(0.1);
    EXPECT_TRUE(roll->isScrolling);
    EXPECT_GT(framesToLand(200), 0);
    EXPECT_EQ(roll->value, 100.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollNumber, StopJumpsToTheTargetAndCancelsThePendingStart) {
    make(0.1f, 1.0f);
    roll->targetValue(30);
    stepSeconds(0.5);
    roll->Stop();
    EXPECT_EQ(roll->value, 30.0f);
    EXPECT_EQ(label->text(), "30");
    EXPECT_FALSE(roll->isDelayWait);
    // Half a second of the wait was left, so two seconds would expose a start that was not
    // cancelled.
    stepSeconds(2);
    EXPECT_FALSE(roll->isScrolling);
    EXPECT_EQ(ends, 0);  // Stop raises nothing
}

TEST_F(RollNumber, AHiddenCounterWaitsAndRollsOnceShown) {
    make(0.1f, 0.5f);
    roll->targetValue(20);
    label->gameObject()->setActive(false);
    // This is four times the wait, yet the value must not move while the object is inactive.
    stepSeconds(2);
    EXPECT_EQ(roll->value, 0.0f);
    label->gameObject()->setActive(true);
    // 0.6 s is longer than the whole wait, so the check holds even if the wait begins afresh on
    // showing.
    stepSeconds(0.6);
    EXPECT_TRUE(roll->isScrolling);
    EXPECT_GT(framesToLand(200), 0);
    EXPECT_EQ(ends, 1);
}

}  // namespace
