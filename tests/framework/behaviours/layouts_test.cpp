/*
 * Checks how hexagon, line and circle layouts place the children of a node. The hex tests look
 * first at the static functions that compute positions, then at the component that applies them to
 * children. Line layouts are applied by setting a count, circle layouts by letting frames run.
 * Inputs that leave no usable size or direction must leave the affected positions or rotations
 * alone and log a warning once rather than on every call, which the warnings() helper counts.
 */
#include <cmath>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "framework/behaviours/bhv_circle_layout.h"
#include "framework/behaviours/bhv_hex_layout.h"
#include "framework/behaviours/bhv_line_layout.h"
#include "support/runtime_fixture.h"

using eng::Vec2;
using eng::Vec3;
using VornUtils::BhvCircleLayout;
using VornUtils::BhvHexLayout;
using VornUtils::BhvLineLayout;

namespace {

// Counts captured warnings that contain the fragment; other log levels are ignored. Tests compare
// the exact number, so it also catches a message that repeats.
int warnings(const char* fragment) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.level == eng::log::Level::Warning && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class LayoutTest : public cmtest::RuntimeTest {
protected:
    // A node with `children` children named "0", "1", ...
    eng::GameObject* row(int children, Vec3 at = {}) {
        // Children are attached after the node has been placed, and they keep index order, so
        // child(node, k) is the one named k.
        eng::GameObject* node = eng::GameObject::create("Row");
        node->transform()->setPosition(at);
        for (int k = 0; k < children; ++k)
            eng::GameObject::create(std::to_string(k))->transform()->setParent(node->transform(), false);
        return node;
    }
    static eng::Transform* child(eng::GameObject* node, int k) { return node->transform()->child(k); }
};

TEST(HexLayoutWidth, CountsTheRingsNeeded) {
    // r rings hold 3r(r - 1) + 1 tiles: 1, 7, 19, 37. The cases sit on both sides of each limit,
    // so 7 children still fit in two rings and 8 need a third. No children still gives one ring.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {7, 2}, {8, 3}, {19, 3}, {20, 4}, {37, 4}, {38, 5}};
    for (auto [children, rings] : cases) EXPECT_EQ(BhvHexLayout::GetHexLayoutWidth(children), rings) << children;
}

TEST_F(LayoutTest, HexRingOfRadiusTwoIsTheCentreAndSixAtTwoSteps) {
    // tile = min(w / (3r - 1), w / (4r - 2) x 2 / sqrt 3): each side of the min wins once.
    struct Case {
        float width, innerRadius, tile;
    };
    // Here r is the inner radius and w is 3. For r = 2 the sides are 3 / 5 = 0.6 and 3 / 6 x 1.155
    // = 0.577, so the second wins. For r = 0.75 they are 3 / 1.25 = 2.4 and 3 x 1.155 = 3.46, so
    // the first does.
    const Case cases[] = {{3, 2, 3.0f / 6 * 2 / std::sqrt(3.0f)}, {3, 0.75f, 3 / 1.25f}};
    for (const Case& c : cases) {
        const auto tiles = BhvHexLayout::GetHexLayoutPositions(2, c.width, c.innerRadius, false);
        ASSERT_EQ(tiles.size(), 7u);
        EXPECT_EQ(tiles[0], (Vec2{0, 0}));
        const float step = c.tile * std::sqrt(3.0f) / 2;
        for (size_t k = 1; k < 7; ++k) {
            EXPECT_NEAR(tiles[k].length(), 2 * step, 1e-4f) << k;
            // Corners 60 degrees apart, the first straight up (90 degrees).
            const float deg = std::atan2(tiles[k].y, tiles[k].x) * eng::kRad2Deg;
            // Tile 1 is at 90 degrees, tile 2 at 150, and so on counter-clockwise. atan2 reports
            // tile 4 as -90 where the formula says 270, so the comparison has to ignore whole
            // turns.
            EXPECT_NEAR(eng::deltaAngle(deg, 30 + 60.0f * static_cast<float>(k)), 0, 1e-3f) << k;
        }
    }
}

TEST_F(LayoutTest, HexBoardOfThreeRingsTilesWithoutGapsOrOverlaps) {
    const auto tiles = BhvHexLayout::GetHexLayoutPositions(3, 3, 2, false);
    ASSERT_EQ(tiles.size(), 19u);
    // The tile size is 0.577 as in the first case of the previous test, and 0.577 x sqrt 3 / 2 =
    // 0.5. Neighbours are therefore 1 apart, and the corners of the outer ring lie 2 from the
    // centre.
    const float step = 0.5f;  // width 3, inner radius 2
    // Every tile has a neighbour two steps away and none nearer: a honeycomb.
    for (size_t a = 0; a < tiles.size(); ++a) {
        float nearest = 1e9f;
        for (size_t b = 0; b < tiles.size(); ++b)
            if (a != b) nearest = std::min(nearest, Vec2::distance(tiles[a], tiles[b]));
        EXPECT_NEAR(nearest, 2 * step, 1e-4f) << a;
        EXPECT_LE(tiles[a].length(), 4 * step + 1e-4f) << a;
    }
}

TEST_F(LayoutTest, HexSortTopPutsTheHighestFirstAndNearTheAxisFirst) {
    // Eight children need three rings, and the list holds every tile of the board, not just eight.
    const auto tiles = BhvHexLayout::GetHexLayoutPositions(8, 1.0f);  // 3 rings, width 2
    ASSERT_EQ(tiles.size(), 19u);
    for (size_t k = 1; k < tiles.size(); ++k) {
        const bool lower = tiles[k].y < tiles[k - 1].y - 1e-4f;
        const bool level = std::fabs(tiles[k].y - tiles[k - 1].y) <= 1e-4f;
        // Within a row, the distance from the axis may not shrink. Two tiles at the same distance
        // left and right may come in either order. The tolerance keeps rounding from splitting one
        // row into two.
        EXPECT_TRUE(lower || (level && std::fabs(tiles[k].x) >= std::fabs(tiles[k - 1].x) - 1e-4f)) << k;
    }
    EXPECT_NEAR(tiles[0].x, 0, 1e-4f);  // the top of the board is on the axis
}

TEST_F(LayoutTest, HexUpdatePlacesChildrenInTheFloorPlaneAndHidesTheRest) {
    eng::GameObject* node = row(9);
    auto* hex = node->addComponent<BhvHexLayout>();
    hex->UpdateLayout();  // defaults: 2 rings, 7 tiles
    // These arguments spell out the component's defaults, so its result can be compared with the
    // bare function. A tile's y becomes the child's z, and children 7 and 8 have no tile.
    const auto tiles = BhvHexLayout::GetHexLayoutPositions(2, 3, 2, false);
    for (int k = 0; k < 9; ++k) {
        eng::Transform* c = child(node, k);
        EXPECT_EQ(c->gameObject()->activeSelf(), k < 7) << k;
        if (k < 7) {
            EXPECT_EQ(c->localPosition(), (Vec3{tiles[k].x, 0, tiles[k].y})) << k;
        }
    }
}

TEST_F(LayoutTest, HexWithoutATileSizeMakesNoPositionsAndLeavesChildrenAlone) {
    // 3r - 1 <= 0 or 4r - 2 <= 0 (or no number at all).
    for (float r : {0.5f, 0.4f, 1.0f / 3, 0.0f, -2.0f, std::nanf("")}) {
        SCOPED_TRACE(r);
        eng::log::clearCaptured();
        // The warning count below is per radius. Without a fresh start in each round, messages
        // from earlier radii would add up.
        eng::resetAll();
        EXPECT_TRUE(BhvHexLayout::GetHexLayoutPositions(3, 3, r, true).empty());
        EXPECT_TRUE(BhvHexLayout::GetHexLayoutPositions(5, r).empty());
        eng::GameObject* node = row(2);
        // A position no layout would produce, so any unwanted placement shows.
        child(node, 1)->setLocalPosition({4, 5, 6});
        auto* hex = node->addComponent<BhvHexLayout>();
        hex->innerRadius = r;
        hex->UpdateLayout();
        hex->UpdateLayout();
        EXPECT_EQ(child(node, 1)->localPosition(), (Vec3{4, 5, 6}));
        EXPECT_TRUE(child(node, 1)->gameObject()->activeSelf());
        EXPECT_EQ(warnings("no tile size"), 2);  // once from the shared list, once from the component
    }
}

TEST_F(LayoutTest, LineLayoutCentresOddAndEvenRowsOnThePivot) {
    struct Case {
        int count;
        float pivot;
        std::vector<float> at;  // multiples of gridSize along the direction
    };
    // An odd row keeps its children on whole cells and an even row sits half a cell off. With
    // pivot 0, three children stand at 0, 1, 2 and four at 0.5 to 3.5; pivot 1 puts the row on the
    // negative side.
    const Case cases[] = {
        {3, 0.5f, {-1, 0, 1}},     {4, 0.5f, {-1.5f, -0.5f, 0.5f, 1.5f}}, {1, 0.5f, {0}},
        {3, 0, {0, 1, 2}},         {4, 0, {0.5f, 1.5f, 2.5f, 3.5f}},      {2, 1, {-1.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " pivot " + std::to_string(c.pivot));
        eng::GameObject* node = row(5, {10, 0, 0});
        auto* line = node->addComponent<BhvLineLayout>();
        // If the length counted, all distances would come out three times too large.
        line->direction = {0, 3, 0};  // not a unit vector: only its direction counts
        line->gridSize = 2;
        line->pivot = c.pivot;
        line->setCount(c.count);
        for (int k = 0; k < 5; ++k) {
            eng::Transform* ch = child(node, k);
            ASSERT_EQ(ch->gameObject()->activeSelf(), k < c.count) << k;
            if (k < c.count) {
                Vec3 p = ch->position();
                // The first child of four at pivot 0.5 belongs at -1.5 cells, so at y = -3 with
                // cells of 2. x keeps the row's own 10.
                EXPECT_NEAR(p.y, 2 * c.at[k], 1e-5f) << k;
                EXPECT_EQ(p.x, 10) << k;
            }
        }
        eng::destroy(node);
        step();
    }
}

TEST_F(LayoutTest, LineCountIsHeldToTheChildrenAndZeroHidesThemAll) {
    eng::GameObject* node = row(3);
    auto* line = node->addComponent<BhvLineLayout>();
    line->setCount(9);
    EXPECT_EQ(line->count(), 3);
    line->setCount(-2);
    EXPECT_EQ(line->count(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(child(node, k)->gameObject()->activeSelf()) << k;
}

TEST_F(LayoutTest, LineWithNoDirectionPlacesNothingAndSaysSoOnce) {
    eng::GameObject* node = row(2);
    child(node, 0)->setLocalPosition({7, 0, 0});
    auto* line = node->addComponent<BhvLineLayout>();
    line->direction = {};
    // Two layouts run with the zero direction, so a single warning proves that it is not repeated.
    // The second count also hides child 1.
    line->setCount(2);
    line->setCount(1);
    EXPECT_EQ(child(node, 0)->localPosition(), (Vec3{7, 0, 0}));
    EXPECT_FALSE(child(node, 1)->gameObject()->activeSelf());  // counting still works
    EXPECT_EQ(warnings("direction has no length"), 1);
}

TEST_F(LayoutTest, CircleAverageFillSpreadsFourChildrenAQuarterApartEveryFrame) {
    eng::GameObject* node = row(4, {1, 2, 3});
    auto* circle = node->addComponent<BhvCircleLayout>();
    circle->radius = 2;
    step();
    for (int k = 0; k < 4; ++k) {
        const Vec3 a = child(node, k)->position() - Vec3{1, 2, 3};
        // The modulo pairs the last child with the first, so the closing gap is checked as well.
        const Vec3 b = child(node, (k + 1) % 4)->position() - Vec3{1, 2, 3};
        EXPECT_NEAR(a.magnitude(), 2, 1e-5f) << k;
        EXPECT_NEAR(a.y, 0, 1e-5f) << k;
        EXPECT_NEAR(Vec3::dot(a, b), 0, 1e-4f) << k;  // 90 degrees
    }
    EXPECT_NEAR(Vec3::distance(child(node, 0)->position(), {1, 2, 5}), 0, 1e-5f);  // starts forward
    node->transform()->setPosition({0, 0, 0});
    step();
    // Angle 0 points along +z, so with the node at the origin the first child belongs at (0, 0,
    // 2).
    EXPECT_NEAR(Vec3::distance(child(node, 0)->position(), {0, 0, 2}), 0, 1e-5f);
}

TEST_F(LayoutTest, CircleFixedStepVerticalTurnsAboutForwardFromUp) {
    eng::GameObject* node = row(3);
    auto* circle = node->addComponent<BhvCircleLayout>();
    circle->mode = BhvCircleLayout::FixedStep;
    circle->circleAxis = BhvCircleLayout::Vertical;
    circle->spacing = 30;
    circle->offset = 10;
    // With a radius of 1 and the node at the origin, a child's y is the cosine of its angle from
    // up. The expected angles are 10, 40 and 70 degrees.
    circle->radius = 1;
    step();
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = child(node, k)->position();
        EXPECT_NEAR(p.z, 0, 1e-5f) << k;
        // Rounding can push y slightly past 1, where acos returns NaN, so it is clamped first.
        const float fromUp = std::acos(std::clamp(p.y, -1.0f, 1.0f)) * eng::kRad2Deg;
        EXPECT_NEAR(fromUp, 10 + 30.0f * static_cast<float>(k), 1e-2f) << k;
    }
}

TEST_F(LayoutTest, CircleChildrenFaceTheNodeOrTheWorld) {
    for (auto axis : {BhvCircleLayout::Horizontal, BhvCircleLayout::Vertical}) {
        SCOPED_TRACE(static_cast<int>(axis));
        eng::GameObject* node = row(3, {0, 1, 0});
        // A tilted start shows that both orientations come from the layout and are not left over
        // from creation.
        for (int k = 0; k < 3; ++k) child(node, k)->setLocalEulerAngles({10, 20, 30});
        auto* circle = node->addComponent<BhvCircleLayout>();
        circle->circleAxis = axis;
        circle->radius = 3;
        circle->lookAtToPivot = true;
        step();
        for (int k = 0; k < 3; ++k) {
            eng::Transform* c = child(node, k);
            const Vec3 toNode = (node->transform()->position() - c->position()).normalized();
            // The axis decides which side of the child turns to the centre: its up vector in a
            // horizontal circle, its forward vector in a vertical one.
            const Vec3 facing = axis == BhvCircleLayout::Horizontal ? c->up() : c->forward();
            EXPECT_NEAR(Vec3::distance(facing, toNode), 0, 1e-4f) << k;
        }
        circle->lookAtToPivot = false;
        step();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(Vec3::distance(child(node, k)->up(), Vec3::up()), 0, 1e-5f) << k;
            EXPECT_NEAR(Vec3::distance(child(node, k)->forward(), Vec3::forward()), 0, 1e-5f) << k;
        }
        eng::destroy(node);
        step();
    }
}

TEST_F(LayoutTest, CircleOfRadiusZeroLookingAtItsCentreSkipsTheTurn) {
    eng::GameObject* node = row(2);
    child(node, 1)->setLocalEulerAngles({0, 45, 0});
    auto* circle = node->addComponent<BhvCircleLayout>();
    // Every child then sits exactly on the centre, and the direction to look in has zero length.
    // Rotations must stay as they were, with one warning for two children over three frames.
    circle->radius = 0;
    circle->lookAtToPivot = true;
    step(3);
    for (int k = 0; k < 2; ++k) {
        const eng::Quat q = child(node, k)->rotation();
        EXPECT_TRUE(std::isfinite(q.x + q.y + q.z + q.w)) << k;
        EXPECT_TRUE(finite(child(node, k)->position())) << k;
    }
    EXPECT_NEAR(child(node, 1)->eulerAngles().y, 45, 1e-3f);
    EXPECT_EQ(warnings("sits on the centre"), 1);
}

}  // namespace
