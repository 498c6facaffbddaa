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

class AtlasRender : public cmtest::OffscreenUiTest {
protected:
    void SetUp() override {
        cmtest::OffscreenUiTest::SetUp();
        startOffscreen(200, 200);
        surface->scaleMode = ScaleMode::ConstantPixelSize;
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

// A page changed in one rectangle is sent again there alone; what reaches the
// screen is every change, also two made between draws, and a whole repaint.
TEST_F(AtlasRender, ChangedRectanglesOfAShownPictureReachTheScreen) {
    surface->constantScale = 1;
    auto texture = std::make_shared<Texture2D>(64, 64, "page");
    texture->filter = FilterMode::Point;
    RawPicture* picture = make::rawPicture(root(), "Page", texture);
    RectNode* n = picture->rectNode();
    n->setAnchor({0, 0});
    n->setPivot({0, 0});
    n->setSize({64, 64});
    n->setAnchoredPosition({0, 0});
    const auto paint = [&](int x0, int y0, Color c) {
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) texture->setPixel(x, y, c);
        texture->applyRegion(x0, y0, 8, 8);
    };
    const auto shown = [&](int x, int y) {
        step();
        return render::captureFrame()->getPixel(x, y);
    };
    EXPECT_EQ(shown(4, 4), Color::white());
    paint(0, 0, Color::red());
    EXPECT_EQ(shown(4, 4), Color::red());
    EXPECT_EQ(shown(12, 4), Color::white());
    paint(16, 0, Color(0, 0, 1, 1));  // two changes before the next draw
    paint(40, 40, Color(0, 1, 0, 1));
    step();
    auto frame = render::captureFrame();
    EXPECT_EQ(frame->getPixel(20, 4), Color(0, 0, 1, 1));
    EXPECT_EQ(frame->getPixel(44, 44), Color(0, 1, 0, 1));
    EXPECT_EQ(frame->getPixel(4, 4), Color::red());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture->setPixel(x, y, Color::black());
    texture->apply();
    EXPECT_EQ(shown(44, 44), Color::black());
}

}  // namespace
