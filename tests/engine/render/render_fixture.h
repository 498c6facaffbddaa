// Fixture for tests that draw: a clean runtime plus an offscreen GL context,
// skipped (with the reason) where no context can be made.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace cmtest {

class RenderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(120, 200);
        std::string why;
        if (!eng::render::initOffscreen(&why, api())) GTEST_SKIP() << "no GL context: " << why;
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        eng::render::shutdown();
    }
    virtual eng::render::OffscreenContext::Api api() const { return eng::render::OffscreenContext::Api::Any; }

    // A perspective main camera at (0,0,-10) looking along +Z.
    static eng::Camera* makeCamera(eng::Color background = {0, 0, 0, 1}) {
        auto* go = eng::GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->addComponent<eng::Camera>();
        cam->backgroundColor = background;
        return cam;
    }

    static bool near(eng::Color a, eng::Color b, float tol = 0.06f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
};

}  // namespace cmtest
