// Clips drawn on the GPU: offscreen pixels at the edges of nested clips.
#include "engine/render/render_system.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// With a constant scale of 1, one layout unit is one pixel, so the rectangles in the tests can be
// compared directly with pixel coordinates.
class ClipRenderTest : public cmtest::OffscreenUiTest {
protected:
    void SetUp() override {
        cmtest::OffscreenUiTest::SetUp();
        startOffscreen(120, 200);
        surface->scaleMode = ScaleMode::ConstantPixelSize;
        surface->constantScale = 1;
    }
    // With anchor and pivot both at (0, 0), min is the offset of the node's lower corner from its
    // parent's lower corner, so nested positions add up: {10, 10} and {30, 20} give (40, 30).
    RectNode* clipNode(Transform* parent, const std::string& name, Vec2 min, Vec2 size) {
        RectNode* n = make::node(parent, name);
        n->setAnchor({0, 0});
        n->setPivot({0, 0});
        n->setSize(size);
        n->setAnchoredPosition(min);
        n->gameObject()->addComponent<RectClip>();
        return n;
    }
    // The two limits leave a gap: a half-covered red pixel of 0.5 is neither red nor black, so a
    // blurred clip edge fails the test.
    static bool isRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool isBlack(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }
};

TEST_F(ClipRenderTest, NestedClipsKeepExactlyTheirOverlap) {
    // Outer 10..70 × 10..90, inner from (40, 30), 60 × 60: together x 40..70, y 30..90.
    RectNode* outer = clipNode(root(), "Outer", {10, 10}, {60, 80});
    RectNode* inner = clipNode(outer->transform(), "Inner", {30, 20}, {60, 60});
    // Reaches past the 120 x 200 screen on every side, so a pixel that escapes the clips turns
    // red.
    box(inner->transform(), "Flood", {-200, -200}, {600, 600})->setColor(Color::red());
    // A sibling of the outer clip is not clipped by it.
    box(root(), "Free", {100, 150}, {10, 10})->setColor(Color::red());
    step(2);
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    int red = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            bool inOverlap = x >= 40 && x < 70 && y >= 30 && y < 90;
            bool inFree = x >= 100 && x < 110 && y >= 150 && y < 160;
            Color c = frame->getPixel(x, y);
            if (inOverlap || inFree) {
                ASSERT_TRUE(isRed(c)) << "pixel " << x << "," << y << " should be drawn";
                ++red;
            } else {
                ASSERT_TRUE(isBlack(c)) << "pixel " << x << "," << y << " is outside the clips";
            }
        }
    // Also catches a frame too small to hold both areas, which the loop alone would accept.
    EXPECT_EQ(red, 30 * 60 + 100);
}

TEST_F(ClipRenderTest, AClipMovedOrSwitchedOffRedrawsFromTheNewRectangle) {
    RectNode* clip = clipNode(root(), "Clip", {0, 0}, {20, 20});
    box(clip->transform(), "Flood", {0, 0}, {100, 100})->setColor(Color::red());
    step();
    clip->setAnchoredPosition({50, 50});
    step();
    auto moved = render::captureFrame();
    ASSERT_TRUE(moved);
    EXPECT_TRUE(isBlack(moved->getPixel(5, 5)));
    EXPECT_TRUE(isRed(moved->getPixel(55, 55)));
    // The box moves with its clip and now covers 50..150, so only the clip's edge at 70 keeps this
    // pixel black.
    EXPECT_TRUE(isBlack(moved->getPixel(75, 55)));
    // Only the clip component is switched off; its node and the box stay, so the box shows beyond
    // 70.
    clip->gameObject()->getComponent<RectClip>()->setEnabled(false);
    step();
    auto open = render::captureFrame();
    EXPECT_TRUE(isRed(open->getPixel(75, 55)));
}

}  // namespace
