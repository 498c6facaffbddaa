// The sample window drawn offscreen mid-opening and open: the backdrop dims
// the scene under it as it fades in, and the panel sits where its template
// puts it. Skips where no GL context can be made.
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "pop_fixture.h"

namespace poptest {
namespace {

class PopRender : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->backgroundColor = kSky;
    }
    void TearDown() override {
        PopTest::TearDown();
        eng::render::shutdown();
    }
    static float brightness(eng::Color c) { return (c.r + c.g + c.b) / 3; }
    static constexpr eng::Color kSky{0.6f, 0.75f, 0.95f, 1};
};

TEST_F(PopRender, TheBackdropDimsTheSceneAsTheWindowOpens) {
    cubemerge::registerSampleWindow();
    ASSERT_TRUE(VornUtils::UIManager::Instance->GetWindow<UIPopAnimate>("SampleWnd"));
    step(8);
    auto opening = eng::render::captureFrame();
    ASSERT_TRUE(opening);
    stepSeconds(0.6);
    auto open = eng::render::captureFrame();
    ASSERT_TRUE(open);
    eng::render::savePng(*open, std::string(CM_TEST_BINARY_DIR) + "/pop_sample_window.png");

    // A corner, outside the panel: the sky under a backdrop that darkens as it fades in.
    float sky = brightness(kSky);
    float midway = brightness(opening->getPixel(8, 8));
    float dimmed = brightness(open->getPixel(8, 8));
    EXPECT_LT(midway, sky - 0.02f);
    EXPECT_GT(midway, dimmed + 0.02f);
    // Black at 0.7 over the sky leaves 30 % of it.
    EXPECT_NEAR(dimmed, sky * 0.3f, 0.04f);
    // The panel's light face in the middle of the screen, well above the backdrop.
    EXPECT_GT(brightness(open->getPixel(270, 600)), 0.8f);
}

}  // namespace
}  // namespace poptest
