// The loading screen drawn offscreen at 540x960: the bar's filled share on
// screen follows its fill; docs/loading_screen.png shows it part-filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/ui/conversions.h"
#include "engine/ui/rect_node.h"
#include "support/doc_picture.h"
#include "ui/general/boot/boot_fixture.h"

namespace boottest {
namespace {

// Draws the loading screen offscreen and measures how much of the bar is really painted, to
// compare it with the fill the bar reports. The distance sums the red, green and blue differences
// and ignores alpha; drawnShare uses it to tell filled pixels from empty ones.
float distance(eng::Color a, eng::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class LoadingRender : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        std::string why;
        // The skip bypasses the test body, but TearDown still runs, so shutdown() is also called
        // after a failed initialisation.
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    }
    void TearDown() override {
        BootTest::TearDown();
        eng::render::shutdown();
    }
    // The share of the bar's middle row drawn unlike its empty end.
    static float drawnShare(const eng::Texture2D& f, const eng::ui::RectNode& bar) {
        const auto r = bar.rect();
        const eng::Vec2 a = eng::ui::localToScreen(bar, {r.x, r.y});
        const eng::Vec2 b = eng::ui::localToScreen(bar, {r.x + r.width, r.y + r.height});
        const int x0 = static_cast<int>(std::ceil(a.x)), x1 = static_cast<int>(b.x);
        const int y = static_cast<int>((a.y + b.y) / 2);
        // The reference pixel lies 3 pixels inside the right end, so the method works only while
        // that end is unfilled; on a full bar the share would come out near zero.
        const eng::Color empty = f.getPixel(x1 - 3, y);
        int drawn = 0;
        for (int x = x0; x < x1; ++x)
            if (distance(f.getPixel(x, y), empty) > 0.15f) ++drawn;
        return static_cast<float>(drawn) / static_cast<float>(x1 - x0);
    }
};

TEST_F(LoadingRender, TheBarsFilledShareOnScreenFollowsItsFill) {
    boot();
    int at = 0;
    // These frames give fills of 0.25, 0.5 and 0.75, all short of the right end that drawnShare
    // samples.
    for (int frame : {50, 100, 150}) {
        SCOPED_TRACE(frame);
        step(frame - at);
        at = frame;
        LoadingUI* l = loading();
        ASSERT_NE(l, nullptr);
        const float fill = l->uiBar->fillAmount();
        EXPECT_NEAR(fill, frame * 0.005f, 1e-3f);
        auto picture = eng::render::captureFrame();
        ASSERT_TRUE(picture);
        if (frame == 100) cmtest::keepPicture(*picture, "loading_screen.png");
        const auto* rect = l->uiBar->gameObject()->getComponent<eng::ui::RectNode>();
        EXPECT_NEAR(drawnShare(*picture, *rect), fill, 0.03f);
    }
}

}  // namespace
}  // namespace boottest
