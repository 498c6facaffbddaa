/*
 * Checks how sendMessage delivers a named message to the components of one object. The components
 * register handlers in onCreate, and each handler appends to the global g_log, so the log shows
 * who answered and in what order, while the return value counts the handlers that ran. The fixture
 * clears the log before each test because it outlives them.
 */
#include "engine/scene/message.h"

#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace {

std::vector<std::string> g_log;

struct Receiver : eng::Component, eng::MessageReceiver {
    std::string tag;
    void onCreate() override {
        // Reads tag when the message arrives, not when it is registered, so add can set the tag
        // after the component is created.
        onMessage("OnPing", [this] { g_log.push_back(tag); });
    }
};

// Destroys the next component and stops answering, from inside its handler.
struct Meddler : eng::Component, eng::MessageReceiver {
    eng::Component* victim = nullptr;
    void onCreate() override {
        onMessage("OnPing", [this] {
            g_log.push_back("meddler");
            eng::destroy(victim);
            removeMessage("OnPing");
        });
    }
};

class MessageTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_log.clear();
    }
    Receiver* add(eng::GameObject* go, const std::string& tag) {
        auto* r = go->addComponent<Receiver>();
        r->tag = tag;
        return r;
    }
};

TEST_F(MessageTest, ReachesActiveEnabledComponentsInOrder) {
    eng::GameObject* go = eng::GameObject::create("Target");
    add(go, "a");
    add(go, "b")->setEnabled(false);
    add(go, "c");
    EXPECT_EQ(eng::sendMessage(go, "OnPing"), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c"}));
    go->setActive(false);
    EXPECT_EQ(eng::sendMessage(go, "OnPing"), 0);
}

TEST_F(MessageTest, HandlersMayRemoveThemselvesOrDestroyOthers) {
    eng::GameObject* go = eng::GameObject::create("Target");
    auto* meddler = go->addComponent<Meddler>();
    // Added after the meddler, so it is still waiting for its turn when the handler destroys it.
    // The count of 1 below shows that the same send then passes it over.
    meddler->victim = add(go, "victim");
    EXPECT_EQ(eng::sendMessage(go, "OnPing"), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"meddler"}));
    step();
    EXPECT_EQ(eng::sendMessage(go, "OnPing"), 0);
    EXPECT_EQ(go->components().size(), 1u);  // the victim is gone
}

TEST_F(MessageTest, ReplacingAHandlerKeepsOneEntry) {
    eng::GameObject* go = eng::GameObject::create("Target");
    auto* r = add(go, "first");
    // Takes the place of the handler registered in onCreate; if both were kept, "first" would be
    // logged too.
    r->onMessage("OnPing", [] { g_log.push_back("second"); });
    EXPECT_TRUE(r->handlesMessage("OnPing"));
    EXPECT_FALSE(r->handlesMessage("OnPong"));
    eng::sendMessage(go, "OnPing");
    EXPECT_EQ(g_log, (std::vector<std::string>{"second"}));
}

}  // namespace
