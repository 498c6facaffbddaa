// The advertising windows drawn over "Main" offscreen at 540x960: the loading
// blocker while a video is fetched, and a rewarded advert with its countdown.
// Each covers the whole screen, and the advert's close button is where its
// layout puts it (top right). With CM_UPDATE_DOCS set the pictures replace
// docs/ad_blocker.png and docs/ad_rewarded.png.
#include <gtest/gtest.h>

#include <cmath>

#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "scenes/ad_windows.h"
#include "scenes/main_scene.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/ads/ui_ad_overlay.h"
#include "offscreen_main_fixture.h"

namespace {

using eng::Color;
using VornNative::Ads::MediationAdManager;

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class AdWindowsRender : public scenetest::OffscreenMainTest {
protected:
    void SetUp() override {
        OffscreenMainTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cubemerge::RegisterAdWindows();
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        step(30);
    }
    // Mean luminance over a grid of the whole picture.
    static float meanLuminance(const eng::Texture2D& f) {
        float sum = 0;
        int n = 0;
        for (int y = 8; y < f.height(); y += 48)
            for (int x = 8; x < f.width(); x += 48, ++n) sum += luminance(f.getPixel(x, y));
        return sum / static_cast<float>(n);
    }
};

TEST_F(AdWindowsRender, TheBlockerDarkensTheWholeScreen) {
    auto before = eng::render::captureFrame();
    ASSERT_TRUE(before);
    eng::Settings::shared().applyOverride("sim.ads.rewarded.load_latency=20");
    MediationAdManager::Instance().ShowRewardVideoAd([](bool) {});
    step(40);  // past its 0.5 s fade-in
    auto frame = capture("ad_blocker.png");
    ASSERT_TRUE(frame);
    // Every corner and the middle are darker by the backdrop's opacity.
    for (auto [x, y] : {std::pair{5, 5}, {534, 5}, {5, 954}, {534, 954}, {270, 700}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_LT(luminance(frame->getPixel(x, y)), 0.55f * luminance(before->getPixel(x, y)) + 0.02f);
    }
    // The busy indicator shows white in the centre.
    EXPECT_GT(luminance(frame->getPixel(270 + 30, 480)), 0.8f);
}

TEST_F(AdWindowsRender, ARewardedAdvertCoversTheScreenWithItsCountdownAndCloseButton) {
    eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=5");
    MediationAdManager& ads = MediationAdManager::Instance();
    ads.Init();
    ads.LoadRewardVideoAd();
    step(2);
    bool answered = false;
    ads.ShowRewardVideoAd([&](bool) { answered = true; });
    step(60);  // 1 s into its 5 s
    auto frame = capture("ad_rewarded.png");
    ASSERT_TRUE(frame);
    EXPECT_FALSE(answered);
    EXPECT_LT(meanLuminance(*frame), 0.45f) << "the advert covers the game";
    // Corners are the advert's dark backdrop, whatever the game drew.
    for (auto [x, y] : {std::pair{4, 4}, {535, 4}, {4, 955}, {535, 480}}) {
        const Color c = frame->getPixel(x, y);
        EXPECT_LT(luminance(c), 0.12f) << x << "," << y;
    }
    // Close button: 240x110 reference units, 150 in from the right and 110
    // down from the top, at half scale on a 540x960 screen.
    const Color close = frame->getPixel(540 - 75, 960 - 55);
    EXPECT_GT(close.r, 0.7f);
    EXPECT_LT(close.g, 0.45f);
    // The creative in the middle.
    const Color card = frame->getPixel(270, 480 + 30 + 150);
    EXPECT_GT(card.r, 0.8f);
    EXPECT_GT(card.g, 0.6f);
    // The game under it stands still until it is closed.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    step(60 * 5);
    EXPECT_TRUE(answered);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
