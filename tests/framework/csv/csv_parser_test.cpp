// The text format: what cells a text gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/csv/csv_parser.h"
#include "framework/csv/csv_table.h"

using namespace VornUtils::EasyCSV;

namespace {

// Pins down the text format with a table of inputs and the grids they must give, then covers
// another separator and line break detection. ParseCsv takes the separator and a caller-owned
// buffer on each call, while DetectLineBreak looks at the text alone. A final line break ends the
// last row and does not start another, so "\n" is one row with one empty cell and empty text has
// no rows.
struct ParseCase {
    const char* what;
    std::string text;
    CsvGrid rows;
};

TEST(CsvParser, CellsAndRowsOfTheFormat) {
    const std::vector<ParseCase> cases = {
        {"CRLF rows", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF without final break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
        {"blank line is one empty cell", "a,b\n\nc", {{"a", "b"}, {""}, {"c"}}},
        {"trailing separator gives an empty cell", "a,b,\n", {{"a", "b", ""}}},
        {"trailing separator on the last line", "a\nb,c,", {{"a"}, {"b", "c", ""}}},
        {"adjacent separators", ",,x", {{"", "", "x"}}},
        {"comma inside quotes", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"doubled quote is one quote", "\"x\"\"y\"", {{"x\"y"}}},
        {"two quotes alone are an empty cell", "\"\",a\n\"\"", {{"", "a"}, {""}}},
        {"line feed inside quotes", "\"l1\nl2\",z\nnext", {{"l1\nl2", "z"}, {"next"}}},
        {"CRLF inside quotes", "\"l1\r\nl2\"\r\n", {{"l1\r\nl2"}}},
        {"quote in the middle opens a stretch", "ab\"c,d\"", {{"abc,d"}}},
        {"text after a closing quote stays", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"unbalanced quote runs to the end", "a,\"b\nc,d", {{"a", "b\nc,d"}}},
        {"spaces are kept", " a , b ", {{" a ", " b "}}},
        {"byte-order mark dropped", "\xEF\xBB\xBFid,v\n1,2", {{"id", "v"}, {"1", "2"}}},
        {"UTF-8 text passes through", "金币,中文\n", {{"金币", "中文"}}},
        {"empty text", "", {}},
        {"only a line break", "\n", {{""}}},
    };
    // One buffer serves all the cases, so nothing an earlier call left in it may show up in later
    // cells.
    std::string buffer;
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseCsv(c.text, ',', buffer), c.rows) << c.what;
    }
}

TEST(CsvParser, OtherSeparator) {
    std::string buffer;
    // With ';' as separator, commas and tabs are ordinary text, and quotes now protect the
    // semicolon: "x;y" stays one cell.
    EXPECT_EQ(ParseCsv("a;b,c\t\n\"x;y\";z", ';', buffer), (CsvGrid{{"a", "b,c\t"}, {"x;y", "z"}}));
}

TEST(CsvParser, LineBreakStyleDetection) {
    // The style is chosen by rank, not by position: CRLF wins although a lone LF comes first, and
    // below, CR wins over LF.
    EXPECT_EQ(DetectLineBreak("a\nb\r\nc"), LineBreak::CRLF);
    EXPECT_EQ(DetectLineBreak("a\rb\nc"), LineBreak::CR);
    EXPECT_EQ(DetectLineBreak("a\nb"), LineBreak::LF);
    EXPECT_EQ(DetectLineBreak("a,b"), LineBreak::None);

    // A table keeps the style of the first non-empty text it was given.
    CsvTable table("t", "", false, false);
    EXPECT_EQ(table.GetLineBreak(), LineBreak::None);
    table.Append("a\nb");
    table.Append("c\r\nd");
    EXPECT_EQ(table.GetLineBreak(), LineBreak::LF);
}

}  // namespace
