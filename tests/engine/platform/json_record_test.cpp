/*
 * Checks the conversion between plain structs and JSON text, and the two object parsers beneath
 * it. CM_RECORD lists the fields of a struct; toText then writes them in that order and fromText
 * fills an existing record, returning ok, error and warnings. A field of the wrong type costs only
 * a warning and keeps its value, whereas malformed text fails as a whole and leaves the record
 * untouched. parseObject is equally strict, while parseObjectByMember salvages the readable
 * members and reports the others. Several tests read the captured log, so they clear it before the
 * call they check.
 */
#include "engine/platform/json_record.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <random>

namespace demo {

enum class Tier { Low = 1, High = 7 };

// Several defaults are deliberately distinct from zero or empty: Level is 4, chips holds three
// elements and marks two. A field that was reset instead of left alone therefore shows up when the
// record is written out again.
struct Progress {
    int Level = 4;
    float Coin = 0;
    bool done = false;
    std::string name;
    std::vector<int> chips = std::vector<int>(3);
    std::string lastTime = "2021 / 9 / 5 20:38:16";
    std::vector<bool> marks = std::vector<bool>(2);
};
CM_RECORD(Progress, Level, Coin, done, name, chips, lastTime, marks)

struct Floats {
    float f = 0;
    std::vector<float> list;
};
CM_RECORD(Floats, f, list)

struct Wide {
    std::int64_t stamp = 0;
    std::uint8_t small = 0;
    unsigned count = 0;
    Tier tier = Tier::Low;
    std::vector<std::string> words;
};
CM_RECORD(Wide, stamp, small, count, tier, words)

struct Outer {
    struct Inner {
        int a = 1;
        float b = 2;
    };
    Inner inner;
    std::vector<Inner> items;
    int after = 0;
};
CM_RECORD(Outer::Inner, a, b)
CM_RECORD(Outer, inner, items, after)

}  // namespace demo

namespace {

using demo::Floats;
using demo::Progress;
using eng::json::fromText;
using eng::json::toText;

// Compares bit patterns because == treats 0.0 and -0.0 as equal, and a lost sign would go
// unnoticed.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(JsonRecord, WritesCompactTextInDeclarationOrder) {
    EXPECT_EQ(toText(Progress{}),
              R"({"Level":4,"Coin":0.0,"done":false,"name":"","chips":[0,0,0],)"
              R"("lastTime":"2021 / 9 / 5 20:38:16","marks":[false,false]})");
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    Progress p;
    p.Level = -12;
    p.Coin = 1234.5f;
    p.done = true;
    p.name = "quote\" back\\ tab\t line\n é 中文";
    p.chips = {1, 2, 3, 40, 5};
    p.marks = {true, false, true};
    Progress back;
    // Emptying the list first means the five chips must come from the text, not from elements
    // already there.
    back.chips.clear();
    ASSERT_TRUE(fromText(toText(p), back).ok);
    EXPECT_EQ(back.Level, p.Level);
    EXPECT_EQ(back.Coin, p.Coin);
    EXPECT_EQ(back.done, p.done);
    EXPECT_EQ(back.name, p.name);
    EXPECT_EQ(back.chips, p.chips);
    EXPECT_EQ(back.marks, p.marks);

    // These are edge values: the lowest 64-bit integer, the highest 8-bit one, and 4,000,000,000,
    // which is above the signed 32-bit maximum of 2,147,483,647. An empty string sits between two
    // others to show that it is not dropped from the list.
    demo::Wide w{std::numeric_limits<std::int64_t>::min(), 255, 4'000'000'000u, demo::Tier::High, {"a", "", "b c"}};
    demo::Wide wb;
    ASSERT_TRUE(fromText(toText(w), wb).ok);
    EXPECT_EQ(wb.stamp, w.stamp);
    EXPECT_EQ(wb.small, 255);
    EXPECT_EQ(wb.count, 4'000'000'000u);
    EXPECT_EQ(wb.tier, demo::Tier::High);
    EXPECT_EQ(wb.words, w.words);
}

TEST(JsonRecord, FloatsUseShortestTextThatReadsBackExactly) {
    struct Case {
        float value;
        const char* text;  // expected number text, or nullptr to check the round trip only
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {100.0f, "100.0"},
        {0.3f, "0.3"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {16777217.0f, nullptr},  // not representable: 16777216
        {16777218.0f, nullptr},
        {123456.789f, "123456.79"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::lowest(), nullptr},
        {std::numeric_limits<float>::min(), nullptr},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {1e-40f, nullptr},
        {-2.5e-5f, nullptr},
    };
    for (const Case& c : cases) {
        // Each value is tested as a single field and, with its negation, inside a list, so both
        // ways of writing a float are covered.
        Floats in{c.value, {c.value, -c.value}};
        const std::string text = toText(in);
        if (c.text) {
            // Cutting at the first comma isolates the single field: for 0.1 the text is
            // {"f":0.1,"list":[0.1,-0.1]} and the part compared is {"f":0.1.
            EXPECT_EQ(text.substr(0, text.find(',')), std::string(R"({"f":)") + c.text);
        }
        Floats out;
        ASSERT_TRUE(fromText(text, out).ok) << text;
        EXPECT_TRUE(sameBits(out.f, c.value)) << text;
        ASSERT_EQ(out.list.size(), 2u) << text;
        EXPECT_TRUE(sameBits(out.list[0], c.value) && sameBits(out.list[1], -c.value)) << text;
    }
}

TEST(JsonRecord, RandomFloatBitPatternsRoundTrip) {
    // A fixed seed makes the sequence the same on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    Floats in;
    for (int i = 0; i < 20000; ++i) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Infinities and NaNs are skipped because a non-finite float is written as null and could
        // not be read back as the same bits.
        if (std::isfinite(f)) in.list.push_back(f);
    }
    Floats out;
    ASSERT_TRUE(fromText(toText(in), out).ok);
    ASSERT_EQ(out.list.size(), in.list.size());
    // ASSERT stops at the first mismatch, which avoids thousands of failure lines from one fault.
    for (size_t i = 0; i < in.list.size(); ++i) ASSERT_TRUE(sameBits(out.list[i], in.list[i])) << in.list[i];
}

TEST(JsonRecord, IntegerTextReadsIntoFloatField) {
    Floats out;
    ASSERT_TRUE(fromText(R"({"f":7,"list":[1,2.5]})", out).ok);
    EXPECT_EQ(out.f, 7.0f);
    EXPECT_EQ(out.list, (std::vector<float>{1.0f, 2.5f}));
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Progress p;
    eng::json::Result r = fromText(R"({"Level":12,"Bogus":[1,2],"other":{"x":1}})", p);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(p.Level, 12);
    // In the default text {"Level":4,... the digit 4 stands at index 9, so replacing that one
    // character with 12 gives the expected record. Comparing the complete text also shows that the
    // other fields kept their defaults. Renaming or moving Level would shift the index.
    EXPECT_EQ(toText(p), toText(Progress{}).replace(9, 1, "12"));
}

TEST(JsonRecord, WrongTypedFieldKeepsItsValueAndIsReported) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"Level":"5"})", "Level"},
        {R"({"Level":1.5})", "Level"},
        {R"({"Level":true})", "Level"},
        {R"({"Level":5000000000})", "Level"},  // beyond int
        {R"({"Level":null})", "Level"},
        {R"({"Coin":"1.0"})", "Coin"},
        {R"({"done":1})", "done"},
        {R"({"name":3})", "name"},
        {R"({"chips":5})", "chips"},
        {R"({"chips":[1,"2",3]})", "chips"},  // one bad element keeps the whole list
        {R"({"chips":[1,2.5]})", "chips"},
        {R"({"marks":[true,0]})", "marks"},
        {R"({"lastTime":["x"]})", "lastTime"},
    };
    for (const Case& c : cases) {
        eng::log::clearCaptured();
        Progress p;
        // The record is compared as text before and after, so a change to any listed field is
        // caught, including a list that was partly filled before its bad element was met.
        const std::string before = toText(p);
        eng::json::Result r = fromText(c.text, p);
        ASSERT_TRUE(r.ok) << c.text;
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        // The field name is looked for within single quotes, so the same letters inside another
        // word do not count.
        EXPECT_NE(r.warnings[0].find(std::string("'") + c.field + "'"), std::string::npos) << r.warnings[0];
        EXPECT_EQ(toText(p), before) << c.text;
        EXPECT_TRUE(eng::log::contains(c.field, eng::log::Level::Warning)) << c.text;
    }
    // Good fields beside bad ones are still read.
    Progress p;
    eng::json::Result r = fromText(R"({"Level":"x","Coin":2.5,"name":false})", p);
    EXPECT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(p.Coin, 2.5f);

    demo::Wide w;
    // Values outside the field's range are refused, not wrapped. A wrapped 256 would become 0 in
    // eight bits, the same as the default, so it is the warning count that tells the two apart; a
    // wrapped -1 would show as 4294967295.
    EXPECT_EQ(fromText(R"({"small":256,"count":-1})", w).warnings.size(), 2u);
    EXPECT_EQ(w.small, 0);
    EXPECT_EQ(w.count, 0u);
}

TEST(JsonRecord, MalformedTextIsAnErrorAndLeavesTheRecordAlone) {
    const char* cases[] = {
        "",
        "   \n",
        "{",
        R"({"Level":})",
        R"({"Level":4,})",
        R"({"Level":4} trailing)",
        "[1,2]",
        "null",
        "42",
        R"("text")",
        R"({"Coin":1e39})",  // beyond float
        "\xEF\xBB",
    };
    for (const char* text : cases) {
        eng::log::clearCaptured();
        Progress p;
        // 99 differs from the default of 4, so both an overwrite and a reset to defaults would be
        // noticed.
        p.Level = 99;
        eng::json::Result r;
        EXPECT_NO_THROW(r = fromText(text, p));
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_EQ(p.Level, 99) << text;
        // The log was cleared for this text, so the error counted here belongs to this call.
        EXPECT_GE(eng::log::errorCount(), 1) << text;
    }
}

TEST(JsonRecord, NestedRecordsAndListsOfRecords) {
    demo::Outer o;
    o.inner = {5, 0.25f};
    o.items = {{1, 0.5f}, {2, 1.5f}};
    o.after = 3;
    const std::string text = toText(o);
    EXPECT_EQ(text, R"({"inner":{"a":5,"b":0.25},"items":[{"a":1,"b":0.5},{"a":2,"b":1.5}],"after":3})");
    demo::Outer back;
    ASSERT_TRUE(fromText(text, back).ok);
    EXPECT_EQ(back.inner.a, 5);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[1].b, 1.5f);

    // A nested field of the wrong type is named by its path; the rest of the record still reads.
    eng::json::Result r = fromText(R"({"inner":{"a":"x","b":4},"after":9})", back);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("'inner.a'"), std::string::npos);
    EXPECT_EQ(back.inner.b, 4.0f);
    EXPECT_EQ(back.after, 9);
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotThrown) {
    Progress p;
    p.name = "ok\xFF\xFE";
    std::string text;
    ASSERT_NO_THROW(text = toText(p));
    Progress back;
    ASSERT_TRUE(fromText(text, back).ok);
    // EF BF BD is U+FFFD in UTF-8. The two bad bytes are replaced one by one, giving two
    // replacement characters after "ok".
    EXPECT_EQ(back.name, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonRecord, NonFiniteFloatIsWrittenAsNullAndReported) {
    eng::log::clearCaptured();
    Floats in{std::numeric_limits<float>::infinity(), {}};
    // JSON has no notation for infinity, so null stands in its place and the text remains valid
    // JSON.
    EXPECT_EQ(toText(in), R"({"f":null,"list":[]})");
    EXPECT_TRUE(eng::log::contains("'f'", eng::log::Level::Warning));
}


// Wraps inner in depth pairs of square brackets: nested(2, "x") gives [[x]].
std::string nested(int depth, std::string_view inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + std::string(inner) + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonRecord, NestingIsBoundedAtTheDepthLimit) {
    std::string error;
    // The object itself is one level: a value of kMaxDepth - 1 arrays is the deepest taken.
    EXPECT_TRUE(eng::json::parseObject("{\"a\":" + nested(eng::json::kMaxDepth - 1) + "}", error)) << error;
    // With the limit of 256 named in the message, 255 arrays plus the object just fit, and 256
    // arrays make 257 levels, one too many. The depth of 100000 checks that far deeper input ends
    // in the same error.
    for (int depth : {eng::json::kMaxDepth, 100000}) {
        EXPECT_FALSE(eng::json::parseObject("{\"a\":" + nested(depth) + "}", error)) << depth;
        EXPECT_NE(error.find("nested deeper than 256"), std::string::npos) << error;
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(eng::json::parseObject("{\"a\":\"" + std::string(1000, '[') + "\"}", error)) << error;

    Progress p;
    p.Level = 7;
    // The Result is used directly as a truth value here, and the refused text must leave Level as
    // it was.
    EXPECT_FALSE(fromText(nested(100000), p));
    EXPECT_EQ(p.Level, 7);
}

TEST(JsonRecord, MessagesNameTheFaultAndPlaceNotTheTextRead) {
    const std::string cases[] = {
        R"({"fistName":"Zebulon","emailStr":"zq.mail@example.org)",    // unterminated
        "{\"fistName\":\"Zebulon\xFF\",\"emailStr\":\"zq.mail@example.org\"}",  // invalid UTF-8
        R"({"fistName":Zebulon,"emailStr":"zq.mail@example.org"})",      // not a literal
        R"({"emailStr":"zq.mail@example.org","Coin":1e400})",           // beyond range
    };
    // Error texts may end up in a log, so they give a byte position but repeat neither the strings
    // nor the number from the input.
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(eng::json::parseObject(text, error)) << text;
        EXPECT_NE(error.find("byte"), std::string::npos) << error;
        EXPECT_EQ(error.find("Zebulon"), std::string::npos) << error;
        EXPECT_EQ(error.find("zq.mail"), std::string::npos) << error;
        EXPECT_EQ(error.find("1e400"), std::string::npos) << error;
    }
}

TEST(JsonRecord, ReadingMemberByMemberLeavesOutOnlyTheUnreadableOnes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> bad;  // names of the members not taken as they were
        // Members a and s are present in each case, hence 2. Only the case with a repaired value
        // keeps a third member.
        std::size_t size = 2;          // members read
    };
    const Case cases[] = {
        {"number beyond float", R"({"a":1,"f":1e39,"g":-1e400,"s":"x"})", {"f", "g"}},
        {"invalid UTF-8 in a value: kept, repaired", "{\"a\":1,\"n\":\"Jo\xFF\",\"s\":\"x\"}", {"n"}, 3},
        {"invalid UTF-8 in a key", "{\"a\":1,\"k\xFF\":2,\"s\":\"x\"}", {"k?"}},
        {"nested too deep", "{\"a\":1,\"d\":" + nested(80000) + ",\"s\":\"x\"}", {"d"}},
        {"bad literal", R"({"a":1,"t":tru,"s":"x"})", {"t"}},
        {"nothing wrong", R"({"a":1,"s":"x"})", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::vector<eng::json::BadMember> bad;
        const auto object = eng::json::parseObjectByMember(c.text, error, bad);
        ASSERT_TRUE(object) << c.name << ": " << error;
        // These two members surround the bad ones in the text, so finding both shows that reading
        // went on after the fault.
        EXPECT_EQ(object->at("a"), 1) << c.name;
        EXPECT_EQ(object->at("s"), "x") << c.name;
        EXPECT_EQ(object->size(), c.size) << c.name;
        // A size of 3 singles out the repaired case: its value is reported as bad and yet stays in
        // the object, with the broken byte replaced by U+FFFD. The entry's kept flag marks that
        // difference from a member left out.
        if (c.size == 3) {
            EXPECT_EQ(object->at("n"), "Jo\xEF\xBF\xBD");
            EXPECT_TRUE(bad.at(0).kept);
        }
        std::vector<std::string> names;
        for (const auto& m : bad) {
            names.push_back(m.name);
            EXPECT_FALSE(m.reason.empty()) << c.name;
        }
        // The order counts too: bad members are reported as they occur in the text, f before g. A
        // name with invalid UTF-8 is given as "k?".
        EXPECT_EQ(names, c.bad) << c.name;
    }
    // A broken structure is no object at all; a NUL byte ends nothing early.
    using namespace std::string_literals;
    // The s suffix builds strings of known length, so the NUL in the last text survives; a plain C
    // string would end there and look like a complete object.
    for (const std::string& text : {"{\"a\":1,"s, "[1]"s, "{\"a\" 1}"s, "{\"a\":1} x"s, "{\"a\":[1,2}"s,
                                    "{\"a\":1}\0{\"b\":"s}) {
        std::string error;
        std::vector<eng::json::BadMember> bad;
        EXPECT_FALSE(eng::json::parseObjectByMember(text, error, bad)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FALSE(eng::json::parseObject(text, error)) << text;
    }
    // NUL bytes after the object, as a crash can leave them, are not text after it.
    std::string error;
    std::vector<eng::json::BadMember> bad;
    EXPECT_TRUE(eng::json::parseObjectByMember("{\"a\":1}\n\0\0\0"s, error, bad)) << error;
}

}  // namespace
