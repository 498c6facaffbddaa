/*
 * Steps an Animator frame by frame to check its transitions and the three behaviours that hook
 * into its states: FSMClearSignals, FSMMessagePass and FSMRandomValue. States, transitions and
 * behaviours are set up first, because the first step() enters the first state added. Triggers set
 * between steps take effect in the next one. Message tests read g_heard, which the Listener
 * components fill and SetUp() empties.
 */
#include <string>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/message.h"
#include "framework/fsm/fsm_clear_signals.h"
#include "framework/fsm/fsm_message_pass.h"
#include "framework/fsm/fsm_random_value.h"
#include "support/runtime_fixture.h"

using eng::Animator;
using namespace VornUtils;

namespace {

// Both listeners write here without saying which one heard the message, so a message that also
// reached the body would appear twice.
std::vector<std::string> g_heard;

struct Listener : eng::Component, eng::MessageReceiver {
    void onCreate() override {
        for (const char* m : {"OnAttackEnter", "OnAttackUpdate", "OnAttackExit"}) {
            std::string name = m;
            onMessage(name, [name] { g_heard.push_back(name); });
        }
    }
};

class AnimatorBehavioursTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_heard.clear();
        parent = eng::GameObject::create("Character");
        parent->addComponent<Listener>();
        body = eng::GameObject::create("Body");
        body->transform()->setParent(parent->transform(), false);
        body->addComponent<Listener>();  // must not hear what goes to the parent
        animator = body->addComponent<Animator>();
    }
    eng::GameObject* parent = nullptr;
    eng::GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorBehavioursTest, AnimatorFollowsTriggersAndStateEnds) {
    animator->addState("idle", 1, true);
    animator->addState("attack", 0.5f, false);
    animator->addTransition("idle", "attack", "hit");
    // A transition without a trigger is taken when the state ends, here after 0.5 seconds.
    animator->addTransition("attack", "idle");
    step();
    EXPECT_TRUE(animator->isInState("idle"));
    // 70 frames at 60 per second are about 1.17 seconds, longer than the one-second state.
    // normalizedTime goes past 1 instead of wrapping.
    step(70);
    EXPECT_TRUE(animator->isInState("idle"));  // looping, no end transition
    EXPECT_GT(animator->currentState().normalizedTime, 1);
    animator->setTrigger("hit");
    step();
    EXPECT_TRUE(animator->isInState("attack"));
    EXPECT_FALSE(animator->getTrigger("hit"));  // consumed
    stepSeconds(0.55);
    EXPECT_TRUE(animator->isInState("idle"));
}

TEST_F(AnimatorBehavioursTest, ClearSignalsResetsTriggersOnEnterAndExit) {
    animator->addState("idle", 1, true);
    animator->addState("attack", 1, true);
    animator->addTransition("idle", "attack", "hit");
    animator->addTransition("attack", "idle", "done");
    auto* clear = animator->addBehaviour<FSMClearSignals>("attack");
    // The transition consumes "hit" by itself. No transition uses "queued" or "late", so only the
    // behaviour can clear those two.
    clear->ClearEnter = {"hit", "queued"};
    clear->ClearExit = {"done", "late"};
    step();
    // Set before the step that enters "attack", so it is still waiting when the enter list is
    // applied.
    animator->setTrigger("queued");
    animator->setTrigger("hit");
    step();
    ASSERT_TRUE(animator->isInState("attack"));
    EXPECT_FALSE(animator->getTrigger("queued"));
    animator->setTrigger("late");
    animator->setTrigger("done");
    step();
    ASSERT_TRUE(animator->isInState("idle"));
    EXPECT_FALSE(animator->getTrigger("late"));
    animator->setTrigger("other");
    EXPECT_TRUE(animator->getTrigger("other"));  // names not listed are left alone
}

TEST_F(AnimatorBehavioursTest, MessagePassReachesTheParent) {
    animator->addState("idle", 1, true);
    animator->addState("attack", 1, true);
    animator->addTransition("idle", "attack", "hit");
    animator->addTransition("attack", "idle", "done");
    auto* pass = animator->addBehaviour<FSMMessagePass>("attack");
    // The state name becomes part of the message with its first letter raised: "attack" gives
    // "OnAttackEnter". The enter message is sent without being switched on here, while update and
    // exit are turned on below.
    pass->StateName = "attack";
    pass->update = true;
    pass->exit = true;
    auto* silent = animator->addBehaviour<FSMMessagePass>("idle");  // no StateName: nothing sent
    (void)silent;
    step();
    animator->setTrigger("hit");
    // The first of the three steps enters the state and the other two each send an update. The
    // step that takes "done" sends the exit without another update, which makes four messages in
    // all.
    step(3);
    animator->setTrigger("done");
    step();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"OnAttackEnter", "OnAttackUpdate", "OnAttackUpdate", "OnAttackExit"}));
}

TEST_F(AnimatorBehavioursTest, RandomValueOnEnteringANonLoopingState) {
    animator->addState("idle", 1, true);
    animator->addState("pose", 5, false);
    animator->addTransition("idle", "pose", "go");
    animator->addTransition("pose", "idle", "back");
    auto* random = animator->addBehaviour<FSMRandomValue>("pose");
    random->floatKey = "blend";
    random->minValue = 2;
    random->maxValue = 3;
    step();
    // Only "idle" has been entered so far, so the float has not been written and reads 0.
    EXPECT_EQ(animator->getFloat("blend"), 0);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        animator->setTrigger("go");
        step();
        float v = animator->getFloat("blend");
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 3);
        // Ten frames are about 0.17 seconds, well inside the five-second state, so the pose has
        // not ended and the value must hold.
        step(10);
        EXPECT_EQ(animator->getFloat("blend"), v);  // not again while the state runs
        seen.push_back(v);
        animator->setTrigger("back");
        step();
    }
    EXPECT_NE(seen.front(), seen.back());
}

TEST_F(AnimatorBehavioursTest, RandomValueNearEachRepetitionOfALoopingState) {
    animator->addState("spin", 1, true);
    auto* random = animator->addBehaviour<FSMRandomValue>("spin");
    random->floatKey = "speed";
    random->minValue = 10;
    random->maxValue = 20;
    step();
    EXPECT_EQ(animator->getFloat("speed"), 0);  // not on entering a looping state
    // Track on which frames the value changes over three repetitions.
    std::vector<int> changedAt;
    float last = 0;
    // 200 steps and the one before them make 201 frames, or 3.35 seconds, which covers the
    // boundaries at 1, 2 and 3 seconds.
    for (int f = 1; f <= 200; ++f) {
        step();
        float v = animator->getFloat("speed");
        if (v != last) changedAt.push_back(f);
        last = v;
    }
    ASSERT_FALSE(changedAt.empty());
    for (int f : changedAt) {
        float t = static_cast<float>(f + 1) / 60.0f;  // the first step entered and ran one frame
        // The state lasts one second, so the fraction is the time since the latest repetition
        // began. For f = 59, t is 60 / 60 = 1 and the fraction is 0.
        float frac = t - static_cast<int>(t);
        EXPECT_GE(t, 0.99f) << f;
        // Allows a redraw up to seven frames after a boundary, as 7 / 60 is about 0.117. A change
        // in the middle of a repetition fails.
        EXPECT_LE(frac, 0.12f) << f;
    }
    // Redrawn near the start of the second and the third repetition.
    bool second = false, third = false;
    for (int f : changedAt) {
        // Frame 59 is the 1.0 second mark and frame 119 the 2.0 second mark. Without these flags,
        // a single redraw would satisfy the loop above.
        second = second || (f >= 59 && f <= 67);
        third = third || (f >= 119 && f <= 127);
    }
    EXPECT_TRUE(second);
    EXPECT_TRUE(third);
    EXPECT_GE(last, 10);
    EXPECT_LE(last, 20);
}

}  // namespace
