/*
 * Checks that pointer input on scene objects reaches the callbacks of EventTriggerListener in a
 * fixed order, and that EventForward passes a click on to another object. The tests inject
 * presses, moves and lifts, step a frame after each, and compare the logged names with the
 * expected sequence. Further tests cover how a listener is obtained and a callback that replaces
 * itself.
 */
#include <string>
#include <vector>

#include "scene_pointer_fixture.h"
#include "ui/general/event_forward.h"
#include "ui/general/event_trigger_listener.h"

namespace {

using dragtest::ScenePointerTest;

class EventRelay : public ScenePointerTest {};

void record(EventTriggerListener* l, std::vector<std::string>& log) {
    // Builds a callback that logs one fixed name. The log is captured by reference and must
    // outlive any event sent to the listener; the name is a literal, so copying its pointer is
    // enough.
    auto note = [&log](const char* what) { return [&log, what](eng::PointerEvent&) { log.push_back(what); }; };
    l->onEnter = note("enter");
    l->onDown = note("down");
    l->onBeginDragAction = note("begin-drag");
    l->onDragAction = note("drag");
    l->onUp = note("up");
    l->onClick = note("click");
    l->onDropAction = note("drop");
    l->onEndDragAction = note("end-drag");
    l->onExit = note("exit");
}

TEST_F(EventRelay, GetAddsOneRelayAndReturnsItAfterwards) {
    eng::GameObject* go = box("Button", 0, 0);
    EventTriggerListener* first = EventTriggerListener::Get(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventTriggerListener::Get(go->transform()), first);
    EXPECT_EQ(go->getComponents<EventTriggerListener>().size(), 1u);
    // Get also has an overload for transforms, so a bare nullptr would be ambiguous; the cast
    // picks the game object one.
    EXPECT_EQ(EventTriggerListener::Get(static_cast<eng::GameObject*>(nullptr)), nullptr);
}

TEST_F(EventRelay, ATapAndADragOnASceneObjectReachTheCallbacks) {
    eng::GameObject* go = box("Surface", 0, 0);
    std::vector<std::string> log;
    record(EventTriggerListener::Get(go), log);
    const eng::Vec2 p = screenOf(go);

    eng::input::injectPointerDown(p);
    step();
    eng::input::injectPointerUp(p);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    log.clear();
    eng::input::injectPointerDown(p);
    step();
    eng::input::injectPointerMove(p + eng::Vec2{15, 0});  // past the drag threshold
    step();
    eng::input::injectPointerMove(p + eng::Vec2{20, 0});
    step();
    eng::input::injectPointerUp(p + eng::Vec2{20, 0});
    step();
    // The first move yields both begin-drag and drag, the second only drag. The lift is still over
    // the same object, so it gets the click and also the drop of its own drag.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "begin-drag", "drag", "drag", "up", "click", "drop",
                                             "end-drag", "exit"}));
}

TEST_F(EventRelay, ACallbackMayReplaceItselfWhileRunning) {
    eng::GameObject* go = box("Surface", 0, 0);
    EventTriggerListener* l = EventTriggerListener::Get(go);
    int first = 0, second = 0;
    l->onDown = [&, l](eng::PointerEvent&) {
        ++first;
        // This assignment replaces the function that is still executing, so the relay must keep
        // the running one alive until it returns. The first tap counts in first, the second tap
        // only in second.
        l->onDown = [&](eng::PointerEvent&) { ++second; };
    };
    for (int i = 0; i < 2; ++i) {
        eng::input::injectPointerDown(screenOf(go));
        step();
        eng::input::injectPointerUp(screenOf(go));
        step();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(EventRelay, ForwardedClicksReportSuccessOnlyWhenTheTargetTakesThem) {
    eng::GameObject* mask = box("Mask", 0, 0);
    auto* forward = mask->addComponent<EventForward>();
    std::vector<std::string> log;
    forward->SuccessAction = [&] { log.push_back("success"); };
    forward->OnAreaClick = [&] { log.push_back("area-click"); };
    auto tap = [&] {
        eng::input::injectPointerDown(screenOf(mask));
        step();
        eng::input::injectPointerUp(screenOf(mask));
        step();
    };

    tap();  // no target
    EXPECT_TRUE(log.empty());

    // Neither target is a box under the pointer, so a click can reach it only through the
    // forwarder. Without a handler to take it, neither success nor area-click is reported.
    eng::GameObject* plain = eng::GameObject::create("Plain");
    forward->target = plain;
    tap();  // a target without a click handler
    EXPECT_TRUE(log.empty());

    eng::GameObject* button = eng::GameObject::create("Button");
    EventTriggerListener::Get(button)->onClick = [&](eng::PointerEvent& e) {
        log.push_back("button");
        // The forwarded event names the receiving button as its target, not the mask that was
        // tapped.
        EXPECT_EQ(e.target.get(), button);
    };
    forward->target = button;
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"button", "success", "area-click"}));
}

}  // namespace
