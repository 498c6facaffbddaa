/*
 * Runs an Animator through real frames and checks when its states change and what their behaviours
 * are told. Each test starts with a new Animator, adds states, then adds transitions and
 * behaviours that refer to those states by name, and steps the runtime. Recorder turns the
 * callbacks into strings in the fixture's log, so their order and number can be compared as one
 * list.
 */
#include "engine/scene/animator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using eng::Animator;
using eng::AnimatorStateInfo;

namespace {

// Records what its state is told.
struct Recorder : eng::StateMachineBehaviour {
    std::vector<std::string>* log = nullptr;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { log->push_back(s.name + ".enter"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { log->push_back(s.name + ".update"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { log->push_back(s.name + ".exit"); }
};

struct Thrower : eng::StateMachineBehaviour {
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { throw std::runtime_error("bad behaviour"); }
};

class AnimatorTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        animator = eng::GameObject::create("Body")->addComponent<Animator>();
    }
    // The state must exist already: addBehaviour returns null for an unknown name, and the result
    // is used at once.
    void record(const std::string& state) { animator->addBehaviour<Recorder>(state)->log = &log; }
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, EnterUpdateExitOrderAndNormalisedTime) {
    animator->addState("a", 0.5f, false);
    animator->addState("b", 1, true);
    animator->addTransition("a", "b");
    record("a");
    record("b");
    constexpr double kStep = 0.125;  // sums exactly
    step(1, kStep);  // enters a, then its first update
    step(2, kStep);
    EXPECT_TRUE(animator->isInState("a"));
    // Three steps of 0.125 s make 0.375 s, and 0.375 / 0.5 = 0.75. All of these are exact in
    // binary, so plain equality works.
    EXPECT_EQ(animator->currentState().normalizedTime, 0.75f);
    step(1, kStep);  // reaches the end: exit a, enter b, no update of b this frame
    EXPECT_TRUE(animator->isInState("b"));
    EXPECT_EQ(animator->currentState().normalizedTime, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update", "a.update", "a.update", "a.exit", "b.enter"}));
    step(12, kStep);  // a looping state counts on past 1
    EXPECT_EQ(animator->currentState().normalizedTime, 1.5f);
    EXPECT_TRUE(animator->isInState("b"));
}

TEST_F(AnimatorTest, TriggersFireTheFirstMatchingTransitionAndArePlainFlags) {
    animator->addState("idle", 1, true);
    animator->addState("walk", 1, true);
    animator->addState("run", 1, true);
    animator->addTransition("idle", "walk", "go");
    animator->addTransition("idle", "run", "fast");
    step();
    animator->setTrigger("fast");
    // Set in the opposite order to the transitions, so the result shows that the order of adding
    // decides, not the order of setting.
    animator->setTrigger("go");
    step();
    EXPECT_TRUE(animator->isInState("walk"));  // added first
    EXPECT_FALSE(animator->getTrigger("go"));
    EXPECT_TRUE(animator->getTrigger("fast"));  // unused triggers stay set
    animator->setFloat("speed", 2.5f);
    EXPECT_EQ(animator->getFloat("speed"), 2.5f);
    EXPECT_EQ(animator->getFloat("never"), 0);
    // Back in idle, "go" is spent but "fast" is still set, so idle to run is the one transition
    // that can fire.
    EXPECT_TRUE(animator->play("idle"));
    step();
    EXPECT_TRUE(animator->isInState("run"));  // the waiting trigger fires now
}

TEST_F(AnimatorTest, BadDefinitionsAreRefusedWithErrors) {
    EXPECT_TRUE(animator->addState("a", 0, false));  // length replaced by 1
    EXPECT_FALSE(animator->addState("a", 1, false));
    EXPECT_FALSE(animator->addTransition("a", "missing"));
    EXPECT_EQ(animator->addBehaviour<Recorder>("missing"), nullptr);
    EXPECT_FALSE(animator->play("missing"));
    // One error each for the zero length, the repeated name, and the unknown transition target,
    // behaviour state and play target.
    EXPECT_EQ(eng::log::errorCount(), 5);
    // Thirty default frames make half a second, so 0.5 confirms the replaced length of 1.
    step(30);
    EXPECT_NEAR(animator->currentState().normalizedTime, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, AThrowingBehaviourIsLoggedAndTheOthersStillRun) {
    animator->addState("a", 1, true);
    animator->addBehaviour<Thrower>("a");
    record("a");
    step(3);
    // Thrower fails in each of the three frames, yet the recorder loses none of its updates.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.update"), 3);
    EXPECT_TRUE(eng::log::contains("bad behaviour", eng::log::Level::Error));
}

}  // namespace
