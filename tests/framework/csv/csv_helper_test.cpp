// CsvHelper: the registry and conversion between rows and records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "framework/csv/csv_helper.h"
#include "framework/singletons/reset_registry.h"

using namespace VornUtils::EasyCSV;

namespace {

// Exercises the static table registry and the conversions built on it: table rows to records, a
// key-value table to one object, and records back to text. A record type describes itself through
// csvFields(), which pairs column names with members, and the converters walk that list. Tables
// are registered with Create and then found by name. The registry is shared state, as is the
// captured log that several tests search for error messages, so the fixture resets both before
// each test.
enum class Tier { Low, High };

// Has one member for each kind of value under test. A cell that is empty or fails to convert
// leaves its member alone, so the initialisers here are the values the tests expect in those
// cases.
struct LevelRow {
    int id = 0;
    float speed = 0;
    double ratio = 0;
    bool boss = false;
    std::string name;
    std::vector<int> drops;
    std::vector<float> weights;
    std::vector<std::string> tags;
    Tier tier = Tier::Low;  // not a kind the library converts

    // Reading matches fields by name, so "unused" in the table below does no harm. Writing follows
    // this list, so its order is also the column order of the generated header.
    static auto csvFields() {
        return std::make_tuple(CsvField("id", &LevelRow::id), CsvField("speed", &LevelRow::speed),
                               CsvField("ratio", &LevelRow::ratio), CsvField("boss", &LevelRow::boss),
                               CsvField("name", &LevelRow::name), CsvField("drops", &LevelRow::drops),
                               CsvField("weights", &LevelRow::weights), CsvField("tags", &LevelRow::tags),
                               CsvField("tier", &LevelRow::tier));
    }
};

// lives starts at 3 rather than 0, so a default record can be told from one that was filled or
// passed in.
struct Config {
    int lives = 3;
    float gravity = 0;
    std::string title;
    static auto csvFields() {
        return std::make_tuple(CsvField("lives", &Config::lives), CsvField("gravity", &Config::gravity),
                               CsvField("title", &Config::title));
    }
};

class CsvHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        VornUtils::ResetRegistry::resetAll();
        // Without this, a message logged by an earlier test could satisfy a log check in a later
        // one.
        eng::log::clearCaptured();
        CsvHelper::Init(',');
    }
    void TearDown() override { VornUtils::ResetRegistry::resetAll(); }
};

// Grid rows: 0 names, 1 types, 2 id 1, 3 blank, 4 id 2, 5 no id, 6 id 3. Calls that take a row
// number count in this grid, so 2 is the first data row and the blank line takes up a number too.
const char* kLevelTable =
    "id,speed,ratio,boss,name,drops,weights,tags,tier,unused\r\n"
    "int,float,double,bool,string,int[],float[],string[],Tier,int\r\n"
    "1,1.5,0.25,true,first,\"1,2,3\",\"0.5,1\",\"a,b\",High,9\r\n"
    "\r\n"
    "2,abc,1e3,0,\"second, with comma\",\"1,x,3\",,,,\r\n"
    ",7,7,7,no id,,,,,\r\n"
    "3,,,,,\"4,5,\",,,,\r\n";

TEST_F(CsvHelperTest, RegistryCreatesReplacesAndClears) {
    EXPECT_EQ(CsvHelper::Get("levels"), nullptr);
    auto first = CsvHelper::Create("levels", "a\n", true, true);
    EXPECT_TRUE(CsvHelper::Contains("levels"));
    auto second = CsvHelper::Create("levels", "b\n", true, true);
    EXPECT_EQ(CsvHelper::Get("levels"), second);
    EXPECT_EQ(CsvHelper::Get("levels")->Read(0, 0), "b");
    EXPECT_EQ(first->Read(0, 0), "a");  // a replaced table stays valid for whoever holds it

    CsvHelper::Clear();
    EXPECT_FALSE(CsvHelper::Contains("levels"));
    CsvHelper::Create("levels", "a\n", true, true);
    // The registry has to be hooked to the reset as well as to Clear(), or tables would carry over
    // from test to test.
    VornUtils::ResetRegistry::resetAll();
    EXPECT_FALSE(CsvHelper::Contains("levels"));
}

TEST_F(CsvHelperTest, ListSkipsRowsWithoutIdAndFillsEveryKind) {
    CsvHelper::Create("levels", kLevelTable, true, true);
    // Starting at row 2 leaves five grid rows; the blank one and the one with an empty id are
    // dropped, which gives three records.
    const auto rows = CsvHelper::ConvertToList<LevelRow>("levels", 2);
    ASSERT_EQ(rows.size(), 3u);

    const LevelRow& a = rows[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_DOUBLE_EQ(a.ratio, 0.25);
    EXPECT_TRUE(a.boss);
    EXPECT_EQ(a.name, "first");
    EXPECT_EQ(a.drops, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(a.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.tier, Tier::Low);  // no hook: unconverted kinds keep their value

    // A bad number is logged and leaves its field at the default; the rest is filled.
    const LevelRow& b = rows[1];
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(b.speed, 0.0f);
    EXPECT_DOUBLE_EQ(b.ratio, 1000.0);
    EXPECT_FALSE(b.boss);
    EXPECT_EQ(b.name, "second, with comma");
    // A bad array element becomes 0 instead of being dropped, so "1,x,3" keeps three elements and
    // 3 stays at index 2.
    EXPECT_EQ(b.drops, (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(eng::log::contains("Csv padding data error! ", eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("abc", eng::log::Level::Error));

    // Empty cells keep defaults; a trailing comma in an array adds a 0.
    EXPECT_EQ(rows[2].id, 3);
    EXPECT_EQ(rows[2].drops, (std::vector<int>{4, 5, 0}));
    EXPECT_TRUE(rows[2].tags.empty());
}

TEST_F(CsvHelperTest, CellsThatDoNotConvert) {
    struct Case {
        const char* cell;
        bool intOk;
    };
    // The whole cell must be a number: surrounding spaces and one sign are accepted, but "3x" and
    // "1.5" fail instead of being read as 3 and 1. 99999999999 fails because it does not fit a
    // 32-bit int.
    const std::vector<Case> ints = {{"12", true},  {" -7 ", true}, {"+4", true},         {"abc", false},
                                    {"1.5", false}, {"3x", false},  {"99999999999", false}, {"--1", false}};
    for (const Case& c : ints) {
        int v = -1;
        EXPECT_EQ(ParseInt(c.cell, v), c.intOk) << c.cell;
    }
    float f = 0;
    EXPECT_TRUE(ParseFloat("1e-2", f));
    EXPECT_FLOAT_EQ(f, 0.01f);
    // C library parsers such as strtof accept "nan"; here it has to be refused.
    EXPECT_FALSE(ParseFloat("nan", f));
    EXPECT_FALSE(ParseFloat("1,5", f));
    bool b = false;
    EXPECT_TRUE(ParseBool("TRUE", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ParseBool("yes", b));
}

TEST_F(CsvHelperTest, PaddingDataByRowAndId) {
    CsvHelper::Create("levels", kLevelTable, true, true);
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("levels", "3").drops, (std::vector<int>{4, 5, 0}));
    // The overload decides the lookup: an int is a grid row, a string is an id. Row 2 therefore
    // gives the record with id 1, while "3" above finds the record in row 6.
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("levels", 2).name, "first");

    // Out of range, unknown table, unknown id: a default record.
    for (const LevelRow& r : {CsvHelper::PaddingData<LevelRow>("levels", -1),
                              CsvHelper::PaddingData<LevelRow>("levels", 99),
                              CsvHelper::PaddingData<LevelRow>("nope", 2),
                              CsvHelper::PaddingData<LevelRow>("levels", "42")}) {
        EXPECT_EQ(r.id, 0);
        EXPECT_TRUE(r.name.empty());
    }

    // Without column names no field finds its column.
    CsvHelper::Create("bare", kLevelTable, false, true);
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("bare", 2).id, 0);
}

TEST_F(CsvHelperTest, HookFillsKindsTheLibraryDoesNotConvert) {
    std::vector<std::string> seen;
    // The hook gets the field's description, the record being filled and the raw cell text. It
    // captures seen by reference, so no conversion may go through it once this test body has
    // ended.
    CsvHelper::SetOnConvertFieldValue([&](const FieldInfo& field, void* record, std::string_view text) {
        seen.push_back(std::string(field.name) + "=" + std::string(text));
        // field.value is an untyped pointer, so the type has to be compared before the cast;
        // casting for another kind would write through the wrong type.
        if (field.type == typeid(Tier)) *static_cast<Tier*>(field.value) = text == "High" ? Tier::High : Tier::Low;
        EXPECT_EQ(&static_cast<LevelRow*>(record)->tier, field.value);
    });
    CsvHelper::Create("levels", kLevelTable, true, true);
    EXPECT_EQ(CsvHelper::PaddingData<LevelRow>("levels", 2).tier, Tier::High);
    // A single entry shows that the kinds the library converts itself do not pass through the
    // hook.
    EXPECT_EQ(seen, (std::vector<std::string>{"tier=High"}));
}

TEST_F(CsvHelperTest, DictionaryKeysByIdAndRefusesRepeats) {
    CsvHelper::Create("levels", kLevelTable, true, true);
    const auto byId = CsvHelper::ConvertToDictionary<LevelRow>("levels", 2);
    EXPECT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId.at("2").name, "second, with comma");

    CsvHelper::Create("twice", "id\nint\n1\n1\n", true, true);
    // Rows 2 and 3 both have id 1. A repeat throws instead of replacing the earlier record, unlike
    // the id index of CsvTable, where the later row wins.
    EXPECT_THROW(CsvHelper::ConvertToDictionary<LevelRow>("twice", 2), std::invalid_argument);
    EXPECT_TRUE(CsvHelper::ConvertToDictionary<LevelRow>("nope", 2).empty());
    EXPECT_TRUE(CsvHelper::ConvertToList<LevelRow>("nope", 2).empty());
}

TEST_F(CsvHelperTest, KeyValueTableFillsOneObject) {
    CsvHelper::Create("config", "key,value\nlives,5\ngravity,oops\ntitle,\"Cube, Merge\"\n", true, true);
    // Each row holds a field name in column 0 and its text in column 1, so "lives,5" sets lives.
    // The text "oops" fails to convert, is logged, and gravity stays 0.
    const Config c = CsvHelper::ConvertToObject<Config>("config");
    EXPECT_EQ(c.lives, 5);
    EXPECT_EQ(c.gravity, 0.0f);
    EXPECT_EQ(c.title, "Cube, Merge");
    EXPECT_TRUE(eng::log::contains("Filed Error:gravity param:oops", eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("Csv padding data error! ", eng::log::Level::Error));

    // This overload fills an object the caller already has. With an unknown table it must leave it
    // untouched: 8 would turn into 3 if the object were replaced by a default one.
    Config given;
    given.lives = 8;
    CsvHelper::ConvertToObject("nope", given);
    EXPECT_EQ(given.lives, 8);
}

TEST_F(CsvHelperTest, WrittenRecordsLoadBackAsTheSameRecords) {
    LevelRow a;
    a.id = 1;
    a.speed = 0.1f;
    a.boss = true;
    a.name = "say \"hi\", twice";
    a.drops = {1, 2};
    a.tags = {"x", "y"};
    LevelRow b;
    b.id = 2;
    b.ratio = 2.5;

    // The last argument names the fields to leave out. tier is missing from the header too,
    // although it is not listed, because its kind is one the library does not convert.
    const std::string text = CsvHelper::ConvertToCsvString(std::vector<LevelRow>{a, b}, ",", {"weights"});
    // The inner find locates the first line break and the outer one the second, so this compares
    // the names line and the types line together.
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2)),
              "id,speed,ratio,boss,name,drops,tags\r\nint,float,double,bool,string,int[],string[]");
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");

    std::string reason = "unset";
    EXPECT_TRUE(CsvHelper::IsCsvStringValid<Config>("lives,gravity,title\r\nint,float,string\r\n3,1,t", reason));
    EXPECT_EQ(reason, "");

    CsvHelper::Create("written", text, true, true);
    const auto back = CsvHelper::ConvertToList<LevelRow>("written", 2);
    ASSERT_EQ(back.size(), 2u);
    // Compared exactly, not approximately: the text written for 0.1f must have enough digits to
    // give back the same float.
    EXPECT_EQ(back[0].speed, a.speed);
    EXPECT_EQ(back[0].boss, true);
    EXPECT_EQ(back[0].name, a.name);
    EXPECT_EQ(back[0].drops, a.drops);
    EXPECT_EQ(back[0].tags, a.tags);
    EXPECT_DOUBLE_EQ(back[1].ratio, 2.5);
    EXPECT_TRUE(back[1].name.empty());

    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<LevelRow>{}, ","), "");
    // With four fields left out and tier not convertible, id, speed, ratio and boss remain. A
    // single line carries neither names nor types.
    EXPECT_EQ(CsvHelper::ConvertToCsvStringLineValue(b, ";", {"drops", "weights", "tags", "name"}),
              "2;0;2.5;false");
}

TEST_F(CsvHelperTest, ValidityCheck) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        std::string reason;
    };
    // Valid text needs names, types and at least one data line. Names are compared as whole cells:
    // "antigravity" contains "gravity" but does not stand in for it.
    const std::vector<Case> cases = {
        {"all fields", "lives,gravity,title\r\nint,float,string\r\n1,2,x", true, ""},
        {"LF line breaks", "lives,gravity,title\nint,float,string\n1,2,x", true, ""},
        {"byte-order mark", "\xEF\xBB\xBFlives,gravity,title\r\nint,float,string\r\n1,2,x", true, ""},
        {"too few lines", "lives,gravity,title\r\nint,float,string", false, "数据数量不够"},
        {"missing field", "lives,title\r\nint,string\r\n1,x", false, "缺少字段gravity"},
        {"name only as a substring", "lives,antigravity,title\r\nint,float,string\r\n1,2,x", false,
         "缺少字段gravity"},
    };
    for (const Case& c : cases) {
        // The starting text shows that the check writes reason on both outcomes, emptying it when
        // the text is valid.
        std::string reason = "unset";
        EXPECT_EQ(CsvHelper::IsCsvStringValid<Config>(c.text, reason), c.valid) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

}  // namespace
