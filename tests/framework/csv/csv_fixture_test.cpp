// Text as real tools write it: Python's csv module and a spreadsheet's UTF-8
// export (byte-order mark, every cell quoted). Both hold the same cells; the
// fixtures come from make_fixtures.py in this folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/csv/csv_helper.h"
#include "framework/singletons/reset_registry.h"

using namespace VornUtils::EasyCSV;

namespace {

// Loads each fixture file as text, checks that it parses to one shared grid and converts to typed
// rows, then checks that serialising and parsing again loses no cell. Each test body runs once per
// file name listed at the end. Binary mode keeps the CRLF bytes unchanged on every platform. A
// file that can't be opened yields empty text, which the first test asserts on before it parses.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(CM_SOURCE_DIR) + "/tests/framework/csv/fixtures/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const CsvGrid kExpected = {
    {"id", "name", "note", "amount"},
    {"1", "plain", "", "10"},
    {"2", "comma, inside", "say \"hi\"", "-3.5"},
    {"3", "two\nlines", "  padded  ", "0"},
    {"4", "金币", "trailing,", ""},
    {"5", "\"quoted\"", "a\r\nb", "7"},
};

// The "note" column has no field here; conversion goes by column name and passes over it.
struct Row {
    int id = 0;
    std::string name;
    float amount = 0;
    static auto csvFields() {
        return std::make_tuple(CsvField("id", &Row::id), CsvField("name", &Row::name), CsvField("amount", &Row::amount));
    }
};

class CsvFixtureTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { VornUtils::ResetRegistry::resetAll(); }
    void TearDown() override { VornUtils::ResetRegistry::resetAll(); }
};

TEST_P(CsvFixtureTest, ParsesToTheWrittenCells) {
    const std::string text = ReadFixture(GetParam());
    ASSERT_FALSE(text.empty()) << "fixture missing: " << GetParam();
    auto table = CsvHelper::Create("fixture", text, true, true);
    EXPECT_EQ(table->RawDataList(), kExpected);
    EXPECT_EQ(table->GetLineBreak(), LineBreak::CRLF);
    EXPECT_EQ(table->Read("4", "name"), "金币");

    // Start row 1 skips just the names, as the grid has no type row: grid rows 1 to 5 give five
    // records, so rows[1] is id 2.
    const auto rows = CsvHelper::ConvertToList<Row>("fixture", 1);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FLOAT_EQ(rows[1].amount, -3.5f);
    EXPECT_EQ(rows[2].name, "two\nlines");
}

TEST_P(CsvFixtureTest, SerialisesBackToTextThatParsesTheSame) {
    CsvTable table("fixture", ReadFixture(GetParam()), true, true);
    CsvTable again("again", table.GetData(LineBreak::None, ','), true, true);
    EXPECT_EQ(again.RawDataList(), kExpected);
}

INSTANTIATE_TEST_SUITE_P(Writers, CsvFixtureTest, ::testing::Values("python_writer.csv", "spreadsheet_export.csv"),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in a parameter
                             // name, so "python_writer.csv" is cut at the dot to "python_writer".
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
