/*
 * Checks text capitalisation, two-level splitting, and saving grids as text and loading them back.
 * Splitting treats its two levels differently: empty outer pieces vanish, whereas empty inner
 * pieces are kept as cells.
 */
#include "framework/utils/string_extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/serialize_tool.h"

namespace SE = VornUtils::StringExtend;
namespace ST = VornUtils::SerializeTool;

using Rows = std::vector<std::vector<std::string>>;

TEST(StringExtend, ToFirstCharUpper) {
    EXPECT_EQ(SE::ToFirstCharUpper("hELLO wORLD"), "Hello world");
    EXPECT_EQ(SE::ToFirstCharUpper(""), "");
    EXPECT_EQ(SE::ToFirstCharUpper("x"), "X");
    // Only the ASCII T is lowered. The two-byte letters keep their bytes, even the leading one
    // that would otherwise be capitalised.
    EXPECT_EQ(SE::ToFirstCharUpper("\xC3\xA9T\xC3\x89"), "\xC3\xA9t\xC3\x89");  // UTF-8 bytes untouched
}

TEST(StringExtend, SplitTwiceSkipsEmptyOuterPieces) {
    // The outer split gives "a,b", an empty piece, "c,d" and another empty piece; the two empty
    // ones produce no row.
    EXPECT_EQ(SE::SplitTwice("a,b;;c,d;", ";", ","), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(SE::SplitTwice("a,,b", ";", ","), (Rows{{"a", "", "b"}}));
    EXPECT_EQ(SE::SplitTwice("", ";", ","), Rows{});
    EXPECT_EQ(SE::SplitTwice("k=>v||k2=>v2", "||", "=>"), (Rows{{"k", "v"}, {"k2", "v2"}}));
}

TEST(SerializeTool, SavedTextLoadsBackWithSwappedSeparators) {
    const VornUtils::Array2D<int> grid{{1, 2, 3}, {-4, 5, 60}};
    std::string text = ST::Save2DToString(grid, ",", ";");
    EXPECT_EQ(text, "1,2,3;-4,5,60");
    // Saving takes the cell separator first and the row separator second; loading takes the row
    // separator first, so the same pair is passed in reverse.
    auto loaded = ST::Load2DFromString(text, [](const std::string& s) { return std::stoi(s); }, ";", ",");
    EXPECT_EQ(loaded, grid);

    // Both values are exact in binary, so the comparison after the round trip can be exact.
    const VornUtils::Array2D<float> floats{{0.5f, 1.25f}};
    auto back = ST::Load2DFromString(ST::Save2DToString(floats, "|", "\n"),
                                     [](const std::string& s) { return std::stof(s); }, "\n", "|");
    EXPECT_EQ(back, floats);

    // Saving accepts rows of different lengths and takes a callback for the cell text.
    const VornUtils::Array2D<bool> flags{{true, false}, {false}};
    EXPECT_EQ(ST::Save2DToString(flags, [](bool b) { return std::string(b ? "1" : "0"); }, " ", "/"), "1 0/0");
}
