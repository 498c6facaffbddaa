/*
 * Checks how the player's record goes to and from the preferences store. Save writes the live
 * GameSave::Data() as JSON text under one key. Load reads it back, fills in what is missing and
 * repairs what is wrong; if it met damage it logs an error and keeps the original text under a
 * second key and in a file. Each test prepares the live record or the stored text, calls Save or
 * Load, and looks at the result on both sides. One set of checks is run over a table of damaged
 * texts.
 */
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/level/game_manager.h"
#include "core/record/game_save.h"
#include "core/level/level_range.h"
#include "core/core_fixture.h"
#include "engine/base/log.h"

namespace {

using SaveData = GameSave::SaveData;
// The key belongs to the saved data: under another name, records already stored would no longer be
// found.
constexpr const char* kKey = "gameGameSave+SaveData";
// Holds the latest damaged text. Files whose names start with the same words hold a copy of each
// different one.
constexpr const char* kAsideKey = "gameGameSave+SaveData.corrupt";

class SaveRecord : public coretest::CoreTest {
protected:
    static eng::Prefs& prefs() { return eng::Prefs::shared(); }
    // Reads the text as last written and does not save first, so a test can tell the live record
    // from the stored one.
    static std::string stored() { return prefs().getString(kKey); }
    static SaveData storedRecord() {
        SaveData d;
        // Text that does not parse fails the test here.
        EXPECT_TRUE(eng::json::fromText(stored(), d));
        return d;
    }
};

TEST_F(SaveRecord, FreshRecordIsWrittenByteForByte) {
    GameSave::Save();
    // Names, order and number form are all part of the format. A renamed field would be an unknown
    // key in records already stored and would load as its default.
    EXPECT_EQ(stored(),
              R"({"Level":4,"Coin":0.0,"USDCoin":0.0,"CoreLevel":1,"WinGameCount":0,"BestCore":0,"NowCore":0,)"
              R"("TargetCore":0,"IsDonePayPalAccount":false,"fistName":"","lastName":"","emailStr":"",)"
              R"("prizeChipNum":[0,0,0,0,0,0,0,0,0],"signDays":0,"lastGetChipTime":"2021 / 9 / 5 20:38:16",)"
              R"("lastSignDate":"2021 / 9 / 5 20:38:16","IsGetChipAryy":[0,0,0,0,0,0],)"
              R"("taskRecordArry":[false,false,false,false,false,false,false,false,false,false,false],)"
              R"("HummerNub":1,"BoomNub":1,"isFull":false,"completTutorial":false,"owedLevelReward":false})");
}

TEST_F(SaveRecord, FirstStartWithoutStoredRecordUsesDefaultsSilently) {
    GameSave::Load();
    const SaveData& d = GameSave::Data();
    EXPECT_EQ(d.Level, 4);
    EXPECT_EQ(d.CoreLevel, 1);
    EXPECT_EQ(d.HummerNub, 1);
    EXPECT_EQ(d.BoomNub, 1);
    EXPECT_EQ(d.Coin, 0.0f);
    EXPECT_FALSE(d.completTutorial);
    // A missing record is the normal first start, so nothing at all may be logged, not even a
    // warning.
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_FALSE(prefs().hasKey(kAsideKey));
}

TEST_F(SaveRecord, FullnessFlagIsSetAfterTheWriteAndStoredByTheNextSave) {
    // One short of the 39 at which prize 0 counts as full.
    GameSave::Data().prizeChipNum[0] = 38;
    GameSave::Save();
    EXPECT_FALSE(GameSave::Data().isFull);

    GameSave::Data().prizeChipNum[0] += 1;  // a chip of prize 0 granted
    GameSave::Save();
    // 38 + 1 reaches 39, but the text is written before the flag is worked out. The stored record
    // is therefore one save behind the live one.
    EXPECT_FALSE(storedRecord().isFull);
    EXPECT_TRUE(GameSave::Data().isFull);

    GameSave::Save();
    EXPECT_TRUE(storedRecord().isFull);
}

TEST_F(SaveRecord, FullnessThresholdsOfTheFirstTwoPrizes) {
    struct Case {
        int prize0, prize1;
        bool full;
    };
    // Either prize is enough by itself, from 39 for the first and from 48 for the second, and
    // larger counts such as 200 stay full.
    for (Case c : {Case{38, 0, false}, Case{39, 0, true}, Case{0, 47, false}, Case{0, 48, true}, Case{200, 0, true}}) {
        // Each row needs a new record, because a flag set by one row would stay set in the next.
        GameSave::Data() = SaveData{};
        GameSave::Data().prizeChipNum[0] = c.prize0;
        GameSave::Data().prizeChipNum[1] = c.prize1;
        GameSave::Data().prizeChipNum[8] = 500;  // other prizes never count
        GameSave::Save();
        EXPECT_EQ(GameSave::Data().isFull, c.full) << c.prize0 << "/" << c.prize1;
    }
    // Nothing clears the flag.
    GameSave::Data().prizeChipNum = std::vector<int>(9, 0);
    GameSave::Save();
    EXPECT_TRUE(GameSave::Data().isFull);
}

TEST_F(SaveRecord, PartialTextLoadsWithDefaultsForTheRest) {
    prefs().setString(kKey, R"({"Level":12,"unknownKey":[1,2]})");
    GameSave::Load();
    SaveData expected;
    expected.Level = 12;
    // Comparing the two as text covers every field that is written, in one check.
    EXPECT_EQ(eng::json::toText(GameSave::Data()), eng::json::toText(expected));
    EXPECT_FALSE(prefs().hasKey(kAsideKey));  // missing and unknown keys are not damage
    EXPECT_EQ(eng::log::errorCount(), 0);
}

TEST_F(SaveRecord, WrittenRecordReadsBackInPythonWithSameValuesAndKeyOrder) {
    SaveData& d = GameSave::Data();
    // Values that are easily lost on the way: floats without an exact decimal form, the largest
    // 32-bit integer, quotes, a backslash and letters beyond ASCII.
    d.Level = 23;
    d.Coin = 123456.78f;
    d.USDCoin = 0.1f;
    d.BestCore = 2147483647;
    d.fistName = "Zoë \"Z\" \\ O'Neil";
    d.emailStr = "名字@example.com";
    d.prizeChipNum = {39, 1, 2, 3, 4, 5, 6, 7, 8};
    d.taskRecordArry[3] = true;
    d.lastSignDate = "2024 / 12 / 31 23:59:59";
    d.completTutorial = true;
    GameSave::Save();
    const std::string text = stored();

    // The record goes through a file, so its quotes and backslashes never meet the shell.
    const std::filesystem::path in = dataDir() / "record.json";
    const std::filesystem::path out = dataDir() / "python.json";
    std::FILE* f = std::fopen(in.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    // Python hands back its reading as [key, value] pairs, in the order it met the keys.
    const std::string cmd = fmt::format(
        "python3 -c 'import json,sys; d=json.load(open(sys.argv[1],encoding=\"utf-8\"),object_pairs_hook=list); "
        "json.dump(d, open(sys.argv[2],\"w\"))' '{}' '{}'",
        in.string(), out.string());
    // Needs python3 on the path. A non-zero exit ends the test here, before the output file is
    // read.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const nlohmann::json pairs = nlohmann::json::parse(readFile(out));
    // Keys in record order, values as written.
    const char* const order[] = {"Level", "Coin", "USDCoin", "CoreLevel", "WinGameCount", "BestCore", "NowCore",
                                 "TargetCore", "IsDonePayPalAccount", "fistName", "lastName", "emailStr",
                                 "prizeChipNum", "signDays", "lastGetChipTime", "lastSignDate", "IsGetChipAryy",
                                 "taskRecordArry", "HummerNub", "BoomNub", "isFull", "completTutorial",
                                 "owedLevelReward"};
    // Must stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(pairs.size(), std::size(order));
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i][0], order[i]) << "key " << i;
    auto py = [&](std::size_t i) -> const nlohmann::json& { return pairs[i][1]; };
    EXPECT_EQ(py(0), 23);
    ASSERT_TRUE(py(1).is_number_float());  // a float stays a float
    // The text is read as a double and narrowed before comparing. As doubles, the written decimal
    // and the original float could differ in their last digits.
    EXPECT_EQ(static_cast<float>(py(1).get<double>()), 123456.78f);
    EXPECT_EQ(static_cast<float>(py(2).get<double>()), 0.1f);
    EXPECT_EQ(py(5), 2147483647);
    EXPECT_EQ(py(9), d.fistName);
    EXPECT_EQ(py(11), d.emailStr);
    EXPECT_EQ(py(12), nlohmann::json::parse("[39,1,2,3,4,5,6,7,8]"));
    EXPECT_EQ(py(15), "2024 / 12 / 31 23:59:59");
    EXPECT_EQ(py(17)[3], true);
    EXPECT_EQ(py(17)[2], false);
    EXPECT_EQ(py(21), true);
}

TEST_F(SaveRecord, DateTimesAreWrittenInTheDefaultFormAndJunkReadsAsLongAgo) {
    // The fixed clock has a one-digit month, day, hour, minute and second, which shows that only
    // minutes and seconds are padded: 9:05:03.
    eng::platform::setClockOverride(eng::DateTime{2024, 3, 7, 9, 5, 3});
    const std::string now = GameSave::NowText();
    EXPECT_EQ(now, "2024 / 3 / 7 9:05:03");
    EXPECT_EQ(GameSave::ReadTime(now), (eng::DateTime{2024, 3, 7, 9, 5, 3}));
    EXPECT_EQ(GameSave::ReadTime(GameSave::kDefaultTime), (eng::DateTime{2021, 9, 5, 20, 38, 16}));
    const eng::DateTime junk = GameSave::ReadTime("yesterday-ish");
    // Unreadable text gives a very old date instead of an error, so a comparison with today finds
    // it neither recent nor the same day.
    EXPECT_LT(junk, (eng::DateTime{2000, 1, 1}));
    EXPECT_FALSE(junk.sameDay(eng::DateTime::now()));
}

TEST_F(SaveRecord, RestartAfterLossResetsOnlyTheScoreFieldsAndSavesNothing) {
    // A reference to the live record, so the checks after the reset see the changed values without
    // fetching it again.
    SaveData& d = GameSave::Data();
    d.Level = 15;
    d.CoreLevel = 6;
    d.NowCore = 900;
    d.TargetCore = 40;
    d.WinGameCount = 3;
    d.BestCore = 1200;
    d.HummerNub = 0;
    d.BoomNub = 2;
    d.Coin = 5000.5f;
    d.USDCoin = 3.25f;
    d.prizeChipNum[2] = 9;
    GameSave::Save();
    const std::string before = stored();

    GameManager manager;
    manager.ResetData();

    // Level goes from 15 to 7, not to the 4 of a fresh record.
    EXPECT_EQ(d.Level, 7);
    EXPECT_EQ(d.CoreLevel, 1);
    EXPECT_EQ(d.NowCore, 0);
    EXPECT_EQ(d.TargetCore, 0);
    EXPECT_EQ(d.WinGameCount, 0);
    EXPECT_EQ(d.BestCore, 1200);
    EXPECT_EQ(d.HummerNub, 0);
    EXPECT_EQ(d.BoomNub, 2);
    EXPECT_EQ(d.Coin, 5000.5f);
    EXPECT_EQ(d.USDCoin, 3.25f);
    EXPECT_EQ(d.prizeChipNum[2], 9);
    // The stored text still holds level 15 and the old scores; the reset reaches it only with the
    // next save.
    EXPECT_EQ(stored(), before);
}

TEST_F(SaveRecord, TimeStampsCountMillisecondsOnTheLocalClock) {
    eng::platform::setClockOverride(eng::DateTime{1970, 1, 2, 0, 0, 1, 500});
    // One day is 86,400,000 ms, and 1.5 s more makes 86,401,500. Taking the day off again leaves
    // 1,500.
    EXPECT_EQ(GameSave::GetTimeStamp(), 86'401'500);
    EXPECT_EQ(GameSave::GetTimeStampOffsetNow(86'400'000), 1'500);
}

// ---- the stored record is outside input ----

struct BadInput {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    // Checks on the loaded record.
    std::function<void(const SaveData&)> check;
};

// Takes the helpers and the clean start from SaveRecord and one row of the table from the
// parameter interface.
class EditedRecord : public SaveRecord, public ::testing::WithParamInterface<BadInput> {};

TEST_P(EditedRecord, LoadsSafelyLogsAndKeepsTheOriginalText) {
    const BadInput& c = GetParam();
    // Written straight into the store, since Save could not produce such text.
    prefs().setString(kKey, c.text);
    GameSave::Load();

    const SaveData& d = GameSave::Data();
    c.check(d);
    // Whatever was stored, the record is safe to index with.
    EXPECT_EQ(d.prizeChipNum.size(), 9u);
    EXPECT_EQ(d.IsGetChipAryy.size(), 6u);
    EXPECT_EQ(d.taskRecordArry.size(), 11u);
    EXPECT_GE(d.Level, LevelRange::kFirstLevel);
    EXPECT_LE(d.Level, LevelRange::kLastLevel);
    EXPECT_TRUE(std::isfinite(d.Coin));

    EXPECT_TRUE(eng::log::contains("original text is kept", eng::log::Level::Error));
    EXPECT_EQ(prefs().getString(kAsideKey), c.text);
    const auto files = filesStartingWith("gameGameSave+SaveData.corrupt-");
    // Stops the test unless there is exactly one copy, as the next check reads the first.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(readFile(files[0]), c.text);
    // The stored text itself is left alone until the next save.
    EXPECT_EQ(stored(), c.text);
}

// At namespace scope, so the check lambdas can use it without capturing anything.
const SaveData kDefaults{};

// Reads a sample as raw bytes, which matters for the one with invalid UTF-8. A file that cannot be
// opened gives empty text and no error here.
std::string fixture(const char* name) {
    std::ifstream in(std::string(CM_SOURCE_DIR) + "/tests/fuzz/corpus/save_record/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each row shows how far one kind of damage spreads. Text that is not a JSON object gives a whole
// default record, while a bad field costs only itself. Arrays are cut or padded to their fixed
// length: [5,6] becomes nine entries ending in zeros. A negative entry becomes 0, but an entry of
// the wrong type puts the whole array back to its default. A Level above the range is lowered to
// the last level, while a negative one becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EditedRecord,
    ::testing::Values(
        BadInput{"NotJson", "{\"Level\":12,", [](const SaveData& d) { EXPECT_EQ(d.Level, 4); }},
        BadInput{"JsonArray", "[1,2,3]", [](const SaveData& d) { EXPECT_EQ(d.Level, 4); }},
        BadInput{"BareNumber", "42", [](const SaveData& d) { EXPECT_EQ(d.CoreLevel, 1); }},
        BadInput{"WrongTypedLevelKeepsOthers", R"({"Level":"ten","Coin":50.5})",
                 [](const SaveData& d) {
                     // The wrong type costs Level alone; the sound balance beside it is kept.
                     EXPECT_EQ(d.Level, 4);
                     EXPECT_EQ(d.Coin, 50.5f);
                 }},
        BadInput{"LevelBeyondInt", R"({"Level":99999999999})", [](const SaveData& d) { EXPECT_EQ(d.Level, 4); }},
        BadInput{"LevelTooHigh", R"({"Level":100000})",
                 [](const SaveData& d) { EXPECT_EQ(d.Level, LevelRange::kLastLevel); }},
        BadInput{"LevelNegative", R"({"Level":-3})", [](const SaveData& d) { EXPECT_EQ(d.Level, 4); }},
        BadInput{"ShortChipArray", R"({"prizeChipNum":[5,6]})",
                 [](const SaveData& d) { EXPECT_EQ(d.prizeChipNum, (std::vector<int>{5, 6, 0, 0, 0, 0, 0, 0, 0})); }},
        BadInput{"LongChipArrayNegativeEntry", R"({"prizeChipNum":[1,2,3,4,5,6,7,8,-9,10,11]})",
                 [](const SaveData& d) { EXPECT_EQ(d.prizeChipNum, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0})); }},
        BadInput{"ChipArrayWithText", R"({"prizeChipNum":[1,"x",3]})",
                 [](const SaveData& d) { EXPECT_EQ(d.prizeChipNum, kDefaults.prizeChipNum); }},
        BadInput{"ClaimMarksOutOfShape", R"({"IsGetChipAryy":[0,1,5,-2,0,0,1]})",
                 [](const SaveData& d) { EXPECT_EQ(d.IsGetChipAryy, (std::vector<int>{0, 1, 1, 0, 0, 0})); }},
        BadInput{"ShortTaskArray", R"({"taskRecordArry":[true]})",
                 [](const SaveData& d) {
                     // The one stored mark stays in front and the rest are filled with false up to
                     // index 10, the last.
                     EXPECT_TRUE(d.taskRecordArry[0]);
                     EXPECT_FALSE(d.taskRecordArry[10]);
                 }},
        BadInput{"TaskArrayNotArray", R"({"taskRecordArry":{"a":1}})",
                 [](const SaveData& d) { EXPECT_EQ(d.taskRecordArry, kDefaults.taskRecordArry); }},
        BadInput{"NegativeBalance", R"({"Coin":-5,"USDCoin":2.5})",
                 [](const SaveData& d) {
                     // A negative balance becomes 0 and leaves the other balance alone.
                     EXPECT_EQ(d.Coin, 0.0f);
                     EXPECT_EQ(d.USDCoin, 2.5f);
                 }},
        BadInput{"BalanceOverflowsFloat", R"({"USDCoin":1e39,"Level":11,"prizeChipNum":[2,1e300]})",
                 [](const SaveData& d) {
                     // 1e39 is beyond the largest float, about 3.4e38, and would otherwise turn
                     // into infinity.
                     EXPECT_EQ(d.USDCoin, 0.0f);
                     EXPECT_EQ(d.Level, 11);  // the rest of the record survives
                     // 1e300 fits no int, and that one entry costs the whole array, the sound 2
                     // included.
                     EXPECT_EQ(d.prizeChipNum, kDefaults.prizeChipNum);
                 }},
        BadInput{"NegativeCounts", R"({"HummerNub":-1,"BoomNub":-7,"BestCore":-3,"CoreLevel":0,"signDays":9})",
                 [](const SaveData& d) {
                     // Prop counts below 0 go back to the 1 of a fresh record, not to 0.
                     EXPECT_EQ(d.HummerNub, 1);
                     EXPECT_EQ(d.BoomNub, 1);
                     EXPECT_EQ(d.BestCore, 0);
                     EXPECT_EQ(d.CoreLevel, 1);
                     // Too high a value is not lowered to the nearest allowed one here; it starts
                     // again from 0.
                     EXPECT_EQ(d.signDays, 0);
                 }},
        BadInput{"UnreadableDate", R"({"lastSignDate":"next tuesday","lastGetChipTime":7})",
                 [](const SaveData& d) {
                     // Text that is no date and a number in place of text end the same way, as the
                     // default time.
                     EXPECT_EQ(d.lastSignDate, GameSave::kDefaultTime);
                     EXPECT_EQ(d.lastGetChipTime, GameSave::kDefaultTime);
                 }},
        BadInput{"NestedArraysAllTheWay", fixture("regress-nested-arrays.json"),
                 [](const SaveData& d) { EXPECT_EQ(d.Level, 4); }},
        BadInput{"NestedTooDeepInOneField", fixture("regress-nested-in-field.json"),
                 [](const SaveData& d) {
                     // Nesting too deep inside one field loses only that field, whereas a text
                     // that is nothing but nested arrays loses the whole record.
                     EXPECT_EQ(d.Level, 11);
                     EXPECT_EQ(d.fistName, "");
                 }},
        BadInput{"NumbersBeyondEveryRange", fixture("regress-huge-numbers.json"),
                 [](const SaveData& d) {
                     EXPECT_EQ(d.Level, 11);
                     EXPECT_EQ(d.Coin, 0.0f);
                     EXPECT_EQ(d.USDCoin, 0.0f);
                 }},
        BadInput{"InvalidUtf8InAName", fixture("regress-invalid-utf8-name.json"),
                 [](const SaveData& d) {
                     EXPECT_EQ(d.Level, 12);
                     // These three bytes are U+FFFD, the replacement character, in UTF-8. The
                     // broken part is replaced and the readable start of the name is kept.
                     EXPECT_EQ(d.fistName, "Jo\xEF\xBF\xBD");
                     EXPECT_EQ(d.emailStr, "a@b.c");
                 }},
        BadInput{"NullFields", R"({"Level":null,"fistName":null,"isFull":1})",
                 [](const SaveData& d) {
                     // A null gives the default as a missing key does, but it counts as damage, so
                     // this row too must log an error and keep the text.
                     EXPECT_EQ(d.Level, 4);
                     EXPECT_EQ(d.fistName, "");
                     // The number 1 is not taken for true.
                     EXPECT_FALSE(d.isFull);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecord, SoundRecordFromAnotherWriterLoadsWithoutComplaint) {
    // Another locale's date form, integers for floats, keys in another order.
    prefs().setString(kKey, R"({"Coin":250,"Level":9,"lastSignDate":"2024-05-01 07:08:09",)"
                            R"("prizeChipNum":[1,2,3,4,5,6,7,8,9],"completTutorial":true})");
    GameSave::Load();
    const SaveData& d = GameSave::Data();
    EXPECT_EQ(d.Level, 9);
    EXPECT_EQ(d.Coin, 250.0f);
    // A date in another readable form is kept as it stands and not rewritten in the game's own
    // form.
    EXPECT_EQ(d.lastSignDate, "2024-05-01 07:08:09");
    EXPECT_TRUE(d.completTutorial);
    EXPECT_FALSE(d.owedLevelReward) << "a record from before the field owes nothing";
    EXPECT_FALSE(prefs().hasKey(kAsideKey));
    EXPECT_EQ(eng::log::errorCount(), 0);
    EXPECT_TRUE(filesStartingWith("gameGameSave+SaveData.corrupt").empty());
}

TEST_F(SaveRecord, EmptyTextIsNoRecordAndNothingIsKept) {
    // Blank text counts as no record, not as a damaged one, so there is nothing to log or to keep.
    prefs().setString(kKey, "  ");
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().Level, 4);
    EXPECT_FALSE(prefs().hasKey(kAsideKey));
    EXPECT_TRUE(eng::log::captured().empty());
}

TEST_F(SaveRecord, ValueOfAnotherTypeUnderTheKeyIsKeptAside) {
    prefs().setInt(kKey, 17);
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().Level, 4);
    // The integer is kept as its text, so a value of another type is not lost either.
    EXPECT_EQ(prefs().getString(kAsideKey), "17");
}

TEST_F(SaveRecord, SameDamagedTextAtTheNextStartIsKeptOnce) {
    prefs().setString(kKey, "{oops");
    GameSave::Load();
    // Drops the loaded record, so that the next Load reads the store again as a new start would.
    GameSave::Destroy();
    GameSave::Load();
    EXPECT_EQ(filesStartingWith("gameGameSave+SaveData.corrupt-").size(), 1u);

    // A different damaged text later gets its own copy; the earlier file stays.
    prefs().setString(kKey, "{oops again");
    GameSave::Destroy();
    GameSave::Load();
    EXPECT_EQ(filesStartingWith("gameGameSave+SaveData.corrupt-").size(), 2u);
    // The key follows the latest damage, so the first text now survives only in its file.
    EXPECT_EQ(prefs().getString(kAsideKey), "{oops again");
}

TEST_F(SaveRecord, RepairedRecordIsStoredCleanByTheNextSave) {
    prefs().setString(kKey, R"({"Level":"x","prizeChipNum":[3]})");
    GameSave::Load();
    // Writes the repaired record over the damaged text.
    GameSave::Save();
    // The first Load logged errors, which would otherwise be counted against the second.
    eng::log::clearCaptured();
    GameSave::Destroy();
    GameSave::Load();
    // The 3 from the short array has come through both the repair and the save.
    EXPECT_EQ(GameSave::Data().prizeChipNum[0], 3);
    EXPECT_EQ(eng::log::errorCount(), 0);
}

}  // namespace
