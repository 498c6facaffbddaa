// The small widgets' showcase drawn offscreen at 540x960: the carousel's front
// card is the largest and drawn over its neighbours, the captions carry the
// outline colour around their glyphs only while the effect is on, and the
// frame-rate counter shows its green rate at the top left. With CM_UPDATE_DOCS
// set the picture replaces docs/widgets_misc.png.
#include <gtest/gtest.h>

#include "support/doc_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "engine/debug/debug_ui.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_node.h"
#include "framework/i18n/i18n.h"
#include "scenes/widgets_misc.h"
#include "ui/general/fps_watcher.h"
#include "ui/general/rotation_diagram_2d.h"
#include "ui/general/text_outline.h"

namespace {

using eng::Color;

struct Box {
    int x0, y0, x1, y1;  // pixels, bottom-up rows, inclusive
    bool empty() const { return x1 < x0 || y1 < y0; }
    Box grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box clipped(int w, int h) const { return {std::max(x0, 0), std::max(y0, 0), std::min(x1, w - 1), std::min(y1, h - 1)}; }
};

Box boxOf(eng::GameObject* go) {
    auto c = go->getComponent<eng::ui::RectNode>()->worldCorners();
    return {static_cast<int>(std::ceil(c[0].x)), static_cast<int>(std::ceil(c[0].y)),
            static_cast<int>(std::floor(c[2].x)) - 1, static_cast<int>(std::floor(c[2].y)) - 1};
}

Box intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool near(Color a, Color b, float tol = 0.06f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
// The outline's pink (#FF2E88); neither the cards, the white glyphs nor their
// blends with the orange front card come this close.
bool isOutline(Color c) { return c.r > 0.75f && c.g < 0.35f && c.b > 0.35f; }
// Glyph coverage over the orange front card: white raises green well above the card's.
bool isGlyph(Color c) { return c.g > 0.6f; }
bool isCounterGreen(Color c) { return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f; }

template <class Pred>
int count(const eng::Texture2D& f, Box b, Pred pred) {
    b = b.clipped(f.width(), f.height());
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) n += pred(f.getPixel(x, y)) ? 1 : 0;
    return n;
}

template <class Pred>
Box extent(const eng::Texture2D& f, Box b, Pred pred) {
    b = b.clipped(f.width(), f.height());
    Box out{f.width(), f.height(), -1, -1};
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (pred(f.getPixel(x, y))) out = {std::min(out.x0, x), std::min(out.y0, y), std::max(out.x1, x), std::max(out.y1, y)};
    return out;
}

class WidgetsMiscRender : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(540, 960);
        if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::input::install();
        VornUtils::I18n::I18N::Instance().setLanguage(VornUtils::I18n::LanguageCode::EN);
        layout = cubemerge::WidgetsMiscLayout::Load();
        ASSERT_EQ(layout.items.size(), 5u);
        scene = cubemerge::BuildWidgetsMiscScene(layout);
        stepSeconds(1.2);  // past the cards' one-second move to their slots
    }
    void TearDown() override {
        CoreTest::TearDown();
        eng::render::shutdown();
    }
    std::shared_ptr<eng::Texture2D> capture(const char* docName = nullptr) {
        auto frame = eng::render::captureFrame();
        if (frame && docName) cmtest::keepPicture(*frame, docName);
        return frame;
    }
    eng::GameObject* caption(size_t item) const {
        return scene.items[item]->transform()->find("Caption")->gameObject();
    }
    Color colorOf(size_t item) const { return layout.items[item].color; }

    cubemerge::WidgetsMiscLayout layout;
    cubemerge::WidgetsMiscScene scene;
};

TEST_F(WidgetsMiscRender, TheFrontCardIsTheLargestAndDrawnOverItsNeighbours) {
    auto frame = capture("widgets_misc.png");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 540);
    ASSERT_EQ(frame->height(), 960);
    const size_t n = scene.items.size();
    eng::GameObject* front = scene.items[0];
    EXPECT_EQ(front->transform()->siblingIndex(), static_cast<int>(n) - 1) << "drawn last";

    // The front card shows more of its own colour than any other card shows of its.
    const Box all{0, 0, 539, 959};
    const int frontPixels = count(*frame, all, [&](Color c) { return near(c, colorOf(0)); });
    EXPECT_GT(frontPixels, 15000);
    for (size_t i = 1; i < n; ++i) {
        SCOPED_TRACE(layout.items[i].captionKey);
        const int pixels = count(*frame, all, [&](Color c) { return near(c, colorOf(i)); });
        EXPECT_GT(pixels, 1000) << "every card shows";
        EXPECT_GT(frontPixels, pixels);
    }
    // Where two cards overlap, the middle of the overlap has the colour of the
    // one nearer the front; the front card overlaps the two at the back.
    int overlapsFront = 0;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            Box o = intersect(boxOf(scene.items[a]), boxOf(scene.items[b]));
            if (o.x1 - o.x0 < 6 || o.y1 - o.y0 < 6) continue;
            size_t top = scene.items[a]->transform()->siblingIndex() > scene.items[b]->transform()->siblingIndex() ? a : b;
            overlapsFront += top == 0 ? 1 : 0;
            Color mid = frame->getPixel((o.x0 + o.x1) / 2, (o.y0 + o.y1) / 2);
            EXPECT_TRUE(near(mid, colorOf(top))) << a << " over " << b << ": " << mid.r << "," << mid.g << "," << mid.b;
        }
    EXPECT_EQ(overlapsFront, 2);
    // The screen around the carousel is the camera's background.
    EXPECT_TRUE(near(frame->getPixel(270, 100), layout.background));
    EXPECT_TRUE(near(frame->getPixel(530, 900), layout.background));
}

TEST_F(WidgetsMiscRender, OutlineColourRingsTheCaptionGlyphsOnlyWhileTheEffectIsOn) {
    auto outlined = capture();
    ASSERT_TRUE(outlined);
    // Within the front card only: it is drawn over its neighbours, whose own
    // outlined captions and green face reach into the caption's margin.
    const Box area = intersect(boxOf(caption(0)).grown(6), boxOf(scene.items[0]));
    const int ring = count(*outlined, area, isOutline);
    EXPECT_GT(ring, 150);

    caption(0)->getComponent<Game::TextOutline>()->setEnabled(false);
    step(2);
    auto plain = capture();
    ASSERT_TRUE(plain);
    EXPECT_EQ(count(*plain, area, isOutline), 0) << "the same label without the effect";
    ASSERT_GT(count(*plain, area, isGlyph), 200) << "the caption draws";

    // The ring reaches past the glyphs on every side, by about the outline's
    // distance (6 reference units: 3 pixels at this size), and no further.
    const Box glyphs = extent(*plain, area, isGlyph);
    const Box outline = extent(*outlined, area, isOutline);
    ASSERT_FALSE(outline.empty());
    for (auto [name, beyond] : {std::pair{"left", glyphs.x0 - outline.x0}, {"right", outline.x1 - glyphs.x1},
                                {"bottom", glyphs.y0 - outline.y0}, {"top", outline.y1 - glyphs.y1}}) {
        EXPECT_GE(beyond, 1) << name;
        EXPECT_LE(beyond, 5) << name;
    }
    // Each outline pixel lies beside the glyphs' own coverage.
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x) {
            if (!isOutline(outlined->getPixel(x, y))) continue;
            bool beside = false;
            for (int dy = -5; dy <= 5 && !beside; ++dy)
                for (int dx = -5; dx <= 5 && !beside; ++dx)
                    beside = isGlyph(plain->getPixel(std::clamp(x + dx, 0, 539), std::clamp(y + dy, 0, 959)));
            ASSERT_TRUE(beside) << "outline pixel " << x << "," << y << " away from the glyphs";
        }
    // The other cards' captions are outlined too.
    for (size_t i = 1; i < scene.items.size(); ++i)
        EXPECT_GT(count(*outlined, boxOf(caption(i)).grown(6), isOutline), 20) << layout.items[i].captionKey;
}

TEST_F(WidgetsMiscRender, TheCounterShowsItsGreenRateAtTheTopLeft) {
    EXPECT_NEAR(FPSWatcher::f_Fps, 60, 1);
    const auto* label = eng::debug::findLabel(FPSWatcher::RateText(FPSWatcher::f_Fps));
    ASSERT_NE(label, nullptr);
    auto frame = capture();
    ASSERT_TRUE(frame);
    // Rows count from the bottom; the counter's label sits 10 px from the top-left corner.
    const Box topLeft{5, 960 - 60, 260, 960 - 5};
    EXPECT_GT(count(*frame, topLeft, isCounterGreen), 100);
    EXPECT_EQ(count(*frame, topLeft, [](Color c) { return c.r > 0.8f && c.b < 0.3f; }), 0) << "no yellow or red";
    const int everywhere = count(*frame, {0, 0, 539, 959}, isCounterGreen);
    EXPECT_EQ(everywhere, count(*frame, topLeft, isCounterGreen)) << "green text only at the top left";
}

TEST_F(WidgetsMiscRender, SwipingTheFrontCaptionRightBringsTheLastCardToTheFront) {
    const Box c = boxOf(caption(0));
    const eng::Vec2 p{(c.x0 + c.x1) * 0.5f, (c.y0 + c.y1) * 0.5f};
    eng::input::injectPointerDown(p);
    step();
    for (int i = 1; i <= 8; ++i) {
        eng::input::injectPointerMove(p + eng::Vec2{8.0f * i, 0});
        step();
    }
    eng::input::injectPointerUp(p + eng::Vec2{64, 0});
    step();
    stepSeconds(1.1);
    const size_t last = scene.items.size() - 1;
    EXPECT_EQ(scene.carousel->_items[last]->PosId, 0);
    auto frame = capture();
    ASSERT_TRUE(frame);
    // Beside the front card's icon, level with it: the last card's colour now.
    const Box front = boxOf(scene.items[last]);
    Color side = frame->getPixel(front.x0 + 8, (front.y0 + front.y1) / 2);
    EXPECT_TRUE(near(side, colorOf(last))) << side.r << "," << side.g << "," << side.b;
}

}  // namespace
