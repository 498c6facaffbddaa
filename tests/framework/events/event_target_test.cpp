// The registry's untyped surface: listeners built by hand, argument lists
// built at run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "framework/events/event_target.h"

using namespace VornEvents;

namespace {

// Exercises EventTarget directly: listeners are built by hand from an owner, a HandlerId and a
// signature, and arguments travel in lists made by MakeArgs. Each test owns a registry on its
// stack, so no listener carries over to the next test. Together the tests show that arguments are
// matched by exact type before a handler runs, that the first listener of a name fixes its
// signature until the name is gone, and that names match by case.
TEST(EventTarget, UntypedListenerReadsItsArgumentList) {
    EventTarget target;
    std::vector<std::string> heard;
    int owner = 0;
    // The signature is stated apart from the callback, so the types given to SignatureOf have to
    // agree with the Get calls in the body.
    target.Listen("pieces", Listener(&owner, HandlerId::Named("pieces"), SignatureOf<int, std::string>(),
                                     [&](const EventArgs& args) {
                                         heard.push_back(std::to_string(args.Get<int>(0)) + args.Get<std::string>(1));
                                     }));
    target.Dispatcher("pieces", MakeArgs(4, std::string("x")));
    EXPECT_EQ(heard, (std::vector<std::string>{"4x"}));

    // A raw C string is not a std::string: refused before the call.
    EXPECT_THROW(target.Dispatcher("pieces", MakeArgs(4, "x")), EventArgumentError);
    EXPECT_EQ(heard.size(), 1u);

    // Owner and handler id together identify a listener, so a key rebuilt from the same pair finds
    // it. Removing the last listener also drops the name.
    target.Remove("pieces", Listener::Key(&owner, HandlerId::Named("pieces")));
    EXPECT_TRUE(target.ListenerDictionary().empty());
}

TEST(EventTarget, SignatureIsFixedByTheFirstListenerOfAName) {
    EventTarget target;
    int calls = 0;
    int owner = 0;
    target.Listen("e", Listener::Make<int>(&owner, HandlerId::Named("one"), [&](int) { ++calls; }));
    // Refused with a logged error and not stored, which is why the int dispatch below counts 1.
    target.Listen("e", Listener::Make<float>(&owner, HandlerId::Named("two"), [&](float) { ++calls; }));
    EXPECT_TRUE(eng::log::contains("Linsten: e Error,You Must linsten Same Signed Function", eng::log::Level::Error));
    target.Dispatcher("e", MakeArgs(1));
    EXPECT_EQ(calls, 1);

    // Once the name is gone, a new first listener sets a new signature.
    target.Remove("e", Listener::Key(&owner, HandlerId::Named("one")));
    target.Listen("e", Listener::Make<float>(&owner, HandlerId::Named("two"), [&](float) { calls += 10; }));
    target.Dispatcher("e", MakeArgs(1.0f));
    // 1 from the int dispatch plus 10 from the new float listener.
    EXPECT_EQ(calls, 11);
}

TEST(EventTarget, NamesAreCaseSensitive) {
    EventTarget target;
    int calls = 0;
    target.Listen("OnGamePause", Listener::Make<>(nullptr, HandlerId::Named("k"), [&] { ++calls; }));
    target.Dispatcher("ongamepause");
    target.Dispatcher("OnGamePause");
    EXPECT_EQ(calls, 1);
}

}  // namespace
