/*
 * Checks the arithmetic that stacks models in layers, from layer sizes to positions to moved
 * children. GetTowerHeights splits a count into layers, the ring and line helpers place one layer,
 * GetTowerPositions yields a whole shape, and RefreshLayout applies it to the children of an
 * object. Arguments that can't form a tower give an empty or zero result and, where the log is
 * checked, an error.
 */
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "core/tower/bhv_3d_shape_layout.h"
#include "engine/base/log.h"
#include "support/runtime_fixture.h"

namespace {

using Shape = Bhv3DShapeLayout::Shape;

class TowerLayout : public cmtest::RuntimeTest {};

TEST_F(TowerLayout, LayerSizesHoldEveryModelAndShrinkGoingUp) {
    struct Case {
        int children, bottom, offset;
        std::vector<int> heights;
    };
    // Layers shrink by the step: 12 on 5 is 5 + 4 + 3. A full pyramid on 5 holds 15, so 20 leaves
    // five over, which become a second layer of 5 next to the first, keeping the sizes from
    // growing on the way up.
    for (const Case& c : {Case{12, 5, 1, {5, 4, 3}},
                          Case{13, 5, 1, {5, 4, 3, 1}},   // the last layer takes what is left
                          Case{3, 5, 1, {3}},             // fewer than a bottom layer
                          Case{20, 5, 1, {5, 5, 4, 3, 2, 1}},  // a full pyramid and a bottom to spare
                          Case{23, 5, 1, {5, 5, 4, 4, 3, 2, 1}},
                          Case{10, 3, 0, {3, 3, 3, 1}},
                          Case{7, 2, 5, {2, 2, 2, 2}},    // one layer a step: the rest on layers like it
                          Case{0, 5, 1, {}}}) {
        const std::vector<int> h = Bhv3DShapeLayout::GetTowerHeights(c.children, c.bottom, c.offset);
        EXPECT_EQ(h, c.heights) << c.children << " on " << c.bottom << " step " << c.offset;
        // The layers may have room to spare: 23 models get layers for 24, and 7 on 2 get layers
        // for 8. The sum is therefore a lower bound, not an equality.
        EXPECT_GE(std::accumulate(h.begin(), h.end(), 0), c.children);
    }
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error));
}

TEST_F(TowerLayout, ArgumentsThatCannotStandAreRefusedAndLogged) {
    struct Case {
        int children, bottom, offset;
    };
    for (const Case& c : {Case{10, 5, -1}, Case{10, -2, 1}, Case{10, 0, 1}}) {
        // Without this, the message from the case before would satisfy the check.
        eng::log::clearCaptured();
        EXPECT_TRUE(Bhv3DShapeLayout::GetTowerHeights(c.children, c.bottom, c.offset).empty());
        EXPECT_TRUE(eng::log::contains("no tower", eng::log::Level::Error)) << c.bottom << " " << c.offset;
    }
    eng::log::clearCaptured();
    // Zero means that no bottom layer fits, both for a widest layer of 0 and for a negative step.
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 0, 1, 1), 0);
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 5, -1, 1), 0);
    EXPECT_TRUE(eng::log::contains("no bottom layer", eng::log::Level::Error));
    // A refused layout moves nothing.
    TowerInfo info;
    info.offsetCount = -1;
    EXPECT_TRUE(Bhv3DShapeLayout::GetTowerPositions({0.2f, 0.2f, 0.2f}, 6, Shape::Tower, info).empty());
}

TEST_F(TowerLayout, FitBottomIsTheLastLayerOfAPyramidFromTheTop) {
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(10, 9, 1, 1), 4);   // 1 + 2 + 3 + 4
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(11, 9, 1, 1), 5);   // one more needs a fifth
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(100, 5, 1, 1), 5);  // never wider than allowed
    // With a step of 0 the layers never widen, and all seven go into one.
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(7, 9, 0, 1), 7);
    EXPECT_EQ(Bhv3DShapeLayout::GetFitTowerBottomCount(0, 9, 1, 1), 1);
}

TEST_F(TowerLayout, RingsAndLines) {
    // The ring starts on +x and goes on towards +z in quarter turns. Sine and cosine leave small
    // remainders, hence the tolerance.
    const std::vector<eng::Vec3> ring = Bhv3DShapeLayout::GetRingPositions(1.0f, 4, 0.0f);
    const eng::Vec3 want[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    ASSERT_EQ(ring.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_LT((ring[i] - want[i]).magnitude(), 1e-5f) << i;
    const std::vector<eng::Vec3> line = Bhv3DShapeLayout::GetLinePositions(2.0f, 4, 9.0f);
    ASSERT_EQ(line.size(), 4u);
    // A width of 2 over four models gives slots of 0.5, with each model in the middle of its slot:
    // -1 + 0.25 = -0.75.
    const float xs[] = {-0.75f, -0.25f, 0.25f, 0.75f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(line[i].x, xs[i]);
    // A single model stands at the centre, whatever the radius and angle.
    EXPECT_EQ(Bhv3DShapeLayout::GetRingPositions(3.0f, 1, 45.0f), std::vector<eng::Vec3>{eng::Vec3{}});
    EXPECT_TRUE(Bhv3DShapeLayout::GetLinePositions(3.0f, 0, 0.0f).empty());
    EXPECT_FLOAT_EQ(Bhv3DShapeLayout::GetRadiusScaleByCount(3), 0.67f);
    EXPECT_FLOAT_EQ(Bhv3DShapeLayout::GetRadiusScaleByCount(8), 1.43f);
}

// Distance from the layer's axis of each model, by layer height.
std::vector<float> radiiByLayer(const std::vector<eng::Vec3>& ps, float layerHeight) {
    std::vector<float> r;
    for (const eng::Vec3& p : ps) {
        // Adding a half rounds to the nearest layer, so a height a hair under 2 * layerHeight
        // still counts as layer 2 and isn't cut down to 1. Heights must not be negative.
        const auto k = static_cast<std::size_t>(p.y / layerHeight + 0.5f);
        if (r.size() <= k) r.resize(k + 1, 0.0f);
        // The widest model stands for its layer.
        r[k] = std::max(r[k], std::hypot(p.x, p.z));
    }
    return r;
}

TEST_F(TowerLayout, ShapesAndSizesWithAndWithoutAutoSize) {
    const eng::Vec3 cell{0.2f, 0.25f, 0.4f};
    TowerInfo info;
    info.bottomCount = 5;
    info.offsetCount = 1;
    info.bottomRadius = 0.6f;
    info.offsetRadius = 0.15f;

    // Rings narrowing by the step per distinct layer size, never under a cell.
    auto tower = Bhv3DShapeLayout::GetTowerPositions(cell, 12, Shape::Tower, info);
    ASSERT_EQ(tower.size(), 12u);
    // Twelve models make layers of 5, 4 and 3, so the radius falls twice by 0.15: 0.6, 0.45, 0.3.
    const std::vector<float> r = radiiByLayer(tower, cell.y);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0], 0.6f, 1e-4f);
    EXPECT_NEAR(r[1], 0.45f, 1e-4f);
    EXPECT_NEAR(r[2], 0.3f, 1e-4f);

    // Lines as wide as the radius says, one layer up each.
    auto heap = Bhv3DShapeLayout::GetTowerPositions(cell, 9, Shape::Heap, info);
    ASSERT_EQ(heap.size(), 9u);
    // Each slot is 0.12 wide, so the first model is at -0.3 + 0.06.
    EXPECT_FLOAT_EQ(heap[0].x, -0.24f);  // width 0.6 over 5
    EXPECT_FLOAT_EQ(heap[5].y, cell.y);

    // Rows on the ground, centred along z.
    auto plane = Bhv3DShapeLayout::GetTowerPositions(cell, 9, Shape::Plane, info);
    ASSERT_EQ(plane.size(), 9u);
    for (const eng::Vec3& p : plane) EXPECT_EQ(p.y, 0.0f);
    // Nine models form rows of 5 and 4, so the two rows lie half a cell depth either side of zero.
    EXPECT_FLOAT_EQ(plane.front().z, -cell.z * 0.5f);
    EXPECT_FLOAT_EQ(plane.back().z, cell.z * 0.5f);

    // Sized by the count: the bottom fits a pyramid of 10 (4 wide), rings by their size.
    info.autoSize = true;
    // With autoSize on, this is only an upper limit; the ten models need a bottom of 4, and
    // bottomRadius no longer sets the width.
    info.bottomCount = 9;
    auto fitted = Bhv3DShapeLayout::GetTowerPositions(cell, 10, Shape::Tower, info);
    ASSERT_EQ(fitted.size(), 10u);
    const std::vector<float> fr = radiiByLayer(fitted, cell.y);
    ASSERT_EQ(fr.size(), 4u);
    EXPECT_NEAR(fr[0], 0.1f, 1e-4f);   // min(0.2 × 0.5 × 1.0, 0.2)
    EXPECT_NEAR(fr[1], 0.067f, 1e-4f);  // 0.67 for three
    EXPECT_NEAR(fr[3], 0.0f, 1e-4f);   // one alone stands on the axis
    auto fittedHeap = Bhv3DShapeLayout::GetTowerPositions(cell, 10, Shape::Heap, info);
    // The line is 0.8 wide, so the first model is at -0.4 + 0.1. Index 4 opens the next layer, 0.6
    // wide, at -0.3 + 0.1.
    EXPECT_FLOAT_EQ(fittedHeap[0].x, -0.3f);  // 4 × 0.2 wide, over 4
    EXPECT_FLOAT_EQ(fittedHeap[4].x, -0.2f);  // 3 × 0.2 wide, over 3
}

TEST_F(TowerLayout, RefreshMovesTheChildrenInOrder) {
    eng::GameObject* stack = eng::GameObject::create("Stack");
    auto* layout = stack->addComponent<Bhv3DShapeLayout>();
    layout->shape = Shape::Heap;
    layout->towerInfo.bottomCount = 2;
    layout->towerInfo.offsetCount = 1;
    layout->towerInfo.bottomRadius = 1.0f;
    layout->cellSize = {0.5f, 1.0f, 0.5f};
    std::vector<eng::GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(eng::GameObject::create("Model"));
        kids.back()->transform()->setParent(stack->transform(), false);
    }
    layout->RefreshLayout();
    // Three models on a bottom of 2 make layers of 2 and 1. A width of 1 gives two slots centred
    // at -0.25 and 0.25, and the third child stands alone in the middle, one cell height up.
    EXPECT_EQ(kids[0]->transform()->localPosition(), eng::Vec3(-0.25f, 0, 0));
    EXPECT_EQ(kids[1]->transform()->localPosition(), eng::Vec3(0.25f, 0, 0));
    EXPECT_EQ(kids[2]->transform()->localPosition(), eng::Vec3(0, 1, 0));

    // Refused: everything stays where it was.
    layout->towerInfo.bottomCount = -1;
    // A negative bottom count gives no positions, so there is nothing to apply to the children.
    layout->RefreshLayout();
    EXPECT_EQ(kids[2]->transform()->localPosition(), eng::Vec3(0, 1, 0));
}

}  // namespace
