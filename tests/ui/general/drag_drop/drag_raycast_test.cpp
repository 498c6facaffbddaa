/*
 * Drags a scene object across a receiver and checks when the receiver is told of a hit, when the
 * exit follows, and which tags let the two talk. Setup presses on the handle and leaves the
 * pointer down, so a test only has to move far enough to start the drag. The receiver's callbacks
 * count hits and exits and note the exit's game time, which the timing checks compare.
 */
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "scene_pointer_fixture.h"
#include "ui/general/drag_raycast_receiver.h"
#include "ui/general/ui_drag_raycast.h"

namespace {

using dragtest::ScenePointerTest;
using Vorn::DragRaycast::DragRaycastReceiver;
using Vorn::DragRaycast::UIDragRaycast;

class DragRaycast : public ScenePointerTest {
protected:
    void SetUp() override {
        ScenePointerTest::SetUp();
        // The dragged element sits on the left; the receiver on the right.
        handle = box("Handle", -2, 0);
        dragger = handle->addComponent<UIDragRaycast>();
        target = box("Receiver", 2, 0);
        receiver = target->addComponent<DragRaycastReceiver>();
        receiver->onRaycastHit = [this] { ++hits; };
        receiver->onRaycastExit = [this] {
            ++exits;
            exitTime = eng::Time::time();
        };
        pointer = screenOf(handle);
        eng::input::injectPointerDown(pointer);
        step();
    }
    void moveTo(eng::Vec2 p) {
        pointer = p;
        eng::input::injectPointerMove(p);
        step();
    }
    eng::GameObject* handle = nullptr;
    eng::GameObject* target = nullptr;
    UIDragRaycast* dragger = nullptr;
    DragRaycastReceiver* receiver = nullptr;
    eng::Vec2 pointer;
    int hits = 0, exits = 0;
    double exitTime = -1;
};

TEST_F(DragRaycast, TheIconHasAChildWhenTheTemplateGivesNone) {
    ASSERT_TRUE(dragger->mIcon);
    EXPECT_EQ(dragger->mIcon->transform()->parent(), handle->transform());
}

TEST_F(DragRaycast, AHoverWithoutGapsNeverExitsAndTheExitComesAfterTheKeepTime) {
    moveTo(pointer + eng::Vec2{0, 15});  // starts the drag, still over the handle
    moveTo(screenOf(target));
    // The pointer sways by 0, 1 and 2 pixels but stays on the receiver. With the move before the
    // loop that makes 21 frames over it, so at least 20 hits are expected.
    for (int i = 0; i < 20; ++i) moveTo(screenOf(target) + eng::Vec2{static_cast<float>(i % 3), 0});
    EXPECT_GE(hits, 20);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(receiver->isRaycastHit);

    const double left = eng::Time::time();
    moveTo({40, 900});  // nothing there
    for (int i = 0; i < 12 && exits == 0; ++i) step();
    ASSERT_EQ(exits, 1);
    EXPECT_FALSE(receiver->isRaycastHit);
    // The exit waits 0.1 seconds after the last hit, with up to two frames of 1/60 second allowed
    // on top, about 0.133 in all. The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(exitTime - left, 0.1 - 1e-6);
    EXPECT_LE(exitTime - left, 0.1 + 2.0 / 60.0);
}

TEST_F(DragRaycast, TheDropCastsOnceMoreAndSendsTheIconHome) {
    moveTo(pointer + eng::Vec2{0, 15});
    const eng::Vec2 over = screenOf(target);
    // No move reaches the receiver before the lift, so the single hit counted below can come only
    // from the cast made at the drop.
    eng::input::injectPointerUp(over);  // the lift itself moves onto the receiver
    step();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(dragger->isDragging);
    EXPECT_EQ(dragger->mIcon->transform()->localPosition(), eng::Vec3::zero());
}

TEST_F(DragRaycast, TagsDecideWhichDraggerMayNotifyWhichReceiver) {
    struct Case {
        std::string receiveTag;
        std::vector<std::string> emitTags;
        bool notified;
    };
    // An untagged receiver accepts any dragger. A tagged one needs its tag in emitTags, so "bomb"
    // refuses both an empty list and {hammer}.
    const Case cases[] = {
        {"", {}, true},
        {"", {"hammer"}, true},
        {"bomb", {}, false},
        {"bomb", {"bomb"}, true},
        {"bomb", {"hammer"}, false},
    };
    // One real hit on the receiver serves every case, since only the tags change between them.
    eng::physics::RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({2, 0, 0}, {0, 0, 1}, 100, eng::physics::kAllLayers, hit));
    ASSERT_EQ(hit.gameObject, target);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "receiver '" << c.receiveTag << "', emitTags " << c.emitTags.size());
        hits = 0;
        receiver->receiveTag = c.receiveTag;
        dragger->emitTags = c.emitTags;
        dragger->OnRaycastHit(hit);
        EXPECT_EQ(hits, c.notified ? 1 : 0);
    }
}

}  // namespace
