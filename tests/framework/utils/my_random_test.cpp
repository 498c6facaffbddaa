/*
 * Checks the random helper class through its exact guarantees, such as ranges, distinct picks and
 * sums, and through observed frequencies for weighted choice. Tests obtain their generator from
 * seeded(), which fixes the engine seed and rebuilds the singleton, so neither test order nor
 * earlier draws affect the outcome. The statistical checks are therefore repeatable, and their
 * tolerances only need to suit the fixed sequence. Weighted picks share one fallback rule: an
 * index search reports -1 when nothing can be picked, while a list pick falls back to the last
 * element.
 */
#include "framework/utils/my_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"

using VornUtils::MyRandom;

namespace {

// A fresh singleton drawn from a freshly seeded engine source.
MyRandom& seeded(uint64_t seed) {
    // The engine must be seeded before the instance is rebuilt, because the new instance takes its
    // starting state from that source when it is created.
    eng::random::seed(seed);
    MyRandom::Destroy();
    return MyRandom::Instance();
}

std::vector<int> draws(MyRandom& r, int n) {
    std::vector<int> out;
    // A wide range makes it very unlikely that two different sequences agree over a whole batch,
    // which the inequality checks rely on.
    for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000000));
    return out;
}

}  // namespace

TEST(MyRandom, EngineSeedMakesTheSequenceRepeatable) {
    // Each batch is finished before the next seeded() call replaces the instance it was drawn
    // from.
    std::vector<int> first = draws(seeded(42), 32);
    std::vector<int> again = draws(seeded(42), 32);
    std::vector<int> other = draws(seeded(43), 32);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(MyRandom, SetSeedAndResetSeed) {
    MyRandom& r = seeded(7);
    r.SetSeed(123);
    std::vector<int> a = draws(r, 16);
    r.SetSeed(123);
    EXPECT_EQ(draws(r, 16), a);
    // After the reset the generator must leave the sequence of seed 123, which the two batches
    // above have just shown to be repeatable.
    r.ResetSeed();
    EXPECT_NE(draws(r, 16), a);
}

TEST(MyRandom, IntegerRangeIsHalfOpen) {
    MyRandom& r = seeded(1);
    std::set<int> seen;
    // With 2000 draws over four values, missing one by chance is negligible, so set equality
    // proves both that -2 is reachable and that 2 is excluded.
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // An empty integer range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 2.0f);
    }
}

TEST(MyRandom, WeightIndexFollowsTheWeights) {
    MyRandom& r = seeded(2024);
    const std::vector<int> weights{1, 3};
    const int n = 40000;
    int ones = 0;
    for (int i = 0; i < n; ++i) {
        int index = r.WeightIndex(weights);
        ASSERT_TRUE(index == 0 || index == 1);
        // The index is 0 or 1, so adding it up counts the picks of the second entry, whose share
        // is 3 / (1 + 3).
        ones += index;
    }
    // Expected 0.75; the standard error over 40000 draws is about 0.002.
    EXPECT_NEAR(static_cast<double>(ones) / n, 0.75, 0.01);
}

TEST(MyRandom, WeightIndexEdgeCases) {
    MyRandom& r = seeded(5);
    struct Case {
        std::vector<int> weights;
        // Zero means no limit; a positive value restricts the choice to that many leading weights.
        int limit;
        std::set<int> allowed;
    };
    // An index of -1 means that no positive weight is available. In the {-5, 1} case, adding the
    // negative weight would make the total -4 and hide the valid entry. Two weights of 2000000000
    // add up to 4000000000, more than an int can hold.
    const Case cases[] = {
        {{}, 0, {-1}},
        {{0, 0}, 0, {-1}},
        {{0, 5, 0}, 0, {1}},
        {{4}, 0, {0}},
        {{1, 0, 100}, 2, {0}},                      // the limit hides the heavy weight
        {{0, 0, 100}, 2, {-1}},                     // ... even when it is the only one
        {{-5, 1}, 0, {1}},                          // negative weights count as nothing
        {{2000000000, 2000000000, 0}, 3, {0, 1}},   // the sum does not overflow
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Collecting 200 results checks both directions: no forbidden index appears, and where two
        // are allowed both turn up.
        for (int i = 0; i < 200; ++i) seen.insert(r.WeightIndex(c.weights, c.limit));
        EXPECT_EQ(seen, c.allowed) << "weights of size " << c.weights.size() << ", limit " << c.limit;
    }
}

TEST(MyRandom, ListWeightEdgeCases) {
    MyRandom& r = seeded(9);
    // An empty list has no last element to fall back on, so a default-constructed value is
    // returned whatever the weights are.
    EXPECT_EQ(r.ListWeight(std::vector<int>{}, std::vector<int>{1}), 0);
    EXPECT_EQ(r.ListWeight(std::vector<std::string>{}, std::vector<int>{}), "");
    // All weights zero, or too few weights to reach a pick: the last element.
    EXPECT_EQ(r.ListWeight(std::vector<int>{10, 20, 30}, std::vector<int>{0, 0, 0}), 30);
    EXPECT_EQ(r.ListWeight(std::vector<std::string>{"a", "b", "c"}, std::vector<int>{0, 0}), "c");
    EXPECT_EQ(r.ListWeight(std::vector<std::string>{"a", "b"}, std::vector<int>{}), "b");
    // Weights past the end of the list are ignored rather than drawn.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(r.ListWeight(std::vector<std::string>{"a", "b"}, std::vector<int>{1, 0, 1000}), "a");
}

TEST(MyRandom, ListWeightOfOneElementDrawsNothing) {
    MyRandom& r = seeded(11);
    // This is a copy of the generator state, not a reference. If either call below consumed a
    // number, the next outputs of the copy and the live generator would no longer match.
    eng::Rng before = r.random;
    EXPECT_EQ(r.ListWeight(std::vector<std::string>{"only"}, std::vector<int>{0}), "only");
    EXPECT_EQ(r.ListWeight(std::vector<int>{7}, std::vector<int>{}), 7);
    EXPECT_EQ(r.random.nextU32(), before.nextU32());
}

TEST(MyRandom, ListWeightOverTextsFollowsTheWeights) {
    MyRandom& r = seeded(77);
    const std::vector<std::string> names{"Ann", "Bo", "Cy"};
    const std::vector<int> weights{1, 2, 7};
    int counts[3] = {};
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        std::string got = r.ListWeight(names, weights);
        // The position in names is the slot in counts, which relies on ListWeight returning one of
        // the three names. The weights add up to 10, so the expected shares are 0.1, 0.2 and 0.7.
        counts[std::find(names.begin(), names.end(), got) - names.begin()]++;
    }
    EXPECT_NEAR(counts[0] / double(n), 0.1, 0.01);
    EXPECT_NEAR(counts[1] / double(n), 0.2, 0.015);
    EXPECT_NEAR(counts[2] / double(n), 0.7, 0.015);
}

TEST(MyRandom, ListMultDrawsDistinctElements) {
    MyRandom& r = seeded(3);
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        std::vector<int> got = r.ListMult(list, 4);
        ASSERT_EQ(got.size(), 4u);
        // The source values are all different, so a set smaller than the result would mean that
        // one element was picked twice.
        ASSERT_EQ(std::set<int>(got.begin(), got.end()).size(), 4u);
    }
    // Asking for more than the list holds yields each element once. The order is random, so the
    // result is sorted before it is compared with the ordered source.
    std::vector<int> all = r.ListMult(list, 99);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_TRUE(r.ListMult(list, 0).empty());
    EXPECT_EQ(r.ListMult(std::vector<int>{8}, 3), std::vector<int>{8});
}

TEST(MyRandom, ListMultWeightRemovesEachPick) {
    MyRandom& r = seeded(4);
    // Only "c" has weight; after it goes, the zero weights fall back to the last remaining.
    EXPECT_EQ(r.ListMultWeight(std::vector<std::string>{"a", "b", "c"}, std::vector<int>{0, 0, 5}, 3),
              (std::vector<std::string>{"c", "b", "a"}));
    // The weight has to be removed together with its element, or later draws would pair the
    // remaining elements with the wrong weights. Equal weights give every element a chance to be
    // the one removed.
    for (int i = 0; i < 50; ++i) {
        std::vector<int> got = r.ListMultWeight(std::vector<int>{1, 2, 3, 4}, std::vector<int>{1, 1, 1, 1}, 3);
        ASSERT_EQ(std::set<int>(got.begin(), got.end()).size(), 3u);
    }
}

TEST(MyRandom, ShuffleKeepsTheElements) {
    MyRandom& r = seeded(6);
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    r.Shuffle(shuffled);
    // Twenty elements have so many orders that an unchanged list is practically ruled out; the
    // sorted comparison below then shows that nothing was lost or duplicated.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(MyRandom, NoRepeatIdsAreDistinctAndNeverZero) {
    MyRandom& r = seeded(8);
    // Dense: every non-zero value of [-2, 4) is taken.
    std::vector<int> dense = r.GetNoRepeatIdList(5, -2, 4);
    std::sort(dense.begin(), dense.end());
    EXPECT_EQ(dense, (std::vector<int>{-2, -1, 1, 2, 3}));
    // Sparse.
    std::vector<int> sparse = r.GetNoRepeatIdList(50, 0, 1000000);
    EXPECT_EQ(std::set<int>(sparse.begin(), sparse.end()).size(), 50u);
    for (int v : sparse) {
        EXPECT_NE(v, 0);
        EXPECT_LT(v, 1000000);
    }
    // Too small a range ends with what there is instead of looping forever.
    eng::log::clearCaptured();
    // Without 0 the range [0, 3) offers only 1 and 2, so a request for four returns two values and
    // logs an error.
    EXPECT_EQ(r.GetNoRepeatIdList(4, 0, 3).size(), 2u);
    EXPECT_TRUE(eng::log::contains("GetNoRepeatIdList", eng::log::Level::Error));
}

TEST(MyRandom, SplitsAddUpToTheSum) {
    MyRandom& r = seeded(10);
    // A sum of 0 and sums smaller than the number of pieces force some parts to be zero, which is
    // allowed; negative parts are not.
    for (int sum : {0, 1, 7, 100, 12345}) {
        for (int pieces : {2, 3, 10}) {
            std::vector<int> parts = r.SplitInt(sum, pieces);
            ASSERT_EQ(parts.size(), static_cast<size_t>(pieces));
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), sum);
            for (int p : parts) EXPECT_GE(p, 0);
            std::vector<float> fparts = r.SplitFloat(static_cast<float>(sum), pieces);
            ASSERT_EQ(fparts.size(), static_cast<size_t>(pieces));
            // The start value 0.0 makes the addition run in double, leaving the error to the float
            // parts. The tolerance grows with the sum, from 0.001 at 0 to about 12.3 at 12345.
            EXPECT_NEAR(std::accumulate(fparts.begin(), fparts.end(), 0.0), sum, 1e-3 * (sum + 1));
        }
    }
    // With one piece or fewer there is nothing to divide, so the whole sum comes back as a single
    // part.
    EXPECT_EQ(r.SplitInt(9, 1), std::vector<int>{9});
    EXPECT_EQ(r.SplitFloat(2.5f, 0), std::vector<float>{2.5f});
}

TEST(MyRandom, CirclePointsLieInTheRing) {
    MyRandom& r = seeded(12);
    for (int i = 0; i < 500; ++i) {
        eng::Vec2 p = r.Circle2D(2.0f, 3.0f);
        // The small margin allows for rounding when the point is scaled to its radius and measured
        // again.
        ASSERT_GE(p.length(), 2.0f - 1e-4f);
        ASSERT_LE(p.length(), 3.0f + 1e-4f);
        eng::Vec3 flat = r.Circle3D(0.0f, 1.0f, eng::Vec3::up());
        // The third argument is the normal of the plane: up leaves y at exactly 0, and forward
        // leaves z at exactly 0.
        ASSERT_EQ(flat.y, 0.0f);
        eng::Vec3 upright = r.Circle3D(0.5f, 1.0f, eng::Vec3::forward());
        ASSERT_EQ(upright.z, 0.0f);
        // The inner radius of 0.5 keeps the point off the centre, so a result of all zeros would
        // show that the plane was not filled in.
        ASSERT_GT(std::abs(upright.x) + std::abs(upright.y), 0.0f);
    }
}
