/*
 * Checks the scalar helpers for wrapping, mapping, snapping, progress and averaging, mainly at the
 * edges of their ranges. Empty ranges, zero steps and empty lists must give defined results
 * instead of dividing by zero. Where rounding to a whole number occurs, exact halves go to the
 * even neighbour, while the integer average drops its fraction.
 */
#include "framework/utils/math_tool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace MathTool = VornUtils::MathTool;

TEST(MathTool, WrapEdgeValues) {
    struct Case {
        int value, min, max, expected;
    };
    // The range includes min and excludes max, and an empty or inverted range gives 0. For -7 in
    // [-3, 3) the offset from min is -4; adding the width 6 gives 2, so the result is -1. In the
    // INT_MIN, 0, INT_MAX case the remainder is -1, which wraps to INT_MAX - 1.
    const Case cases[] = {
        {5, 0, 5, 0},     {-1, 0, 5, 4},   {12, 10, 13, 12}, {3, 4, 4, 0},   {0, 0, 5, 0},
        {4, 0, 5, 4},     {-5, 0, 5, 0},   {-6, 0, 5, 4},    {9, 10, 13, 12}, {13, 10, 13, 10},
        {-7, -3, 3, -1},  {100, 5, 3, 0},  {7, 0, 1, 0},
        // Bounds at the ends of int: the range itself does not fit an int.
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, 0, INT_MAX, INT_MAX - 1},
        {INT_MIN, INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathTool::Wrap(c.value, c.min, c.max), c.expected)
            << "Wrap(" << c.value << ", " << c.min << ", " << c.max << ")";
}

TEST(MathTool, MapAndItsRounding) {
    EXPECT_FLOAT_EQ(MathTool::Map(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(MathTool::Map(0.0f, -1.0f, 1.0f, 10.0f, 20.0f), 15.0f);
    // An empty source range cannot divide: it maps onto the start.
    EXPECT_FLOAT_EQ(MathTool::Map(7.0f, 3.0f, 3.0f, 1.0f, 2.0f), 1.0f);
    // Integer arguments select the overload that rounds its result: 1 / 4 of 10 is 2.5.
    EXPECT_EQ(MathTool::Map(1, 0, 4, 0, 10), 2);  // 2.5 -> even
    EXPECT_EQ(MathTool::Map(3, 0, 4, 0, 10), 8);  // 7.5 -> even
    EXPECT_EQ(MathTool::Map(2, 2, 2, 9, 20), 9);
}

TEST(MathTool, SnapRoundsHalvesToEven) {
    // The arguments are value, step and offset. The offset is taken off before rounding and added
    // back after: (7 - 1) / 5 = 1.2 rounds to 1, giving 5 + 1 = 6. A step of 0 returns the value
    // unchanged.
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.0f, 5.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.5f, 5.0f, 0.0f), 10.0f);   // 1.5 -> 2
    EXPECT_FLOAT_EQ(MathTool::SnapTo(12.5f, 5.0f, 0.0f), 10.0f);  // 2.5 -> 2
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.0f, 5.0f, 1.0f), 6.0f);
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.3f, 0.0f, 1.0f), 7.3f);
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(9.9f, 5.0f, 0.0f), 5.0f);
    // Floor goes towards negative infinity, not towards zero, so a value just below 0 lands on -5.
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(-0.1f, 5.0f, 0.0f), -5.0f);
    EXPECT_FLOAT_EQ(MathTool::SnapToCeil(5.1f, 5.0f, 0.0f), 10.0f);
}

TEST(MathTool, PercentIsContinuousFromStartToEnd) {
    // The end comes before the start in the argument list: Percent(15, 20, 10) is (15 - 10) / (20
    // - 10) = 0.5.
    EXPECT_FLOAT_EQ(MathTool::Percent(5, 10, 0), 0.5f);
    EXPECT_FLOAT_EQ(MathTool::Percent(15, 20, 10), 0.5f);
    EXPECT_FLOAT_EQ(MathTool::Percent(20, 20, 10), 1.0f);  // reaching the end is complete
    EXPECT_FLOAT_EQ(MathTool::Percent(25, 20, 10), 1.0f);
    EXPECT_FLOAT_EQ(MathTool::Percent(5, 20, 10), 0.0f);
    // The end lies below the start here. The plain formula would give (5 - 4) / (3 - 4) = -1, so
    // having reached the end has to take priority over the division.
    EXPECT_FLOAT_EQ(MathTool::Percent(5, 3, 4), 1.0f);
    EXPECT_FLOAT_EQ(MathTool::Percent(0, 0, 0), 1.0f);  // no 0 / 0
}

TEST(MathTool, AveragesAndScaler) {
    EXPECT_FLOAT_EQ(MathTool::Average(std::vector<float>{1.0f, 2.0f}), 1.5f);
    EXPECT_EQ(MathTool::Average(std::vector<float>{}), 0.0f);
    EXPECT_EQ(MathTool::Average(std::vector<int>{1, 2}), 1);
    EXPECT_EQ(MathTool::Average(std::vector<int>{}), 0);
    // The sum of two INT_MAX values does not fit an int, so it has to be accumulated in a wider
    // type.
    EXPECT_EQ(MathTool::Average(std::vector<int>{INT_MAX, INT_MAX}), INT_MAX);
    // The values fit 1 + x for positive input and 1 / (1 - x) for negative input, so -3 gives 1 /
    // 4; both meet at 1 for 0.
    EXPECT_FLOAT_EQ(MathTool::MapScaler(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(-3.0f), 0.25f);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(0.0f), 1.0f);
}
