// Pointer events reach a 3D object through a physics ray from the main camera.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

// Keeps the events in order of arrival, so a test can compare the whole sequence and not just
// counts.
struct Surface : Component {
    std::vector<std::string> events;
    void onPointerEnter(PointerEvent&) override { events.push_back("enter"); }
    void onPointerExit(PointerEvent&) override { events.push_back("exit"); }
    void onPointerDown(PointerEvent&) override { events.push_back("down"); }
    void onPointerUp(PointerEvent&) override { events.push_back("up"); }
};

}  // namespace

// Places a tagged main camera above and behind the origin, looking down at it at 45 degrees, and
// installs the physics picker that turns pointer positions into rays.
class PhysicsPointerTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::setSize(540, 960);
        render::installPhysicsPicking();
        auto* camGo = GameObject::create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({0, 10, -10});
        camGo->transform()->lookAt({0, 0, 0});
        camera_ = camGo->addComponent<Camera>();
    }
    Surface* makeSurface(Vec3 at, bool trigger) {
        auto* go = GameObject::create("Surface");
        go->transform()->setPosition(at);
        go->addComponent<BoxCollider>(Vec3{2, 0.2f, 2})->setTrigger(trigger);
        return go->addComponent<Surface>();
    }
    Vec2 screenOf(Vec3 p) const {
        // Projects with the same camera, so tests can name world points instead of pixels. The
        // depth in z is dropped.
        Vec3 s = camera_->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    Camera* camera_ = nullptr;
};

TEST_F(PhysicsPointerTest, PressOverAColliderEntersItAndReleaseExits) {
    for (bool trigger : {false, true}) {
        // The first surface stays in the scene during the second pass, so the two stand on
        // opposite sides.
        Surface* s = makeSurface({trigger ? 3.0f : -3.0f, 0, 0}, trigger);
        Vec2 p = screenOf(s->transform()->position());
        input::injectPointerDown(p);
        step();
        EXPECT_EQ(s->events, (std::vector<std::string>{"enter", "down"})) << "trigger " << trigger;
        input::injectPointerMove(p + Vec2{0, 400});  // far off the surface
        step();
        input::injectPointerUp(p + Vec2{0, 400});
        step();
        // The object that was pressed still gets the release although the pointer has left it, and
        // the exit follows only after that.
        EXPECT_EQ(s->events, (std::vector<std::string>{"enter", "down", "up", "exit"})) << "trigger " << trigger;
        step();
    }
}

TEST_F(PhysicsPointerTest, MissingTheColliderOrHidingItsLayerSendsNothing) {
    Surface* s = makeSurface({0, 0, 0}, false);
    input::injectPointerDown(screenOf({0, 0, 3}));  // beside it
    step();
    input::injectPointerUp(screenOf({0, 0, 3}));
    step();
    EXPECT_TRUE(s->events.empty());

    // The press now goes straight at the centre of the surface. The mask has every bit set except
    // bit 4, so the hidden layer alone explains the silence.
    s->gameObject()->setLayer(4);
    camera_->cullingMask = ~(1u << 4);
    input::injectPointerDown(screenOf({0, 0, 0}));
    step();
    EXPECT_TRUE(s->events.empty());
}

TEST_F(PhysicsPointerTest, TheNearestColliderWins) {
    Surface* far = makeSurface({0, 0, 0}, false);
    // The camera at (0, 10, -10) looks at the origin, and (0, 2, -2) lies exactly on that line.
    // One ray therefore passes through both centres and meets this surface first.
    Surface* near = makeSurface({0, 2, -2}, false);  // between the camera and the far one
    // A point of the far surface's centre that the near one covers.
    Vec2 p = screenOf(near->transform()->position());
    input::injectPointerDown(p);
    step();
    // The two events are the enter and the down of a single press.
    EXPECT_EQ(near->events.size(), 2u);
    EXPECT_TRUE(far->events.empty());
}
