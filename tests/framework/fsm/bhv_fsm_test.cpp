/*
 * Checks that BhvFSM tells the components on its object about state changes through messages named
 * after the state, such as OnRunEnter. A change sends the exit of the old state and then the enter
 * of the new one, and frames send updates in between. Handler components append what they hear to
 * g_calls, so the tests compare whole sequences, order included. Later tests cover handlers that
 * change the machine while it is changing, and what eng::sendMessage() does with missing targets
 * and throwing handlers.
 */
#include "framework/fsm/bhv_fsm.h"

#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/message.h"
#include "support/runtime_fixture.h"

using VornUtils::BhvFSM;

namespace {

std::vector<std::string> g_calls;

// Handles the messages of the states idle and run.
struct Handlers : eng::Component, eng::MessageReceiver {
    // Tells several Handlers on one object apart. It is read when a message arrives, so it can be
    // set after addComponent() has registered the handlers.
    std::string tag;
    void onCreate() override {
        for (const char* m : {"OnIdleEnter", "OnIdleExit", "OnRunEnter", "OnRunUpdate", "OnRunExit"}) {
            std::string name = m;
            onMessage(name, [this, name] { g_calls.push_back(tag + name); });
        }
    }
};

class BhvFSMTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_calls.clear();
        go = eng::GameObject::create("Hero");
        fsm = go->addComponent<BhvFSM>();
        handlers = go->addComponent<Handlers>();
    }
    eng::GameObject* go = nullptr;
    BhvFSM* fsm = nullptr;
    Handlers* handlers = nullptr;
};

TEST_F(BhvFSMTest, FindsHandlersByNameOnItsObject) {
    fsm->AddStates({"idle", "run", "jump"});
    EXPECT_EQ(fsm->currentState(), "idle");
    EXPECT_TRUE(g_calls.empty());  // no enter for the first state
    fsm->ChangeState("run");
    // Two frames give two updates. The ChangeState() calls around them send their messages at
    // once, without waiting for a step.
    step(2);
    fsm->ChangeState("jump");  // jump has no handlers: no error
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnIdleExit", "OnRunEnter", "OnRunUpdate", "OnRunUpdate", "OnRunExit"}));
    EXPECT_EQ(fsm->preState(), "run");
    EXPECT_EQ(eng::log::errorCount(), 0);
}

TEST_F(BhvFSMTest, EachActiveComponentHearsTheMessageInOrder) {
    handlers->tag = "1:";
    auto* second = go->addComponent<Handlers>();
    second->tag = "2:";
    auto* off = go->addComponent<Handlers>();
    off->tag = "off:";
    // A disabled component stays on the object but must not hear anything.
    off->setEnabled(false);
    fsm->AddStates({"idle", "run"});
    fsm->ChangeState("run");
    // The exit reaches both components before the first enter goes out, so no component enters
    // "run" while another has yet to leave "idle".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1:OnIdleExit", "2:OnIdleExit", "1:OnRunEnter", "2:OnRunEnter"}));
}

TEST_F(BhvFSMTest, NoExitFromAnEmptyStateAndWarnings) {
    fsm->AddState("idle");
    fsm->AddState("idle");
    EXPECT_EQ(fsm->stateList.size(), 1u);
    EXPECT_TRUE(eng::log::contains("FSM:Had added idle", eng::log::Level::Warning));
    // An unknown name changes nothing. The single OnIdleExit checked below comes from
    // RemoveAllState(), which shows that this call sent none.
    fsm->ChangeState("swim");
    EXPECT_TRUE(eng::log::contains("FSM:STATE swim NOT IN LIST", eng::log::Level::Warning));
    EXPECT_EQ(fsm->currentState(), "idle");

    fsm->RemoveAllState();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnIdleExit"}));
    EXPECT_TRUE(fsm->currentState().empty());
    EXPECT_TRUE(fsm->stateList.empty());
    g_calls.clear();
    step();  // no update for an empty state
    fsm->AddState("run");
    fsm->AddState("idle");
    EXPECT_EQ(fsm->currentState(), "run");
    g_calls.clear();
    // A blank current name sends no exit either.
    BhvFSM* blank = go->addComponent<BhvFSM>();
    // Fills the list directly, which leaves the current state empty. AddState() then finds a list
    // with entries and does not make "idle" current; otherwise leaving it would add an OnIdleExit
    // to the calls.
    blank->stateList = {" ", "run"};
    blank->AddState("idle");
    blank->ChangeState(" ");
    blank->ChangeState("run");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnRunEnter"}));
}

TEST_F(BhvFSMTest, PausedOrZeroFrameTimeSendsNoUpdate) {
    fsm->debug = true;
    fsm->AddStates({"idle", "run"});
    fsm->ChangeState("run");
    EXPECT_TRUE(eng::log::contains("idle > run", eng::log::Level::Info));
    g_calls.clear();
    fsm->paused = true;
    step();
    fsm->paused = false;
    // A time scale of 0 gives a frame of zero length. It sends no update even though the machine
    // is not paused.
    eng::Time::setTimeScale(0);
    step();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(fsm->duration, 0);
    eng::Time::setTimeScale(1);
    step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnRunUpdate"}));
    // Only the last of the three steps counts towards the duration; the paused one and the
    // zero-length one add nothing.
    EXPECT_NEAR(fsm->duration, cmtest::kFrame, 1e-6);
}

// Changes state from inside its own exit handler.
struct Escaper : eng::Component, eng::MessageReceiver {
    BhvFSM* fsm = nullptr;
    void onCreate() override {
        onMessage("OnRunExit", [this] {
            g_calls.push_back("OnRunExit");
            // Runs while the outer ChangeState() is still busy leaving "run". The machine must not
            // send OnRunExit again for this inner change, or the handler would call itself without
            // end.
            fsm->ChangeState("idle");
        });
        onMessage("OnIdleEnter", [] { g_calls.push_back("OnIdleEnter"); });
        onMessage("OnIdleExit", [this] {
            g_calls.push_back("OnIdleExit");
            // Empties the machine in the middle of a change. RemoveAllState() normally sends an
            // exit too, but this one is already under way and must not be repeated.
            fsm->RemoveAllState();
        });
    }
};

TEST_F(BhvFSMTest, HandlersThatChangeStateOrEmptyTheMachineExitOnce) {
    eng::GameObject* other = eng::GameObject::create("Other");
    auto* machine = other->addComponent<BhvFSM>();
    other->addComponent<Escaper>()->fsm = machine;
    machine->AddStates({"run", "idle", "jump"});
    // The inner change to "idle" wins: once the handler returns, the outer call gives up on
    // "jump".
    machine->ChangeState("jump");  // run's exit goes to idle instead
    EXPECT_EQ(machine->currentState(), "idle");
    // After the exit handler the list is empty, so "jump" is not entered and the current state
    // stays empty.
    machine->ChangeState("jump");  // idle's exit empties the machine
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnRunExit", "OnIdleEnter", "OnIdleExit"}));
    EXPECT_TRUE(machine->currentState().empty());
    EXPECT_TRUE(machine->stateList.empty());
}

TEST(SendMessage, MissingNamesAndNullTargetsAreNoError) {
    // There is no fixture here, so the test resets the engine and clears the log itself. Otherwise
    // errors captured earlier would count against it.
    eng::resetAll();
    eng::log::clearCaptured();
    // The result is the number of handlers called, so a null target gives 0 just as an unknown
    // name does.
    EXPECT_EQ(eng::sendMessage(nullptr, "OnRunEnter"), 0);
    eng::GameObject* go = eng::GameObject::create("Plain");
    EXPECT_EQ(eng::sendMessage(go, "OnNothing"), 0);
    EXPECT_EQ(eng::log::errorCount(), 0);
    eng::resetAll();
}

// A throwing handler is logged and the next component still hears the message.
struct Thrower : eng::Component, eng::MessageReceiver {
    void onCreate() override {
        onMessage("OnPing", [] { throw std::runtime_error("boom"); });
    }
};
struct Pinged : eng::Component, eng::MessageReceiver {
    int count = 0;
    void onCreate() override { onMessage("OnPing", [this] { ++count; }); }
};

TEST_F(BhvFSMTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    eng::GameObject* target = eng::GameObject::create("Target");
    // Added before Pinged, so the exception is thrown first and the second handler runs only if
    // the exception is caught per handler.
    target->addComponent<Thrower>();
    auto* pinged = target->addComponent<Pinged>();
    // The handler that threw counts as called, which makes the result 2 and not 1.
    EXPECT_EQ(eng::sendMessage(target, "OnPing"), 2);
    EXPECT_EQ(pinged->count, 1);
    EXPECT_TRUE(eng::log::contains("boom", eng::log::Level::Error));
}

}  // namespace
