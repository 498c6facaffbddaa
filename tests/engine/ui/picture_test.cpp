// Geometry of pictures: radial, linear and sliced fills.
#include <cmath>

#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Adds one helper to the shared fixture so that a test can start from a picture of a known size
// under the root surface.
class PictureTest : public cmtest::UiTest {
protected:
    // Inside this member, make:: still names the namespace, because lookup of a name before ::
    // ignores functions.
    Picture* make(Vec2 size) {
        Picture* p = make::picture(root(), "Picture");
        p->rectNode()->setSize(size);
        return p;
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Expected filled area divided by the rectangle's area, from 0 for nothing to 1 for the whole.
    float areaShare;
    // Every vertex, in normalised coordinates of the rectangle, must satisfy this.
    bool (*inside)(Vec2 n);
};

// Slack in normalised units, so that vertices lying exactly on a boundary pass despite rounding;
// across a width of 200 it is 0.2 units.
constexpr float kE = 1e-3f;
bool anywhere(Vec2) { return true; }
bool topRight(Vec2 n) { return n.x >= 0.5f - kE && n.y >= 0.5f - kE; }
bool topLeft(Vec2 n) { return n.x <= 0.5f + kE && n.y >= 0.5f - kE; }
bool bottomLeft(Vec2 n) { return n.x <= 0.5f + kE && n.y <= 0.5f + kE; }
bool lowerHalf(Vec2 n) { return n.y <= 0.5f + kE; }
bool leftHalf(Vec2 n) { return n.x <= 0.5f + kE; }
// The line y = x in normalised coordinates runs from corner to corner, so in a 200 × 100 rectangle
// it is not a 45° line on screen.
bool belowDiagonal(Vec2 n) { return n.y <= n.x + kE; }
bool leftQuarter(Vec2 n) { return n.x <= 0.25f + kE; }
// Filling 0.6 from the top leaves the band from 1 - 0.6 = 0.4 up to 1.
bool topSixty(Vec2 n) { return n.y >= 0.4f - kE; }

class FillGeometry : public PictureTest, public ::testing::WithParamInterface<FillCase> {};

// The area alone would accept a fill in the wrong corner, and the place alone would accept one too
// small, so both are checked.
TEST_P(FillGeometry, CoversTheExpectedShareAndPlace) {
    const FillCase& c = GetParam();
    Vec2 size{200, 100};  // not square: radial angles are normalised to the rectangle
    Picture* p = make(size);
    p->setMode(PictureMode::Filled);
    p->setFillMethod(c.method);
    p->setFillOrigin(c.origin);
    p->setFillClockwise(c.clockwise);
    p->setFillAmount(c.amount);
    const Geometry& g = p->geometry();
    EXPECT_NEAR(g.area() / (size.x * size.y), c.areaShare, 1e-4f);
    Rect r = p->rectNode()->rect();
    for (const UiVertex& v : g.vertices) {
        // Subtracting the rectangle's origin makes the result independent of the pivot: a vertex
        // 50 units from the left edge of 200 gives 0.25.
        Vec2 n{(v.position.x - r.x) / r.width, (v.position.y - r.y) / r.height};
        EXPECT_TRUE(c.inside(n)) << n.x << "," << n.y;
        // Without a sprite the texture spans the rectangle: uv follows position.
        EXPECT_NEAR(v.uv.x, n.x, 1e-4f);
        EXPECT_NEAR(v.uv.y, n.y, 1e-4f);
    }
}

// The eighth is the triangle (0.5, 0.5), (0.5, 1), (1, 1): half of 0.5 × 0.5 is 0.125, which holds
// because angles are normalised. The lambda turns the case name into the test name, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillGeometry,
    ::testing::Values(FillCase{"radial360Empty", FillMethod::Radial360, 2, true, 0, 0, anywhere},
                      FillCase{"radial360QuarterFromTopClockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, topRight},
                      FillCase{"radial360QuarterFromTopCounter", FillMethod::Radial360, 2, false, 0.25f, 0.25f, topLeft},
                      FillCase{"radial360QuarterFromBottom", FillMethod::Radial360, 0, true, 0.25f, 0.25f, bottomLeft},
                      FillCase{"radial360HalfFromRight", FillMethod::Radial360, 1, true, 0.5f, 0.5f, lowerHalf},
                      FillCase{"radial360Full", FillMethod::Radial360, 3, true, 1, 1, anywhere},
                      FillCase{"radial360EighthIsATriangle", FillMethod::Radial360, 2, true, 0.125f, 0.125f, topRight},
                      FillCase{"radial90Half", FillMethod::Radial90, 0, false, 0.5f, 0.5f, belowDiagonal},
                      FillCase{"radial90Full", FillMethod::Radial90, 2, true, 1, 1, anywhere},
                      FillCase{"radial180Half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, leftHalf},
                      FillCase{"horizontalQuarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, leftQuarter},
                      FillCase{"verticalFromTop", FillMethod::Vertical, 1, true, 0.6f, 0.6f, topSixty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, FillAmountIsClampedAndRebuildsTheGeometry) {
    Picture* p = make({100, 100});
    p->setMode(PictureMode::Filled);
    p->setFillAmount(0.5f);
    EXPECT_NEAR(p->geometry().area(), 5000, 0.5f);
    p->setFillAmount(7);
    EXPECT_EQ(p->fillAmount(), 1);
    EXPECT_NEAR(p->geometry().area(), 10000, 0.5f);
    // NaN fails ordinary comparisons, so it needs its own expectation: it counts as 0 and leaves
    // no geometry.
    p->setFillAmount(NAN);
    EXPECT_EQ(p->fillAmount(), 0);
    EXPECT_TRUE(p->geometry().empty());
}

TEST_F(PictureTest, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    auto tex = std::make_shared<Texture2D>(40, 40, "panel");
    Picture* p = make({200, 100});
    p->setSprite(makeSprite(tex, {10, 10, 10, 10}));
    p->setMode(PictureMode::Sliced);
    const Geometry& g = p->geometry();
    // Borders cut the picture into 3 × 3 quads of two triangles, so 9 × 6 = 54 indices.
    EXPECT_EQ(g.indices.size(), 9u * 6u);
    EXPECT_NEAR(g.area(), 200 * 100, 0.5f);
    // The first quad is the bottom-left corner: 10 × 10 units showing a quarter of the texture's width.
    EXPECT_NEAR(g.vertices[2].position.x - g.vertices[0].position.x, 10, 1e-4f);
    // The left border takes 10 of the texture's 40 pixels, so u ends at 10 / 40 = 0.25.
    EXPECT_NEAR(g.vertices[2].uv.x, 0.25f, 1e-4f);
    p->setFillCenter(false);
    EXPECT_EQ(p->geometry().indices.size(), 8u * 6u);
    // Borders wider than the rectangle shrink instead of overlapping.
    p->rectNode()->setSize({10, 10});
    // The centre is still switched off here. Borders of 10 + 10 must fit in 10, leaving no middle,
    // so the border quads cover the full 10 × 10 = 100 by themselves.
    EXPECT_NEAR(p->geometry().area(), 100, 0.01f);
}

TEST_F(PictureTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    auto tex = std::make_shared<Texture2D>(40, 20, "wide");
    Picture* p = make({200, 200});
    p->setSprite(makeSprite(tex));
    p->setPreserveAspect(true);
    const Geometry& g = p->geometry();
    // A 2:1 sprite in a 200 × 200 square is limited by the width, so it is drawn 200 × 100.
    EXPECT_NEAR(g.area(), 200 * 100, 0.5f);
    p->setNativeSize();
    EXPECT_EQ(p->rectNode()->size(), (Vec2{40, 20}));
}

}  // namespace
