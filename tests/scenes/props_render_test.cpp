// A bomb mid-flight between the launcher and the pile, drawn offscreen at
// 540x960: dark and round where it is projected. docs/bomb_in_flight.png.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/arena/block_manager.h"
#include "core/props/prop_block.h"
#include "core/record/game_save.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "offscreen_main_fixture.h"
#include "scenes/main_scene.h"

namespace {

// Plays the real "Main" scene up to a thrown bomb and checks the picture against the projection.
// The test waits for a block in the holder, requests the bomb, waits until it is in, fires it,
// then projects its position through the main camera and samples the captured pixels around that
// point.
class PropsRender : public scenetest::OffscreenMainTest {};

float luminance(eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(PropsRender, ABombInFlightIsDarkWhereItIsProjected) {
    GameSave::Data().Level = 6;
    GameSave::Data().completTutorial = true;
    cubemerge::BuildMainScene();
    // Instance is tested first because the condition may run before the manager exists; later
    // waits can use it directly.
    ASSERT_TRUE(stepUntil([] { return BlockManager::Instance && BlockManager::Instance->haveBlockInHolder; }, 3.0));
    BlockManager::Instance->GetBoom();
    ASSERT_TRUE(stepUntil([] { return BlockManager::Instance->HaveBoomIn; }, 2.0));
    PropBlock* bomb = BlockManager::Instance->BandProp->getComponent<PropBlock>();
    const eng::Vec3 start = bomb->transform()->position();
    BlockManager::Instance->PutFiller();
    step(6);  // 0.1 s: about 2 world units out
    ASSERT_TRUE(bomb->IsBegin) << "it went off already";
    const eng::Vec3 at = bomb->transform()->position();
    EXPECT_GT((at - start).magnitude(), 1.0f);
    eng::render::renderFrame();
    auto frame = capture("bomb_in_flight.png");
    ASSERT_TRUE(frame);
    const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(at + eng::Vec3{0, 0.45f, 0});
    int dark = 0, seen = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            // Clamping keeps samples inside the frame. Near a border the edge pixels are counted
            // repeatedly, so the total stays 49.
            const int x = std::clamp(static_cast<int>(s.x) + dx, 0, frame->width() - 1);
            const int y = std::clamp(static_cast<int>(s.y) + dy, 0, frame->height() - 1);
            ++seen;
            if (luminance(frame->getPixel(x, y)) < 0.3f) ++dark;
        }
    // Integer arithmetic gives 49 * 3 / 4 = 36, so at least 37 of the 49 samples must be dark.
    EXPECT_GT(dark, seen * 3 / 4) << "the bomb's body at " << s.x << "," << s.y;
}

}  // namespace
