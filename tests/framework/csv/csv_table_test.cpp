// CsvTable: indexes, reads, writes, structural changes, search and text out.
#include <gtest/gtest.h>

#include <string>

#include "framework/csv/csv_table.h"
#include "framework/singletons/reset_registry.h"

using namespace VornUtils::EasyCSV;

namespace {

// The separator is static and shared between tables, so it is reset on both sides of a test.
// Otherwise the ';' set by one test would change how later ones parse.
class CsvTableTest : public ::testing::Test {
protected:
    void SetUp() override { VornUtils::ResetRegistry::resetAll(); }
    void TearDown() override { VornUtils::ResetRegistry::resetAll(); }
};

// Row 0 holds the column names and row 1 the types, so data starts at row 2 and id "1" is found
// there, not at row 1.
const char* kLevels =
    "id,target,coins\r\n"
    "int,int,int\r\n"
    "1,5,100\r\n"
    "2,6,200\r\n"
    "3,7,300\r\n";

TEST_F(CsvTableTest, ReadsByCoordinatesNamesAndIds) {
    CsvTable t("levels", kLevels, true, true);
    EXPECT_EQ(t.RowCount(), 5);
    EXPECT_EQ(t.Name(), "levels");
    EXPECT_EQ(t.Read(2, 1), "5");
    // Read() accepts a row number or an id, combined with a column number or a name. A string as
    // first argument is an id, so "3" means row 4 here, while the number 3 means the row with id
    // "2".
    EXPECT_EQ(t.Read(3, "coins"), "200");
    EXPECT_EQ(t.Read("3", "target"), "7");
    EXPECT_EQ(t.Read("2", 2), "200");
    EXPECT_EQ(t.GetRowByID("int"), 1);  // the type row has an id too
    EXPECT_EQ(t.GetColumnByColumnName("coins"), 2);

    // Misses read as empty text.
    EXPECT_EQ(t.Read(-1, 0), "");
    // Row 2 has three cells, so column 3 is the first one past its end.
    EXPECT_EQ(t.Read(2, 3), "");
    EXPECT_EQ(t.Read(9, 0), "");
    EXPECT_EQ(t.Read(2, "missing"), "");
    EXPECT_EQ(t.Read(2, ""), "");
    EXPECT_EQ(t.Read("9", "coins"), "");
    EXPECT_EQ(t.GetColumnByColumnName(""), -1);
}

TEST_F(CsvTableTest, IdLookupsNeedTheFlagAndTheLaterRowWins) {
    CsvTable noIds("t", kLevels, true, false);
    EXPECT_EQ(noIds.GetRowByID("1"), -1);
    EXPECT_EQ(noIds.Read("1", "coins"), "");
    // With the last constructor flag off, no id resolves. The write is dropped and does not land
    // in some default row.
    noIds.Write("1", "coins", "999");
    EXPECT_EQ(noIds.Read(2, "coins"), "100");

    // The id "7" stands in rows 3 and 9. The lookup gives 9, so the later row replaces the earlier
    // one in the index.
    CsvTable t("t", "h\nx\nx\n7,a\nx\nx\nx\nx\nx\n7,b\n", true, true);
    EXPECT_EQ(t.GetRowByID("7"), 9);
    EXPECT_EQ(t.Read("7", 1), "b");
}

TEST_F(CsvTableTest, WritingGrowsOnlyForNonEmptyValues) {
    CsvTable t("t", "a,b\nc,d\n", false, true);
    // An empty value outside the table would read back as empty anyway, so it adds no rows.
    t.Write(5, 2, "");
    EXPECT_EQ(t.RowCount(), 2);

    // Writing to row 5 of a two-row table adds rows 2 to 4 without cells, and pads row 5 with two
    // empty cells in front of "x".
    t.Write(5, 2, "x");
    ASSERT_EQ(t.RowCount(), 6);
    for (int r = 2; r <= 4; ++r) EXPECT_TRUE(t.RawDataList()[r].empty()) << r;
    EXPECT_EQ(t.RawDataList()[5], (CsvRow{"", "", "x"}));

    t.Write(0, 1, "");  // clears an existing cell, keeps its place
    EXPECT_EQ(t.RawDataList()[0], (CsvRow{"a", ""}));
    // Negative coordinates are ignored, so the row count stays at 6.
    t.Write(-1, 0, "y");
    t.Write(0, -1, "y");
    EXPECT_EQ(t.RowCount(), 6);

    // A written first cell becomes a row id.
    t.Write(3, 0, "k");
    EXPECT_EQ(t.GetRowByID("k"), 3);
}

TEST_F(CsvTableTest, WritesByNameAndId) {
    CsvTable t("levels", kLevels, true, true);
    t.Write(2, "coins", "150");
    t.Write("3", "target", "9");
    t.Write("2", 1, "8");
    // An unknown column name or id creates nothing: row 2 keeps its three cells and the table its
    // five rows.
    t.Write(2, "missing", "1");
    t.Write("nope", "coins", "1");
    EXPECT_EQ(t.Read(2, 2), "150");
    EXPECT_EQ(t.Read(4, 1), "9");
    EXPECT_EQ(t.Read(3, 1), "8");
    EXPECT_EQ(t.RawDataList()[2].size(), 3u);
    EXPECT_EQ(t.RowCount(), 5);
}

TEST_F(CsvTableTest, RemovalsShiftCellsRowsAndColumns) {
    CsvTable t("t", "id,a,b\n1,x,y\n2,p\n", true, true);
    // The gap closes, so "y" moves from column 2 to column 1 and no longer stands under its old
    // heading.
    t.RemoveValue(1, 1);
    EXPECT_EQ(t.RawDataList()[1], (CsvRow{"1", "y"}));
    t.RemoveValue(2, 5);  // outside the row: nothing
    t.RemoveValue(-1, 0);
    EXPECT_EQ(t.RawDataList()[2], (CsvRow{"2", "p"}));

    // Rows differ in length by now. The header loses "a", row 1 loses the "y" that moved there,
    // and row 2 loses "p".
    t.RemoveColumn(1);  // every row long enough loses cell 1
    EXPECT_EQ(t.RawDataList(), (CsvGrid{{"id", "b"}, {"1"}, {"2"}}));

    t.RemoveRow(0);
    t.RemoveRow(7);
    EXPECT_EQ(t.RawDataList(), (CsvGrid{{"1"}, {"2"}}));
}

TEST_F(CsvTableTest, IndexesFollowStructuralChanges) {
    CsvTable t("levels", kLevels, true, true);

    // The id and name lookups must match the grid after each change below. A stale index would
    // return a neighbouring row or column rather than fail.
    t.RemoveRow(2);  // id 1 gone, ids 2 and 3 move up
    EXPECT_EQ(t.GetRowByID("1"), -1);
    EXPECT_EQ(t.Read("2", "coins"), "200");
    EXPECT_EQ(t.Read("3", "coins"), "300");

    // The new row takes position 2 and pushes ids "2" and "3" down to rows 3 and 4.
    t.InsertData(2, "0,4,50\n");  // before existing rows
    EXPECT_EQ(t.Read("0", "coins"), "50");
    EXPECT_EQ(t.Read("3", "coins"), "300");

    t.Write(3, 0, "20");  // the id "2" is overwritten
    EXPECT_EQ(t.GetRowByID("2"), -1);
    EXPECT_EQ(t.GetRowByID("20"), 3);

    // "coins" moves from column 2 to column 1, and reading it by name has to follow.
    t.RemoveColumn("target");  // names after it move left
    EXPECT_EQ(t.GetColumnByColumnName("target"), -1);
    EXPECT_EQ(t.Read("3", "coins"), "300");

    // Only the "coins" column is left, so its cells now serve as ids. Row 4 holds "300", which
    // makes that text both the id and the value.
    t.RemoveColumn(0);  // the first cells change: ids are rebuilt
    EXPECT_EQ(t.GetRowByID("3"), -1);
    EXPECT_EQ(t.GetRowByID("300"), 4);
    EXPECT_EQ(t.Read("300", "coins"), "300");
}

TEST_F(CsvTableTest, RemovingTheWinningDuplicateHandsTheIdBack) {
    CsvTable t("t", "7,a\n7,b\n", false, true);
    ASSERT_EQ(t.GetRowByID("7"), 1);
    // Dropping the entry of the removed row is not enough, because row 0 also has the id "7" and
    // must be found again.
    t.RemoveRow(1);
    EXPECT_EQ(t.Read("7", 1), "a");
}

TEST_F(CsvTableTest, InsertDataClampsTheRowAndIgnoresEmptyText) {
    CsvTable t("t", "b\n", false, true);
    // Row -3 becomes 0 and row 99 becomes the end, which gives a, b, c. Text without a final line
    // break still counts as a row.
    t.InsertData(-3, "a\n");
    t.InsertData(99, "c");
    t.InsertData(1, "");
    EXPECT_EQ(t.RawDataList(), (CsvGrid{{"a"}, {"b"}, {"c"}}));
    EXPECT_EQ(t.GetRowByID("b"), 1);
}

TEST_F(CsvTableTest, FindValueScansFromTheStartCell) {
    CsvTable empty("e", "", false, false);
    EXPECT_EQ(empty.FindValue("x"), (CsvTableCoords{-1, -1}));

    // The start column applies to the start row only; later rows are searched from column 0. So
    // {0, 3}, just past the end of row 0, goes on to find {2, 1}. The start cell itself is
    // included, and case matters.
    CsvTable t("t", "x,a,x\nb\na,x\n", false, false);
    EXPECT_EQ(t.FindValue("x"), (CsvTableCoords{0, 0}));
    EXPECT_EQ(t.FindValue("x", {0, 1}), (CsvTableCoords{0, 2}));
    EXPECT_EQ(t.FindValue("x", {0, 3}), (CsvTableCoords{2, 1}));
    EXPECT_EQ(t.FindValue("x", {1, 9}), (CsvTableCoords{2, 1}));
    EXPECT_EQ(t.FindValue("x", {2, 1}), (CsvTableCoords{2, 1}));
    EXPECT_EQ(t.FindValue("x", {2, 2}), (CsvTableCoords{-1, -1}));
    EXPECT_EQ(t.FindValue("x", {3, 0}), (CsvTableCoords{-1, -1}));
    EXPECT_EQ(t.FindValue("X"), (CsvTableCoords{-1, -1}));
}

TEST_F(CsvTableTest, GetDataPadsQuotesAndKeepsTheLineBreakStyle) {
    const std::string crlf = "a,b\r\nc,d\r\n";
    CsvTable t("t", crlf, false, false);
    // LineBreak::None keeps the style the text was parsed with, here CRLF.
    EXPECT_EQ(t.GetData(LineBreak::None, ','), crlf);

    CsvTable shortRows("t", "a,b,c\nq\n", false, false);
    // The short row is padded to the widest one, so "q" becomes "q,,".
    EXPECT_EQ(shortRows.GetData(LineBreak::None, ','), "a,b,c\nq,,\n");
    EXPECT_EQ(shortRows.GetData(LineBreak::CR, ';'), "a;b;c\rq;;\r");

    // A table built from empty text has no style to keep, and the expected output ends in CRLF.
    // "semi;colon" stays unquoted because ';' is not the separator in this call, while inner
    // quotes are doubled.
    CsvTable quoted("t", "", false, false);
    quoted.Write(0, 0, "x,y");
    quoted.Write(0, 1, "say \"hi\"");
    quoted.Write(0, 2, "l1\nl2");
    quoted.Write(0, 3, "semi;colon");
    EXPECT_EQ(quoted.GetData(LineBreak::None, ','),
              "\"x,y\",\"say \"\"hi\"\"\",\"l1\nl2\",semi;colon\r\n");

    CsvTable empty("t", "", false, false);
    EXPECT_EQ(empty.GetData(LineBreak::None, ','), "");
}

TEST_F(CsvTableTest, SerialisedTextParsesBackToTheSameGrid) {
    CsvTable t("t", "", false, false);
    // The cells cover a comma, quotes, a CRLF inside a cell, outer spaces and non-ASCII text. The
    // empty cell at the end of row 0 is never stored by Write(). It returns because GetData() pads
    // that row to three cells.
    const CsvGrid grid = {{"id", "note", ""}, {"1", "a,\"b\"\r\nc", " x "}, {"", "\"", "金"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t.Write(r, c, grid[r][c]);
    CsvTable again("again", t.GetData(LineBreak::LF, ','), false, false);
    EXPECT_EQ(again.RawDataList(), grid);
}

TEST_F(CsvTableTest, AByteOrderMarkThatBelongsToTheFirstCellSurvivesAWriteAndARead) {
    const std::string bom = "\xEF\xBB\xBF";
    // The file's own mark, then a first cell that itself starts with U+FEFF.
    CsvTable t("t", bom + bom + "id,v\r\n1,2\r\n", true, true);
    ASSERT_EQ(t.Read(0, 0), bom + "id");
    EXPECT_EQ(t.GetColumnByColumnName(bom + "id"), 0);

    const std::string text = t.GetData(LineBreak::None, ',');
    // A cell that starts with the mark has to be quoted. Without the quote the mark would open the
    // text, and the next parse would drop it as the file's own.
    EXPECT_EQ(text, "\"" + bom + "id\",v\r\n1,2\r\n");
    CsvTable again("again", text, true, true);
    EXPECT_EQ(again.RawDataList(), t.RawDataList());
    // Written after a mark of the file's own, it reads back the same too.
    CsvTable marked("marked", bom + text, true, true);
    EXPECT_EQ(marked.RawDataList(), t.RawDataList());
}

TEST_F(CsvTableTest, SeparatorIsSharedByEveryLaterParse) {
    CsvTable::Init(';');
    CsvTable t("t", "a;b,c\n", false, false);
    EXPECT_EQ(t.RawDataList(), (CsvGrid{{"a", "b,c"}}));

    VornUtils::ResetRegistry::resetAll();
    EXPECT_EQ(CsvTable::Separator(), ',');
}

}  // namespace
