// Rectangles laid out by anchors, pivots and offsets inside a surface scaled to the screen.
#include <cmath>

#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

void expectNear(Vec3 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

struct ScreenCase {
    int width, height;
    float match;
    float scale;
    Vec2 panelMin, panelMax;    // panel stretched with 20-unit margins
    Vec2 buttonMin, buttonMax;  // 200 × 100 anchored to the panel's top-right, 10 units in
    Vec2 badgeMin;              // pivot bottom-left at the centre, moved (30, -40)
};

class LayoutAtScreenSize : public cmtest::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutAtScreenSize, AnchorsPivotsAndOffsetsFollowTheScreen) {
    const ScreenCase& c = GetParam();
    RectNode* panel = make::node(root(), "Panel");
    panel->stretchToParent();
    panel->setOffsetMin({20, 20});
    panel->setOffsetMax({-20, -20});
    RectNode* button = make::node(panel->transform(), "Button");
    button->setAnchor({1, 1});
    button->setPivot({1, 1});
    button->setSize({200, 100});
    button->setAnchoredPosition({-10, -10});
    RectNode* badge = make::node(panel->transform(), "Badge");
    badge->setPivot({0, 0});
    badge->setSize({50, 50});
    badge->setAnchoredPosition({30, -40});

    Screen::setSize(c.width, c.height);
    surface->matchWidthOrHeight = c.match;
    step();

    EXPECT_NEAR(surface->scaleFactor(), c.scale, 1e-4f);
    auto p = panel->worldCorners();
    expectNear(p[0], c.panelMin, "panel bottom-left");
    expectNear(p[2], c.panelMax, "panel top-right");
    auto b = button->worldCorners();
    expectNear(b[0], c.buttonMin, "button bottom-left");
    expectNear(b[2], c.buttonMax, "button top-right");
    expectNear(badge->worldCorners()[0], c.badgeMin, "badge pivot");
    // Sizes stay in surface units whatever the screen.
    EXPECT_NEAR(button->size().x, 200, 1e-3f);
    EXPECT_NEAR(panel->size().x, c.width / c.scale - 40, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAtScreenSize,
    ::testing::Values(
        // Half the reference resolution: everything at half size.
        ScreenCase{540, 960, 0.5f, 0.5f, {10, 10}, {530, 950}, {425, 895}, {525, 945}, {285, 460}},
        // A square window: the scale blends width (1.0) and height (0.5625) in log space.
        ScreenCase{1080, 1080, 0.5f, 0.75f, {15, 15}, {1065, 1065}, {907.5f, 982.5f}, {1057.5f, 1057.5f},
                   {562.5f, 510}},
        // The same window matching the height only.
        ScreenCase{1080, 1080, 1.0f, 0.5625f, {11.25f, 11.25f}, {1068.75f, 1068.75f}, {950.625f, 1006.875f},
                   {1063.125f, 1063.125f}, {556.875f, 517.5f}}));

class LayoutTest : public cmtest::UiTest {};

TEST_F(LayoutTest, OffsetsAndSizeAgreeWhateverTheAnchors) {
    RectNode* n = make::node(root(), "Bar");
    n->setAnchors({0, 0.5f}, {1, 0.5f});
    n->setPivot({0, 0.5f});
    n->setOffsetMin({100, -30});
    n->setOffsetMax({-100, 30});
    EXPECT_NEAR(n->size().x, 1080 - 200, 1e-3f);
    EXPECT_NEAR(n->size().y, 60, 1e-3f);
    EXPECT_NEAR(n->offsetMin().x, 100, 1e-3f);
    EXPECT_NEAR(n->offsetMax().y, 30, 1e-3f);
    n->setSize({400, 80});  // stretched: the size beyond the span changes
    EXPECT_NEAR(n->size().x, 400, 1e-3f);
    EXPECT_NEAR(n->sizeOffset().x, 400 - 1080, 1e-3f);
    auto c = n->worldCorners();
    EXPECT_NEAR(c[0].x, 100, 1e-3f);  // the pivot (left edge) stays put
    EXPECT_NEAR(c[0].y, 960 - 40, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAResize) {
    RectNode* n = make::node(root(), "Label");
    n->setAnchor({1, 0});  // bottom-right corner of the screen
    n->setSize({100, 100});
    n->setAnchoredPosition({-100, 100});
    step();
    // A tween or a drag writes the transform directly.
    n->transform()->setPosition({880, 300, 0});
    EXPECT_NEAR(n->anchoredPosition().x, -200, 1e-3f);
    EXPECT_NEAR(n->anchoredPosition().y, 300, 1e-3f);
    Screen::setSize(540, 960);
    step();
    // Still 200 units left of the right edge and 300 up, at the new scale.
    EXPECT_NEAR(n->transform()->position().x, 540 - 100, 1e-3f);
    EXPECT_NEAR(n->transform()->position().y, 150, 1e-3f);
}

TEST_F(LayoutTest, RotationAndScaleOfTheTransformApplyToTheCorners) {
    RectNode* n = make::node(root(), "Dial");
    n->setSize({200, 100});
    n->setAnchoredPosition({0, 0});
    n->transform()->setLocalEulerAngles({0, 0, 90});
    n->transform()->setLocalScale({2, 2, 1});
    auto c = n->worldCorners();
    // Centre of the screen; a 90° turn makes the 400 × 200 box stand 200 wide, 400 tall.
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = c[static_cast<size_t>(i)].x;
        ys[i] = c[static_cast<size_t>(i)].y;
    }
    EXPECT_NEAR(*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4), 200, 0.05f);
    EXPECT_NEAR(*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4), 400, 0.05f);
    EXPECT_NEAR((xs[0] + xs[2]) / 2, 540, 0.05f);
}

TEST(SurfaceScale, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match, want;
    } cases[] = {
        {{1080, 1920}, 0.3f, 1.0f},  {{2160, 3840}, 0.0f, 2.0f},     {{540, 1920}, 0.0f, 0.5f},
        {{540, 1920}, 1.0f, 1.0f},   {{540, 1920}, 0.5f, std::sqrt(0.5f)}, {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Surface::scaleFor(c.screen, {1080, 1920}, c.match), c.want, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

}  // namespace
