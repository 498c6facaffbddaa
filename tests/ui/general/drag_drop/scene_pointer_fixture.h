// A camera at the origin looking down +Z, physics picking, and helpers to put
// colliders in front of it and point at them with injected pointer input.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace dragtest {

class ScenePointerTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::render::installPhysicsPicking();
        eng::input::install();
        eng::GameObject* camGo = eng::GameObject::create("Main Camera");
        camGo->setTag("MainCamera");
        camera = camGo->addComponent<eng::Camera>();
    }
    // A 1×1 box facing the camera at (x, y, 5).
    eng::GameObject* box(const std::string& name, float x, float y) {
        eng::GameObject* go = eng::GameObject::create(name);
        go->transform()->setPosition({x, y, 5});
        go->addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 0.1f});
        return go;
    }
    eng::Vec2 screenOf(const eng::GameObject* go) const {
        eng::Vec3 s = camera->worldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }
    eng::Camera* camera = nullptr;
};

}  // namespace dragtest
