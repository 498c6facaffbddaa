// The bus through its typed facade, as game components use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/reset_registry.h"

using namespace VornEvents;

namespace {

// Drives the process-wide bus through GlobalEvent's static calls and judges it by a journal of
// strings that the listeners write. Recorder gives the tests member handlers of several
// signatures, and Mutator gives them handlers that change the bus in the middle of a dispatch. A
// typical test registers handlers, dispatches and compares the journal, whose order shows the
// order of the calls. Because the bus and the captured log are shared between tests, the fixture
// resets the bus around each test and clears the log before it.
enum class Tier { Level_0, Level_1, Level_4 = 4 };

// A component-like listener that records what it heard.
struct Recorder {
    std::string tag;
    // Borrowed, not owned. Recorders that share one journal show the order of calls across owners.
    std::vector<std::string>* journal;
    void OnTier(Tier t) { journal->push_back(tag + ":tier" + std::to_string(static_cast<int>(t))); }
    void OnOther(Tier t) { journal->push_back(tag + ":other" + std::to_string(static_cast<int>(t))); }
    void OnPos(const eng::Vec3& p) { journal->push_back(tag + ":pos" + std::to_string(static_cast<int>(p.x))); }
    void OnCombo(eng::Vec3 p, int n) const { journal->push_back(tag + ":combo" + std::to_string(n)); }
    void OnNothing() { journal->push_back(tag + ":nothing"); }
    void OnAmount(float f) { journal->push_back(tag + ":amount" + std::to_string(static_cast<int>(f))); }
};

// Supplies one journal and two recorders, a and b, that differ in their tag and their address. The
// address is what the bus sees as the owner, the tag is what the journal shows.
class GlobalEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a test, so a listener left over from an earlier one would still
        // point at that test's destroyed recorders.
        VornUtils::ResetRegistry::resetAll();
        // One test expects the captured log to be empty and others search it, so lines from
        // earlier tests must not remain.
        eng::log::clearCaptured();
    }
    // Drops listeners that point at a, b or locals of the test body before the fixture itself is
    // destroyed.
    void TearDown() override { VornUtils::ResetRegistry::resetAll(); }

    std::vector<std::string> journal;
    Recorder a{"a", &journal};
    Recorder b{"b", &journal};
};

// Holds the event's own string, newblockshow, so a match also shows that the error names the event
// concerned.
constexpr std::string_view kSignatureError = "Linsten: newblockshow Error,You Must linsten Same Signed Function";

TEST_F(GlobalEventTest, TypedListenersHearTheirArguments) {
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Addlistener(GlobalEvents::BLOCKCOMBO, &b, &Recorder::OnCombo);  // const handler, types deduced
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);

    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_4);
    GlobalEvent::Dispatcher(GlobalEvents::BLOCKCOMBO, eng::Vec3{1, 2, 3}, 7);
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tier4", "b:combo7", "a:nothing"}));
}

TEST_F(GlobalEventTest, ListenersRunInRegistrationOrderAndOwnersAreDistinct) {
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnTier);
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    // Same owner with another handler is a listener of its own, not a duplicate.
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnOther);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:tier1", "a:tier1", "a:other1"}));

    // Same handler, other owner: removing a's leaves b's.
    journal.clear();
    // Both owner and handler have to match: b's OnTier and a's OnOther each share just one of the
    // two and stay.
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:tier1", "a:other1"}));
}

TEST_F(GlobalEventTest, RegisteringTheOnlyListenerTwiceKeepsOneButAppendsToALongerSet) {
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    // At this point the set is exactly this one listener, so the second registration is dropped
    // and the dispatch below is heard once.
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tier0"}));

    // The duplicate test compares the whole set, so with two listeners the
    // same handler goes in again and is called twice.
    journal.clear();
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnTier);
    // The set is now a, b. It is not equal to the single listener a, so a is appended and the
    // order becomes a, b, a.
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tier0", "b:tier0", "a:tier0"}));
}

TEST_F(GlobalEventTest, ListenerOfAnotherSignatureIsRefusedWithTheError) {
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    // NEWBLOCKSHOW already carries a Tier signature, so this Vec3 listener is logged as an error
    // and left out; b hears nothing in the dispatch below.
    GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnPos);

    EXPECT_TRUE(eng::log::contains(kSignatureError, eng::log::Level::Error));
    // ListenersOf returns null for a name that has no listeners, so size() may be called here only
    // because a's listener is known to be registered.
    ASSERT_EQ(GlobalEvent::Target().ListenersOf(GlobalEvents::NEWBLOCKSHOW)->size(), 1u);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tier4"}));
}

TEST_F(GlobalEventTest, RemoveTakesTheLastEqualListenerAndDeletesAnEmptyName) {
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnTier);
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Addlistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnOther);

    // The set is a, b, a, b:other and the search runs from the end, so the second a goes. Had the
    // first one gone, the journal would read b, a, other.
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:tier0", "b:tier0", "b:other0"}));

    // These three calls empty the set; with the last of them the name itself disappears from the
    // dictionary instead of staying with an empty set.
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnTier);
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &b, &Recorder::OnOther);
    EXPECT_EQ(GlobalEvent::Target().ListenersOf(GlobalEvents::NEWBLOCKSHOW), nullptr);
    EXPECT_EQ(GlobalEvent::Target().ListenerDictionary().count(std::string(GlobalEvents::NEWBLOCKSHOW)), 0u);

    // Silent from here on: dispatch of an absent name, removal of unknown listeners.
    journal.clear();
    GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, Tier::Level_0);
    GlobalEvent::Removelistener<Tier>(GlobalEvents::NEWBLOCKSHOW, &a, &Recorder::OnTier);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);
    // The name exists but b never registered for it, so nothing is removed and a's listener is
    // still counted at the end.
    GlobalEvent::Removelistener(GlobalEvents::PLAYER_TOUCHUP, &b, &Recorder::OnNothing);
    EXPECT_TRUE(journal.empty());
    // No warning or error may be logged for any of the removals above, nor for the dispatch of a
    // missing name.
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_EQ(GlobalEvent::Target().ListenersOf(GlobalEvents::PLAYER_TOUCHUP)->size(), 1u);
}

// A listener that changes the bus while it is being called.
struct Mutator {
    std::vector<std::string>* journal;
    // Owner under which RemoveOther and AddOther unregister or register OnNothing. It has to be
    // set before either of them runs.
    Recorder* other = nullptr;
    void RemoveSelf() {
        journal->push_back("removeSelf");
        // Runs inside the dispatch of this same event, so the set being changed is the one whose
        // listeners are being called.
        GlobalEvent::Removelistener(GlobalEvents::PLAYER_TOUCHUP, this, &Mutator::RemoveSelf);
    }
    void RemoveOther() {
        journal->push_back("removeOther");
        GlobalEvent::Removelistener(GlobalEvents::PLAYER_TOUCHUP, other, &Recorder::OnNothing);
    }
    void AddOther() {
        journal->push_back("addOther");
        GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, other, &Recorder::OnNothing);
    }
    void DisposeBus() {
        journal->push_back("dispose");
        // Drops the whole registry while one of its dispatches is still on the stack.
        GlobalEvent::Dispose();
    }
};

// A dispatch works through the listeners that were registered when it began. Removals and
// additions made by a handler change the registry at once, but they do not alter the round in
// progress.
TEST_F(GlobalEventTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
    Mutator m{&journal, &b};
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::RemoveSelf);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::RemoveOther);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &b, &Recorder::OnNothing);

    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    // b still runs although RemoveOther has already unregistered it, because it was in the set
    // when the dispatch started.
    EXPECT_EQ(journal, (std::vector<std::string>{"removeSelf", "removeOther", "b:nothing"}));

    journal.clear();
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    // RemoveSelf and b are gone by now. RemoveOther stays and asks again for b's removal, which
    // finds nothing and passes silently.
    EXPECT_EQ(journal, (std::vector<std::string>{"removeOther"}));

    // Swap the remover for an adder: the added listener waits for the next dispatch.
    GlobalEvent::Removelistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::RemoveOther);
    // The removal before this one emptied the name, so the adder starts a new set as its only
    // listener.
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::AddOther);
    journal.clear();
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_EQ(journal, (std::vector<std::string>{"addOther"}));
    journal.clear();
    // Takes the adder away before dispatching; otherwise it would register b again during the next
    // round. What remains is the b it added last time.
    GlobalEvent::Removelistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::AddOther);
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:nothing"}));
}

// The first handler disposes the bus, yet the second one is still called: the running dispatch
// does not depend on the registry staying in place.
TEST_F(GlobalEventTest, DisposingTheBusFromAListenerFinishesTheDispatchSafely) {
    Mutator m{&journal, &b};
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &m, &Mutator::DisposeBus);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose", "a:nothing"}));

    // A fresh registry afterwards.
    EXPECT_TRUE(GlobalEvent::Target().ListenerDictionary().empty());
}

TEST_F(GlobalEventTest, ArgumentsThatDoNotFitAreRaisedBeforeAnyListenerRuns) {
    GlobalEvent::Addlistener(GlobalEvents::GET_COIN, &a, &Recorder::OnAmount);
    GlobalEvent::Addlistener(GlobalEvents::GET_COIN, &b, &Recorder::OnAmount);

    // Argument types are deduced from the call, so 200 travels as int and 200.0 as double, and
    // neither is converted to the float the handlers take. The last two rows fail on the number of
    // arguments instead.
    const std::vector<std::pair<const char*, std::function<void()>>> wrong = {
        {"literal int to a float listener", [] { GlobalEvent::Dispatcher(GlobalEvents::GET_COIN, 200); }},
        {"double to a float listener", [] { GlobalEvent::Dispatcher(GlobalEvents::GET_COIN, 200.0); }},
        {"no argument", [] { GlobalEvent::Dispatcher(GlobalEvents::GET_COIN); }},
        {"one too many", [] { GlobalEvent::Dispatcher(GlobalEvents::GET_COIN, 200.0f, 1); }},
    };
    for (const auto& [what, raise] : wrong) {
        SCOPED_TRACE(what);
        try {
            raise();
            ADD_FAILURE() << "no error raised";
        } catch (const EventArgumentError& e) {
            // The message has to name both the event and the expected type, so that a wrong call
            // can be found from the error alone.
            EXPECT_NE(std::string(e.what()).find("get-coin"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("float"), std::string::npos) << e.what();
        }
        // Two listeners are registered and neither may have run, so the check comes before the
        // first call and not between them.
        EXPECT_TRUE(journal.empty());
    }

    // Explicit types convert at the call site; the bus state is untouched.
    GlobalEvent::Dispatcher<float>(GlobalEvents::GET_COIN, 200);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:amount200", "b:amount200"}));
}

TEST_F(GlobalEventTest, AnErrorInAListenerStopsTheDispatchAndReachesTheDispatcher) {
    // Lambdas have no address that could identify them later, so a string key takes the place of
    // the member function pointer.
    GlobalEvent::Addlistener<int, int>(GlobalEvents::OnGetPieces, &a, "first",
                                       [&](int id, int n) { journal.push_back("first" + std::to_string(id + n)); });
    GlobalEvent::Addlistener<int, int>(GlobalEvents::OnGetPieces, &a, "thrower",
                                       [](int, int amount) {
                                           if (amount < 0) throw std::runtime_error("negative amount");
                                       });
    GlobalEvent::Addlistener<int, int>(GlobalEvents::OnGetPieces, &b, "last",
                                       [&](int, int) { journal.push_back("last"); });

    // "first" logs 2 + -1 = 1, then the thrower raises. The exception passes through the
    // dispatcher to this caller and "last" is not reached.
    EXPECT_THROW(GlobalEvent::Dispatcher(GlobalEvents::OnGetPieces, 2, -1), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"first1"}));

    journal.clear();
    // The earlier exception left the three listeners registered; with 3 the thrower returns
    // normally and the round completes.
    GlobalEvent::Dispatcher(GlobalEvents::OnGetPieces, 2, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"first5", "last"}));

    // Keyed lambdas are removed by (owner, key).
    journal.clear();
    GlobalEvent::Removelistener<int, int>(GlobalEvents::OnGetPieces, &a, "first");
    GlobalEvent::Dispatcher(GlobalEvents::OnGetPieces, 2, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"last"}));
}

// RemoveTarget does not pick out an owner's listeners one by one. It looks at the newest listener
// of a name and, if that belongs to the owner, drops the name with all its listeners.
TEST_F(GlobalEventTest, RemoveTargetDropsNamesWhoseNewestListenerIsTheOwners) {
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &b, &Recorder::OnNothing);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);  // a newest: name goes
    GlobalEvent::Addlistener(GlobalEvents::OnFireAnyBlock, &a, &Recorder::OnNothing);
    GlobalEvent::Addlistener(GlobalEvents::OnFireAnyBlock, &b, &Recorder::OnNothing);  // b newest: name stays
    GlobalEvent::Addlistener(GlobalEvents::GET_COIN, &a, &Recorder::OnAmount);

    // PLAYER_TOUCHUP goes together with b's listener, because a registered last. GET_COIN goes
    // too. OnFireAnyBlock stays, because b is its newest.
    GlobalEvent::RemoveTarget(&a);
    const auto& names = GlobalEvent::Target().ListenerDictionary();
    EXPECT_EQ(names.size(), 1u);
    ASSERT_NE(GlobalEvent::Target().ListenersOf(GlobalEvents::OnFireAnyBlock), nullptr);
    GlobalEvent::Dispatcher(GlobalEvents::OnFireAnyBlock);
    // a is still heard here even after RemoveTarget(&a). An owner about to be destroyed can
    // therefore not count on this call alone to unregister it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:nothing", "b:nothing"}));
}

// A plain function can capture nothing, so its calls are added up in a global.
int g_freeCalls = 0;
void FreeListener(int n) { g_freeCalls += n; }

TEST_F(GlobalEventTest, FreeFunctionsListenWithoutOwner) {
    GlobalEvent::Addlistener("score", &FreeListener);
    // The function pointer alone identifies the listener. This second registration equals the
    // whole set and is dropped, so dispatching 3 adds 3 and not 6.
    GlobalEvent::Addlistener("score", &FreeListener);
    GlobalEvent::Dispatcher("score", 3);
    EXPECT_EQ(g_freeCalls, 3);
    GlobalEvent::Removelistener("score", &FreeListener);
    EXPECT_EQ(GlobalEvent::Target().ListenersOf("score"), nullptr);
}

TEST_F(GlobalEventTest, ResetAndDisposeLeaveAnEmptyBus) {
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);
    // The bus takes part in the common reset: resetAll empties it just as Dispose does below.
    VornUtils::ResetRegistry::resetAll();
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_TRUE(journal.empty());

    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);
    GlobalEvent::Dispose();
    GlobalEvent::Dispatcher(GlobalEvents::PLAYER_TOUCHUP);
    EXPECT_TRUE(journal.empty());

    // A registry set from outside is the one the facade uses.
    auto own = std::make_shared<EventTarget>();
    GlobalEvent::Target(own);
    GlobalEvent::Addlistener(GlobalEvents::PLAYER_TOUCHUP, &a, &Recorder::OnNothing);
    EXPECT_EQ(own->ListenersOf(GlobalEvents::PLAYER_TOUCHUP)->size(), 1u);
}

}  // namespace
