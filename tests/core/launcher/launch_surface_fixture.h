// A camera looking down +Z at a launch surface (a trigger collider with
// UIModelRotate) that fills the screen, and a launcher pivot at the origin.
// Pointer input is injected and reaches the surface through the physics ray.
#pragma once

#include <cmath>

#include "core/level/game_root.h"
#include "core/launcher/ui_model_rotate.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"
#include "ui/general/event_trigger_listener.h"

namespace launchertest {

constexpr eng::Vec2 kPress{270.0f, 300.0f};

class LaunchSurfaceTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::render::installPhysicsPicking();
        eng::input::install();
        eng::GameObject* camGo = eng::GameObject::create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->addComponent<eng::Camera>();

        pivot = eng::GameObject::create("Launcher");
        eng::GameObject* surface = eng::GameObject::create("LaunchSurface");
        surface->transform()->setPosition({0, 0, 5});
        surface->addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f})->setTrigger(true);
        rotate = surface->addComponent<UIModelRotate>();
        rotate->obj = pivot;
        step();  // onStart hooks the relay up
    }

    // Yaw of the pivot's forward in degrees, (-180, 180].
    float yaw() const {
        eng::Vec3 f = pivot->transform()->forward();
        return std::atan2(f.x, f.z) * eng::kRad2Deg;
    }
    void press(eng::Vec2 at = kPress) {
        pointer = at;
        eng::input::injectPointerDown(at);
        step();
    }
    // One frame with the pointer moved by dx pixels.
    void drag(float dx) {
        pointer.x += dx;
        eng::input::injectPointerMove(pointer);
        step();
    }
    void lift() {
        eng::input::injectPointerUp(pointer);
        step();
    }

    eng::GameObject* pivot = nullptr;
    UIModelRotate* rotate = nullptr;
    eng::Vec2 pointer;
};

}  // namespace launchertest
