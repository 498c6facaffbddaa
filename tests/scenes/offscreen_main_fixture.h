// "Main" drawn offscreen at 540x960 through the real GL backend, with pointer
// input and physics picking, for the tests that check windows pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/core_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "support/doc_picture.h"

namespace scenetest {

class OffscreenMainTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(540, 960);
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::render::installPhysicsPicking();
        eng::input::install();
        ASSERT_TRUE(eng::Settings::shared().loadDefaults(std::filesystem::path(CM_ASSET_DIR) / "config/settings.json"));
    }
    void TearDown() override {
        CoreTest::TearDown();
        eng::render::shutdown();
    }
    // The frame now, kept under docName (see keepPicture).
    static std::shared_ptr<eng::Texture2D> capture(const char* docName) {
        auto frame = eng::render::captureFrame();
        if (frame) cmtest::keepPicture(*frame, docName);
        return frame;
    }
};

}  // namespace scenetest
