/*
 * Checks the turning, flipping, swapping and logging helpers for 2D grids by comparing whole
 * results with literal grids. The shared source grid is not square, so a result with rows and
 * columns mixed up cannot pass by accident. The direct turns are pinned against literals first,
 * and the Rotate2D cases then use those turns as their expected values. Tests that search the
 * captured log clear it beforehand, so that a message from earlier work cannot satisfy them.
 */
#include "framework/utils/array_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"

namespace AT = VornUtils::ArrayTool;
using Grid = VornUtils::Array2D<int>;

namespace {
const Grid kTwoByThree{{1, 2, 3}, {4, 5, 6}};
}

TEST(ArrayTool, QuarterTurns) {
    // The turn is clockwise: the first column read from the bottom up, 4 then 1, becomes the first
    // row.
    EXPECT_EQ(AT::Turn90d(kTwoByThree), (Grid{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(AT::Turn180d(kTwoByThree), (Grid{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(AT::Turn270d(kTwoByThree), (Grid{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(AT::Turn90d(AT::Turn90d(kTwoByThree)), AT::Turn180d(kTwoByThree));
}

TEST(ArrayTool, Rotate2DNormalisesDegrees) {
    struct Case {
        int degrees;
        Grid expected;
    };
    // Angles reduce modulo 360 into 0 to 359 before a turn is chosen: 450 becomes 90, and -90
    // becomes 270.
    const Case cases[] = {
        {0, kTwoByThree},
        {360, kTwoByThree},
        {90, AT::Turn90d(kTwoByThree)},
        {450, AT::Turn90d(kTwoByThree)},
        {-90, AT::Turn270d(kTwoByThree)},
        {-180, AT::Turn180d(kTwoByThree)},
        {-270, AT::Turn90d(kTwoByThree)},
    };
    for (const Case& c : cases) EXPECT_EQ(AT::Rotate2D(kTwoByThree, c.degrees), c.expected) << c.degrees;
}

TEST(ArrayTool, Rotate2DRejectsOddAnglesAndRaggedRows) {
    eng::log::clearCaptured();
    EXPECT_EQ(AT::Rotate2D(kTwoByThree, 45), kTwoByThree);
    EXPECT_TRUE(eng::log::contains("Invalid input; degrees must be a multiple of 90", eng::log::Level::Error));

    // The second row is shorter than the first, so a turn has no complete column to read and the
    // input comes back unchanged.
    const Grid ragged{{1, 2, 3}, {4}};
    EXPECT_EQ(AT::Rotate2D(ragged, 90), ragged);
    EXPECT_TRUE(eng::log::contains("rows differ in length", eng::log::Level::Error));
    EXPECT_EQ(AT::Rotate2D(Grid{}, 90), Grid{});
}

TEST(ArrayTool, FlipMirrorAndExchange) {
    Grid g = kTwoByThree;
    EXPECT_EQ(AT::Flip2D(g), (Grid{{4, 5, 6}, {1, 2, 3}}));
    // Relative to kTwoByThree both axes are reversed here, the same grid that Turn180d gives;
    // Flip2D has already run on this g.
    EXPECT_EQ(AT::Mirror2D(g), (Grid{{6, 5, 4}, {3, 2, 1}}));
    std::vector<int> v{1, 2, 3};
    AT::Exchange(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    eng::log::clearCaptured();
    // Index 3 is one past the last element, so nothing may be swapped.
    AT::Exchange(v, 0, 3);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(eng::log::contains("Exchange", eng::log::Level::Error));
}

TEST(ArrayTool, LogArray2DWritesOneLinePerRow) {
    eng::log::clearCaptured();
    AT::LogArray2D(kTwoByThree);
    EXPECT_TRUE(eng::log::contains("____\n1,2,3\n4,5,6", eng::log::Level::Info));
}
