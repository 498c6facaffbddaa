/*
 * Checks a quadtree that stores pointers to bodies, splits an overfull leaf into four children A
 * to D, and answers circle and rectangle queries with the contents of whole leaves. Child nodes
 * come from a process-wide pool and go back to it on Clear, so the tests also count spare and
 * created nodes. That pool is shared state: the fixture resets it around each test, and exact
 * counts such as 1000 spares depend on this. The fixture owns the bodies, and a tree declared in a
 * test ends before they do.
 */
#include "framework/utils/quad_tree.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "gtest/gtest.h"

using namespace VornUtils;
using Body = QuadTree::IQuadTreeBody;

namespace {

struct Point : Body {
    eng::Vec2 at;
    explicit Point(eng::Vec2 p) : at(p) {}
    eng::Vec2 Position() const override { return at; }
};

class QuadTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetAll();
        // The limit tests search the captured log for a refusal, so messages from an earlier test
        // must not remain.
        eng::log::clearCaptured();
        eng::log::setConsoleLevel(eng::log::Level::Error);
    }
    void TearDown() override { eng::resetAll(); }
    // The tree keeps the returned pointer. A deque does not move its elements when it grows at the
    // end, whereas a vector could leave the tree with dangling pointers.
    Point* body(float x, float y) { return &points.emplace_back(eng::Vec2{x, y}); }
    std::deque<Point> points;  // stable addresses
};

const Rect kRoot{0, 0, 100, 100};

TEST_F(QuadTreeTest, SevenDistinctBodiesSplitTheRootOnce) {
    QuadTree tree(kRoot);
    // Split at 50, these go two to A (10,10 and 20,30), two to B (80,10 and 90,40), one to C
    // (70,70) and two to D (10,90 and 40,60).
    const eng::Vec2 at[] = {{10, 10}, {20, 30}, {80, 10}, {90, 40}, {70, 70}, {10, 90}, {40, 60}};
    for (int i = 0; i < 6; ++i) tree.AddBody(body(at[i].x, at[i].y));
    EXPECT_TRUE(tree.isLeaf());  // six fit
    tree.AddBody(body(at[6].x, at[6].y));
    ASSERT_FALSE(tree.isLeaf());
    // A split hands the bodies down, so an inner node keeps none of its own.
    EXPECT_TRUE(tree.bodies().empty());
    // The root counts too: 1 + 4.
    EXPECT_EQ(tree.nodeCount(), 5);
    EXPECT_EQ(tree.childA()->bodies().size(), 2u);
    EXPECT_EQ(tree.childB()->bodies().size(), 2u);
    EXPECT_EQ(tree.childC()->bodies().size(), 1u);
    EXPECT_EQ(tree.childD()->bodies().size(), 2u);
    // The children run around the centre: A low x and low y, B high x, C high in both, D high y.
    EXPECT_EQ(tree.childC()->bounds(), (Rect{50, 50, 50, 50}));
    EXPECT_EQ(tree.childD()->bounds(), (Rect{0, 50, 50, 50}));
    EXPECT_EQ(tree.childB()->level(), 1);
    EXPECT_EQ(tree.childB()->parent(), &tree);
    for (auto& p : points) EXPECT_EQ(tree.GetLowestChild(p.at)->bodies().size() > 0, true);
}

TEST_F(QuadTreeTest, SevenBodiesAtOnePointSplitDownToTheLastLevel) {
    QuadTree tree(kRoot);
    // Splitting cannot separate equal points. All seven land in the same child again and again
    // until the level limit stops it.
    for (int i = 0; i < 7; ++i) tree.AddBody(body(30, 30));
    QuadTree* leaf = tree.GetLowestChild({30, 30});
    EXPECT_EQ(leaf->level(), 6);
    EXPECT_EQ(leaf->bodies().size(), 7u);
    // Six splits, one per level from 0 to 5, add four nodes apiece: 25 with the root.
    EXPECT_EQ(tree.nodeCount(), 1 + 6 * 4);
    // The last level never splits, whatever it holds.
    for (int i = 0; i < 20; ++i) tree.AddBody(body(30, 30));
    EXPECT_EQ(tree.GetLowestChild({30, 30})->bodies().size(), 27u);
    EXPECT_EQ(tree.nodeCount(), 25);
}

struct QuadrantCase {
    eng::Vec2 point;
    char quadrant;
};

TEST_F(QuadTreeTest, QuadrantRuleWithMiddleLinesOnTheLowSide) {
    QuadTree tree(kRoot);
    // Seven bodies are needed just to make the root split, since a leaf has no quadrants to test.
    for (eng::Vec2 p : {eng::Vec2{10, 10}, {20, 30}, {80, 10}, {90, 40}, {70, 70}, {10, 90}, {40, 60}})
        tree.AddBody(body(p.x, p.y));
    ASSERT_FALSE(tree.isLeaf());
    // A coordinate equal to the middle counts as low: (50, 50) is A, and x = 50.01 alone moves it
    // to B. Points outside the bounds follow the same comparison, so they still get a quadrant.
    const QuadrantCase cases[] = {
        {{50, 50}, 'A'}, {{10, 10}, 'A'}, {{50, 10}, 'A'}, {{10, 50}, 'A'}, {{50.01f, 50}, 'B'},
        {{90, 10}, 'B'}, {{90, 90}, 'C'}, {{50.01f, 50.01f}, 'C'}, {{50, 50.01f}, 'D'}, {{10, 90}, 'D'},
        {{-5, -5}, 'A'}, {{500, -5}, 'B'}, {{500, 500}, 'C'}, {{-5, 500}, 'D'},  // outside: edge leaves
    };
    for (const auto& c : cases) {
        QuadTree* q = tree.GetQuadrant(c.point);
        QuadTree* want = c.quadrant == 'A'   ? tree.childA()
                         : c.quadrant == 'B' ? tree.childB()
                         : c.quadrant == 'C' ? tree.childC()
                                             : tree.childD();
        EXPECT_EQ(q, want) << c.point.x << "," << c.point.y << " -> " << c.quadrant;
    }
    // Null tells the caller that the search has reached a leaf.
    EXPECT_EQ(tree.childA()->GetQuadrant({1, 1}), nullptr);  // a leaf
}

struct CircleCase {
    eng::Vec2 centre;
    float radius;
    bool hit;
};

TEST_F(QuadTreeTest, ContainsCircleCornerTable) {
    // Centre (5, 5) with half sizes of 5. Beyond a corner the distance to that corner decides:
    // (-1, -1) is about 1.41 away and within 1.5, while (-1.1, -1.1) is about 1.56 away and
    // misses.
    QuadTree node(Rect{0, 0, 10, 10});
    const CircleCase cases[] = {
        {{5, 5}, 0, true},       // inside
        {{-2, 5}, 2, true},      // touching the left edge
        {{-2.01f, 5}, 2, false}, // just off the left edge
        {{5, 13}, 3, true},      // beyond the top, within the half size in x
        {{-3, -4}, 5, true},     // corner distance exactly 5
        {{-3, -4}, 4.99f, false},
        {{13, 14}, 5, true},     // opposite corner, (3, 4)
        {{13, 14}, 4.9f, false},
        {{-1, -1}, 1.5f, true},  // dx, dy both beyond the half sizes: corner test
        {{-1.1f, -1.1f}, 1.5f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(node.ContainsCircle(c.centre, c.radius), c.hit) << c.centre.x << "," << c.centre.y << " r" << c.radius;
}

TEST_F(QuadTreeTest, ContainsRectNeedsRealOverlap) {
    QuadTree node(Rect{0, 0, 10, 10});
    EXPECT_TRUE(node.ContainsRect({9, 9, 5, 5}));
    // Rectangles that share just an edge do not overlap, in contrast to circles, where touching
    // counts as a hit.
    EXPECT_FALSE(node.ContainsRect({10, 0, 5, 5}));   // touching edge
    EXPECT_FALSE(node.ContainsRect({0, -5, 10, 5}));  // touching edge
    EXPECT_TRUE(node.ContainsRect({-5, -5, 30, 30})); // enclosing
}

TEST_F(QuadTreeTest, QueriesReturnWholeLeavesInOrderABCD) {
    QuadTree tree(kRoot);
    Point* far = body(49, 1);  // in A, far from the query circle
    for (int i = 0; i < 3; ++i) tree.AddBody(body(5.0f + i, 5));
    tree.AddBody(far);
    Point* b = body(95, 5);
    Point* c = body(95, 95);
    Point* d = body(5, 95);
    // Added in the order C, D, B so that the result order checked below can come from the
    // quadrants and not from insertion.
    tree.AddBody(c);
    tree.AddBody(d);
    tree.AddBody(b);
    ASSERT_FALSE(tree.isLeaf());
    auto& near = tree.GetBodies(eng::Vec2{5, 5}, 1);
    EXPECT_EQ(near.size(), 4u);
    EXPECT_NE(std::find(near.begin(), near.end(), far), near.end());  // outside the circle, same leaf
    // A circle of radius 1 on the centre reaches all four children. This query refills the list
    // that near refers to, so near must not be read from here on.
    auto& all = tree.GetBodies(eng::Vec2{50, 50}, 1);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[4], b);  // A's four, then B, C, D
    EXPECT_EQ(all[5], c);
    EXPECT_EQ(all[6], d);
    // Rectangles the same way; the x-z overload reads z as y.
    EXPECT_EQ(tree.GetBodies(Rect{60, 60, 10, 10}).size(), 1u);
    // The height of 1000 has to be ignored: the query point is x 95 and z 95, which lies in C.
    auto& viaXz = tree.GetBodies(eng::Vec3{95, 1000, 95}, 1);
    ASSERT_EQ(viaXz.size(), 1u);
    EXPECT_EQ(viaXz[0], c);
}

TEST_F(QuadTreeTest, EachNodeReusesOneResultListButCallerListsAreAppended) {
    QuadTree tree(kRoot);
    // The points run along the diagonal from 10 to 70. Those up to 50 make five bodies in A; 60
    // and 70 make two in C.
    for (int i = 0; i < 7; ++i) tree.AddBody(body(10.0f * (i + 1), 10.0f * (i + 1)));
    auto& first = tree.GetBodies(eng::Vec2{10, 10}, 1);
    // Copied as a number now, because the next query overwrites the list behind the reference.
    size_t firstSize = first.size();
    auto& second = tree.GetBodies(eng::Vec2{90, 90}, 1);
    EXPECT_EQ(&first, &second);
    EXPECT_NE(firstSize, 0u);
    for (Body* found : second) EXPECT_GT(found->Position().x, 50);  // only the second query's
    QuadTree::BodyList mine;
    // A marker at the front: if a query cleared the caller's list instead of appending, it would
    // be lost.
    mine.push_back(nullptr);
    tree.GetBodies(eng::Vec2{10, 10}, 1, mine);
    tree.GetBodies(Rect{80, 80, 5, 5}, mine);
    EXPECT_EQ(mine.front(), nullptr);
    // 1 marker + 5 from A + 2 from C = 8. The rectangle at 80 contains no body, yet it brings in
    // C's whole leaf.
    EXPECT_EQ(mine.size(), 1 + firstSize + second.size());
    EXPECT_GE(second.capacity(), 64u);
}

TEST_F(QuadTreeTest, ClearAndRefillDrawFromThePool) {
    QuadTree tree(kRoot);
    for (int i = 0; i < 7; ++i) tree.AddBody(body(30, 30));
    // The pool starts with 1024 nodes and six splits take 24. The root belongs to the test and is
    // not drawn from the pool.
    EXPECT_EQ(QuadTreePool::SpareCount(), 1024 - 24);
    tree.Clear();
    EXPECT_TRUE(tree.isLeaf());
    EXPECT_TRUE(tree.bodies().empty());
    EXPECT_EQ(QuadTreePool::SpareCount(), 1024);
    // Reused nodes must come back without their old level, children or bodies; a leftover level
    // would stop the split before or after level 6.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 7; ++i) tree.AddBody(body(30, 30));
        EXPECT_EQ(tree.GetLowestChild({30, 30})->level(), 6);
        tree.Clear();
    }
    // Three refills were served from the starting stock, so no extra node had to be made.
    EXPECT_EQ(QuadTreePool::CreatedCount(), 0);
    EXPECT_EQ(QuadTreePool::SpareCount(), 1024);
}

TEST_F(QuadTreeTest, ThePoolKeepsAtMost1024Spares) {
    // Enough bodies on a grid to need more nodes than the pool holds.
    QuadTree tree(kRoot, 1, 6);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) tree.AddBody(body(x * 100.0f / 64 + 0.5f, y * 100.0f / 64 + 0.5f));
    int nodes = tree.nodeCount();
    EXPECT_GT(nodes - 1, 1024);
    EXPECT_EQ(QuadTreePool::SpareCount(), 0);
    // The root is not a pool node and 1024 came from stock, so the remaining 4436 were created on
    // demand.
    EXPECT_EQ(QuadTreePool::CreatedCount(), nodes - 1 - 1024);
    // 5460 nodes are given back, but the pool keeps 1024 of them.
    tree.Clear();
    EXPECT_EQ(QuadTreePool::SpareCount(), 1024);
    // Null is ignored and must not be counted as a spare.
    QuadTreePool::PoolQuadTree(nullptr);
    EXPECT_EQ(QuadTreePool::SpareCount(), 1024);
}

TEST_F(QuadTreeTest, ThePoolIsResetWithTheProcessState) {
    QuadTree tree(kRoot);
    for (int i = 0; i < 7; ++i) tree.AddBody(body(30, 30));
    EXPECT_EQ(QuadTreePool::SpareCount(), 1000);
    eng::resetAll();
    EXPECT_EQ(QuadTreePool::SpareCount(), 0);  // refilled on next use
    auto node = QuadTreePool::GetQuadTree({0, 0, 1, 1}, nullptr);
    // The first request refills the pool to 1024 and takes one. A node without a parent starts at
    // level 0 with the default limits.
    EXPECT_EQ(QuadTreePool::SpareCount(), 1023);
    EXPECT_EQ(node->level(), 0);
    EXPECT_EQ(node->maxBodiesPerNode(), 6);
}

// The field refused says whether the constructor is expected to log an error and replace both
// limits with 6.
struct LimitCase {
    const char* name;
    Rect bounds;
    int maxBodies;
    int maxLevel;
    bool refused;
};

class QuadTreeLimits : public QuadTreeTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(QuadTreeLimits, BadLimitsFallBackToTheDefaults) {
    const LimitCase& c = GetParam();
    QuadTree tree(c.bounds, c.maxBodies, c.maxLevel);
    EXPECT_EQ(eng::log::contains("refused limits", eng::log::Level::Error), c.refused) << c.name;
    // One bad value discards the pair: with noBodies just the body limit is wrong, with
    // negativeLevel just the level, and both limits are checked against the defaults.
    if (c.refused) {
        EXPECT_EQ(tree.maxBodiesPerNode(), 6);
        EXPECT_EQ(tree.maxLevel(), 6);
    } else {
        EXPECT_EQ(tree.maxBodiesPerNode(), c.maxBodies);
        EXPECT_EQ(tree.maxLevel(), c.maxLevel);
    }
    // Still usable: a pile at one point stops at the last level.
    for (int i = 0; i < 40; ++i) tree.AddBody(body(c.bounds.x, c.bounds.y));
    EXPECT_LE(tree.GetLowestChild({c.bounds.x, c.bounds.y})->level(), tree.maxLevel());
    tree.Clear();
}

// The two cases at x = 1e5 have the same bounds: 6 levels fit the float precision there and 20 do
// not, so the limit depends on position as well as size.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadTreeLimits,
    ::testing::Values(LimitCase{"ok", {0, 0, 100, 100}, 4, 8, false},
                      LimitCase{"levelZero", {0, 0, 100, 100}, 1, 0, false},
                      LimitCase{"zeroWidth", {0, 0, 0, 100}, 6, 6, true},
                      LimitCase{"negativeHeight", {0, 0, 100, -1}, 6, 6, true},
                      LimitCase{"noBodies", {0, 0, 100, 100}, 0, 6, true},
                      LimitCase{"negativeLevel", {0, 0, 100, 100}, 6, -1, true},
                      LimitCase{"pastFloatHalving", {0, 0, 100, 100}, 6, 200, true},
                      LimitCase{"farFromOrigin", {1e5f, 0, 1, 1}, 6, 6, false},
                      LimitCase{"tooDeepFarFromOrigin", {1e5f, 0, 1, 1}, 6, 20, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuadTreeTest, UsefulLevelFollowsFloatPrecision) {
    // Just below 100 a float step is 2^-17, so a width of 100 can be halved about 23 times.
    EXPECT_GT(QuadTree::MaxUsefulLevel({0, 0, 100, 100}), 20);
    // Near 1e5 a float step is 1/128, so a 1-wide node halves only about 7 times;
    // near 1e7 the step is 1 and it cannot halve at all.
    int far = QuadTree::MaxUsefulLevel({1e5f, 0, 1, 1});
    EXPECT_GE(far, 6);
    EXPECT_LE(far, 8);
    EXPECT_EQ(QuadTree::MaxUsefulLevel({1e7f, 0, 1, 1}), 0);
    // -1 marks bounds with no area, as opposed to 0, which means a usable node that cannot be
    // split.
    EXPECT_EQ(QuadTree::MaxUsefulLevel({0, 0, 0, 1}), -1);
}

}  // namespace
