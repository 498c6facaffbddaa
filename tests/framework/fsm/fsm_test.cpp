/*
 * Checks a state machine by letting its states' actions append to one list of strings and
 * comparing that list with the expected order of exit, enter and update. The fixture owns the list
 * and a helper that adds recording states, while refused calls are checked by counting captured
 * warnings. Later tests call back into the machine from its own actions, so they depend on the
 * nested call finishing before the outer one goes on. Time is passed to the machine directly, or
 * taken from the frame when the given value is negative.
 */
#include "framework/fsm/fsm.h"

#include <string>
#include <vector>

#include "support/runtime_fixture.h"

using VornUtils::FSM;

namespace {

class FSMTest : public cmtest::RuntimeTest {
protected:
    std::vector<std::string> calls;
    // The actions copy the name but hold a pointer to the fixture, so a machine built with this
    // helper must not run its actions after the fixture is gone.
    FSM::StatePtr add(FSM& fsm, const std::string& name) {
        return fsm.AddState(
            name, [this, name] { calls.push_back(name + ".enter"); }, [this, name] { calls.push_back(name + ".update"); },
            [this, name] { calls.push_back(name + ".exit"); });
    }
    // Both the level and the whole message must match, and counts add up over a test: a second
    // refused null gives 2, not 1.
    static int warnings(const std::string& text) {
        int n = 0;
        for (const auto& e : eng::log::captured())
            if (e.level == eng::log::Level::Warning && e.message == text) ++n;
        return n;
    }
};

TEST_F(FSMTest, FirstStateIsCurrentWithoutEnterAndChangesRunExitThenEnter) {
    FSM fsm;
    add(fsm, "idle");
    add(fsm, "run");
    EXPECT_TRUE(fsm.CompareState("idle"));
    EXPECT_TRUE(calls.empty());
    fsm.ChangeState("run");
    fsm.ResetState();
    // Resetting leaves and re-enters the current state, which gives the second pair. It also makes
    // "run" its own predecessor, as the next check shows.
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.exit", "run.enter", "run.exit", "run.enter"}));
    EXPECT_EQ(fsm.preState()->Name(), "run");
    EXPECT_TRUE(fsm.CompareState(fsm.GetState("run")));
}

TEST_F(FSMTest, WarningsForDuplicatesNullAndStatesNotInTheList) {
    FSM fsm;
    auto idle = add(fsm, "idle");
    fsm.AddState(idle);
    EXPECT_EQ(fsm.fsmList.size(), 1u);
    EXPECT_EQ(warnings("FSM:Had added idle"), 1);

    // Two different states of the same name are both kept; lookup finds the first.
    auto second = add(fsm, "idle");
    EXPECT_EQ(fsm.fsmList.size(), 2u);
    EXPECT_EQ(fsm.GetState("idle"), idle);

    fsm.ChangeState(FSM::StatePtr());
    EXPECT_EQ(warnings("FSM:STATE IS NULL"), 1);
    fsm.ChangeState("missing");
    EXPECT_EQ(warnings("FSM:STATE IS NULL"), 2);
    auto stranger = std::make_shared<FSM::State>("ghost");
    // The state is valid but was never added. It must be refused before the current state's exit
    // action runs, hence the empty call list at the end.
    fsm.ChangeState(stranger);
    EXPECT_EQ(warnings("FSM:STATE ghost NOT IN LIST"), 1);
    EXPECT_EQ(fsm.currentState(), idle);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FSMTest, DebugLogsEachChange) {
    FSM fsm(true);
    add(fsm, "idle");
    add(fsm, "run");
    fsm.ChangeState("run");
    EXPECT_TRUE(eng::log::contains("idle > run", eng::log::Level::Info));
    FSM quiet;
    add(quiet, "a");
    add(quiet, "b");
    // Drops what was logged so far, so the check below judges only the change made by the quiet
    // machine.
    eng::log::clearCaptured();
    quiet.ChangeState("b");
    EXPECT_FALSE(eng::log::contains("a > b", eng::log::Level::Info));
}

// One way of passing time to Tick: `updates` says whether the update action should run, `duration`
// what the machine should have counted afterwards.
struct TickCase {
    const char* name;
    float dt;
    bool paused;
    bool updates;
    float duration;
};

class FSMTick : public FSMTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FSMTick, UsesTheGivenTime) {
    const TickCase& c = GetParam();
    eng::Time::setTimeScale(0.5f);
    step(1, 0.1);  // frame game time 0.05
    FSM fsm;
    add(fsm, "idle");
    fsm.paused = c.paused;
    fsm.Tick(c.dt);
    // The first state becomes current without its enter action, so a non-empty list can only mean
    // that an update ran.
    EXPECT_EQ(!calls.empty(), c.updates) << c.name;
    EXPECT_NEAR(fsm.duration, c.duration, 1e-6) << c.name;
}

// Zero and paused both skip the update and leave the duration at 0. A negative time stands for the
// frame's own: 0.1 s at a time scale of 0.5 gives 0.05.
INSTANTIATE_TEST_SUITE_P(Cases, FSMTick,
                         ::testing::Values(TickCase{"zero", 0, false, false, 0},
                                           TickCase{"paused", 0.3f, true, false, 0},
                                           TickCase{"given", 0.3f, false, true, 0.3f},
                                           TickCase{"frame", -1, false, true, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FSMTest, TickWithoutStatesDoesNothing) {
    FSM fsm;
    fsm.Tick(1);
    EXPECT_EQ(fsm.duration, 0);
}

TEST_F(FSMTest, RemoveAllStateFromInsideAnUpdateAction) {
    FSM fsm;
    fsm.AddState("idle", nullptr, [&] {
        calls.push_back("idle.update");
        fsm.RemoveAllState();
        calls.push_back("after remove");
    }, [&] { calls.push_back("idle.exit"); });
    fsm.Tick(0.1f);
    // The exit action runs inside RemoveAllState, before it returns. The update action still uses
    // its captures after that, so the machine has to keep the removed state alive until the action
    // ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.update", "idle.exit", "after remove"}));
    EXPECT_FALSE(fsm.currentState());
    EXPECT_TRUE(fsm.fsmList.empty());
    fsm.Tick(0.1f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(FSMTest, ChangingStateFromInsideActionsIsSafe) {
    FSM fsm;
    // a's exit goes to c itself: the outer change to b gives way, and a exits once.
    fsm.AddState("a", nullptr, [&] { fsm.ChangeState("b"); }, [&] {
        calls.push_back("a.exit");
        fsm.ChangeState("c");
    });
    add(fsm, "b");
    add(fsm, "c");
    fsm.Tick(0.1f);
    // Tick runs a's update, which asks for b; a's exit then asks for c, and that inner change
    // completes first. A "b.enter" here would mean the outer change had carried on regardless.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.exit", "c.enter"}));
    EXPECT_TRUE(fsm.CompareState("c"));
    // An exit action that empties the machine: no enter follows, no second exit.
    calls.clear();
    FSM other;
    other.AddState("x", nullptr, nullptr, [&] {
        calls.push_back("x.exit");
        other.RemoveAllState();
    });
    add(other, "y");
    other.ChangeState("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"x.exit"}));
    EXPECT_FALSE(other.currentState());
}

TEST_F(FSMTest, AnEnterActionMayChangeStateAgain) {
    FSM fsm;
    add(fsm, "idle");
    // Without an exit action "jump" leaves no trace when it is left, so the expected list goes
    // straight from "jump.enter" to "fall.enter".
    fsm.AddState("jump", [&] {
        calls.push_back("jump.enter");
        fsm.ChangeState("fall");
    });
    add(fsm, "fall");
    fsm.ChangeState("jump");
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.exit", "jump.enter", "fall.enter"}));
    EXPECT_EQ(fsm.preState()->Name(), "jump");
}

TEST(FSMText, GetStringUpper) {
    // Only the first character may change; an empty text and a leading digit come back as they
    // were.
    EXPECT_EQ(FSM::GetStringUpper(""), "");
    EXPECT_EQ(FSM::GetStringUpper("run"), "Run");
    EXPECT_EQ(FSM::GetStringUpper("runFast"), "RunFast");
    EXPECT_EQ(FSM::GetStringUpper("9lives"), "9lives");
}

}  // namespace
