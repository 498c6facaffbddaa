// The shared picture pages, drawn: plain colour joins the pictures' batch and
// keeps its colour, and a shrunk nine-sliced picture shows no seam.
#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/ui/draw_list.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

class AtlasRender : public cmtest::UiTest {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        std::string why;
        if (!render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        Screen::setSize(200, 200);
        surface->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        cmtest::UiTest::TearDown();
        render::shutdown();
    }
    static float difference(Color a, Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
};

TEST_F(AtlasRender, PlainBoxesBetweenPicturesDrawInTheirBatchInTheirOwnColour) {
    surface->constantScale = 1;
    box(root(), "Red", {10, 10}, {40, 40})->setColor(Color::red());
    Picture* coin = make::picture(root(), "Coin", loadSprite("ui/coin"));
    coin->rectNode()->setSize({60, 60});
    box(root(), "Half green", {120, 120}, {40, 40})->setColor({0, 1, 0, 0.5f});
    make::label(root(), "Caption", "12,340", 24);
    step(2);
    DrawList d;
    buildDrawList(d);
    EXPECT_EQ(d.batches.size(), 1u);
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    EXPECT_LT(difference(frame->getPixel(30, 30), Color::red()), 0.01f);
    EXPECT_LT(difference(frame->getPixel(140, 140), Color{0, 0.5f, 0, 1}), 0.01f);  // over the black screen
}

// A button drawn at half its raster with its middle squeezed tenfold: the
// squeezed middle of its top edge reads as the corner beside it, not as a
// blur of the page around it.
TEST_F(AtlasRender, AShrunkNineSlicedPictureShowsNoSeamAlongItsEdge) {
    surface->constantScale = 0.5f;
    SpritePtr sprite = loadSprite("ui/button_gray");
    ASSERT_TRUE(sprite && sprite->border.any());
    Picture* button = make::picture(root(), "Button", sprite);
    button->rectNode()->setSize({150, 150});  // 75 pixels on screen, the corners 28
    step(2);
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    const int centre = frame->width() / 2, left = centre - 37, top = frame->height() / 2 + 37;
    // Drawn from the page's smallest levels, the squeezed middle mixed the
    // edge's outline into the face: 0.16 darker just below the edge.
    float worst = 0;
    for (int below = 6; below <= 20; below += 2)
        worst = std::max(worst, difference(frame->getPixel(centre, top - below), frame->getPixel(left + 20, top - below)));
    EXPECT_LT(worst, 0.1f);
}

}  // namespace
