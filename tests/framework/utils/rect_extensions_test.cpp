/*
 * Checks the overlap test for rectangles, covering both the yes-or-no answer and the overlap area
 * written to the output argument. Each pair is tried in both orders, since the result must not
 * depend on which rectangle comes first.
 */
#include "framework/utils/rect_extensions.h"

#include <gtest/gtest.h>

using VornUtils::Rect;
using VornUtils::RectExtensions::Intersects;

TEST(RectExtensions, Intersects) {
    struct Case {
        const char* name;
        Rect r1, r2;
        bool expected;
        Rect area;
    };
    // Touching edges or corners do not count as an overlap. Rectangles are x, y, width, height:
    // for "overlap", x runs from max(0, 5) = 5 to min(10, 15) = 10, so the width is 5.
    const Case cases[] = {
        {"shared right edge", {0, 0, 10, 10}, {10, 0, 5, 5}, false, {}},
        {"shared top edge", {0, 0, 10, 10}, {0, 10, 10, 10}, false, {}},
        {"shared corner", {0, 0, 10, 10}, {10, 10, 5, 5}, false, {}},
        {"shared left edge", {0, 0, 10, 10}, {-4, 2, 4, 4}, false, {}},
        {"apart", {0, 0, 1, 1}, {5, 5, 1, 1}, false, {}},
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {"thin overlap", {0, 0, 10, 10}, {9.5f, 0, 10, 10}, true, {9.5f, 0, 0.5f, 10}},
        {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"same", {1, 2, 3, 4}, {1, 2, 3, 4}, true, {1, 2, 3, 4}},
        {"negative coordinates", {-10, -10, 8, 8}, {-5, -6, 10, 3}, true, {-5, -6, 3, 3}},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            // The starting values match no expected area, so a miss that left the output untouched
            // would be noticed.
            Rect area{99, 99, 99, 99};
            bool got = swapped ? Intersects(c.r2, c.r1, area) : Intersects(c.r1, c.r2, area);
            EXPECT_EQ(got, c.expected) << c.name << (swapped ? " (swapped)" : "");
            EXPECT_FLOAT_EQ(area.x, c.area.x) << c.name;
            EXPECT_FLOAT_EQ(area.y, c.area.y) << c.name;
            EXPECT_FLOAT_EQ(area.width, c.area.width) << c.name;
            EXPECT_FLOAT_EQ(area.height, c.area.height) << c.name;
        }
    }
}
