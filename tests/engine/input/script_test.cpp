// The scripted input format: parsing, errors with line numbers, and events
// applied on the frame their time is reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/input/script.h"
#include "support/runtime_fixture.h"

using namespace eng;
using namespace eng::input;

TEST(ScriptParseTest, ReadsEveryKindOfEvent) {
    ScriptParse r = parseScript(
        "# aim and shoot\n"
        "0.50 down 270 300\n"
        "\n"
        "0.60 move 300.5 300   # drag right\n"
        "0.90 up 300 300\r\n"
        "1.0 down 10 10 2\n"
        "1.5 key left down\n"
        "2 accel 0.2 -1 +0");
    // Comments and blank lines give no event, so the eight lines make six events. A trailing
    // comment, a carriage return and a last line without a line break are all accepted.
    ASSERT_TRUE(r.ok()) << r.errorText("s");
    ASSERT_EQ(r.events.size(), 6u);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(r.events[0].time, 0.5);
    EXPECT_EQ(r.events[0].position, Vec2(270, 300));
    EXPECT_EQ(r.events[1].position, Vec2(300.5f, 300));
    EXPECT_EQ(r.events[2].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(r.events[3].pointerId, 2);
    EXPECT_EQ(r.events[4].key, Key::Left);
    EXPECT_TRUE(r.events[4].pressed);
    EXPECT_EQ(r.events[5].accel, Vec3(0.2f, -1, 0));
}

TEST(ScriptParseTest, EventsAreOrderedByTime) {
    // The two events at time 1 keep their order in the text, down before move; a sort that did not
    // keep equal times in order could move the pointer before pressing it.
    ScriptParse r = parseScript("2 up 1 1\n1 down 1 1\n1 move 2 2\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(r.events[1].kind, ScriptEvent::Kind::Move);
    EXPECT_EQ(r.events[2].kind, ScriptEvent::Kind::Up);
}

TEST(ScriptParseTest, BadLinesAreReportedWithTheirNumbers) {
    struct Case {
        const char* line;
        // Part of the message that names the cause, so a row fails if its line is refused for
        // another reason.
        const char* mentions;
    } cases[] = {
        {"abc down 1 2", "not a time"},
        {"-1 down 1 2", "not a time"},
        {"0.5", "missing"},
        {"0.5 jump 1 2", "unknown event 'jump'"},
        {"0.5 down 1", "expected"},
        {"0.5 down 1 2 3 4", "expected"},
        {"0.5 move x 2", "not a screen point"},
        {"0.5 up 1 nan", "not a screen point"},
        {"0.5 down 1 2 1.5", "pointer number"},
        {"0.5 key jump down", "unknown key"},
        {"0.5 key left sideways", "expected"},
        {"0.5 accel 1 2", "three numbers"},
        // Finite as text, infinite or meaningless as the float it becomes.
        {"0.5 down 1e300 2", "not a screen point"},
        {"0.5 move 5 -1e39", "not a screen point"},
        {"1e400 up 1 2", "not a time"},
        {"100000 up 1 2", "not a time"},
        {"0.5 accel 1e300 0 0", "three numbers"},
        {"0.5 down 1 2 1e300", "pointer number"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after a good line and a comment, so comments have to
        // count in the numbering. Exactly one error means the good lines around it are not blamed.
        std::string text = std::string("0.1 down 5 5\n# fine\n") + c.line + "\n0.9 up 5 5\n";
        ScriptParse r = parseScript(text);
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        EXPECT_EQ(r.errors[0].line, 3) << c.line;
        EXPECT_NE(r.errors[0].message.find(c.mentions), std::string::npos) << c.line << " → " << r.errors[0].message;
        EXPECT_NE(r.errorText("taps.txt").find("taps.txt:3: "), std::string::npos);
    }
}

TEST(ScriptParseTest, MessagesQuoteAnExcerptOfLongFieldsAndStopAfterTwentyBadLines) {
    const std::string huge(20 << 20, '9');
    // Each text puts 20 << 20 = 20,971,520 digits in another field: a coordinate, the time, the
    // event name and the key name. Every message has to stay under 200 bytes.
    for (const std::string& line : {"0.5 down " + huge + " 300", huge + " down 1 2", "0.5 " + huge + " 1 2",
                                     "0.5 key " + huge + " down"}) {
        ScriptParse r = parseScript(line + "\n");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].line, 1);
        EXPECT_LT(r.errors[0].message.size(), 200u);
        EXPECT_NE(r.errors[0].message.find("bytes)"), std::string::npos) << r.errors[0].message;
    }

    std::string junk;
    for (int i = 0; i < 1000; ++i) junk += "junk\n";
    ScriptParse r = parseScript(junk);
    ASSERT_EQ(r.errors.size(), 21u);
    EXPECT_EQ(r.errors.back().line, 21);
    EXPECT_NE(r.errors.back().message.find("stopped after 20 bad lines"), std::string::npos);
}

class ScriptPlayTest : public cmtest::RuntimeTest {};

TEST_F(ScriptPlayTest, EventsApplyOnTheFirstFrameThatReachesTheirTime) {
    auto path = std::filesystem::path(CM_TEST_BINARY_DIR) / "input_script_test.txt";
    {
        std::ofstream f(path);
        f << "0.50 down 270 300\n0.60 move 300 300\n0.90 up 300 300\n";
    }
    ScriptParse r = loadScript(path.string());
    // The file can go before playback because loadScript has already read it and queued its three
    // events.
    std::filesystem::remove(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(pendingScriptEvents(), 3u);

    bool sawDown = false;
    double downAt = 0, upAt = 0;
    float moved = 0;
    while (Time::time() < 1.2) {
        step();
        if (pointer().down) sawDown = true, downAt = Time::time();
        if (pointer().up) upAt = Time::time();
        // Summed over all frames, the deltas must be the drag alone: 300 - 270 = 30, with nothing
        // added by the press at 270 or the release at 300.
        moved += pointer().delta.x;
    }
    EXPECT_TRUE(sawDown);
    // At 60 frames a second the first frame at or after 0.5 comes before 0.5 + 1/60, about 0.517;
    // the 1e-6 absorbs rounding.
    EXPECT_GE(downAt, 0.5 - 1e-6);
    EXPECT_LT(downAt, 0.5 + 1.0 / 60 + 1e-6);
    EXPECT_GE(upAt, 0.9 - 1e-6);
    EXPECT_LT(upAt, 0.9 + 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(moved, 30);
    EXPECT_EQ(pendingScriptEvents(), 0u);
}

TEST_F(ScriptPlayTest, InvalidOrMissingFilesQueueNothing) {
    auto path = std::filesystem::path(CM_TEST_BINARY_DIR) / "input_script_bad.txt";
    {
        std::ofstream f(path);
        // The first line is valid on purpose: only then does an empty queue prove that one bad
        // line holds back the whole script.
        f << "0.5 down 1 1\n0.6 wiggle\n";
    }
    ScriptParse bad = loadScript(path.string());
    std::filesystem::remove(path);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(pendingScriptEvents(), 0u) << "a broken script is not half played";
    EXPECT_TRUE(log::contains("line 2", log::Level::Error));

    ScriptParse missing = loadScript((std::filesystem::path(CM_TEST_BINARY_DIR) / "no-such-script.txt").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(log::contains("cannot read", log::Level::Error));

    // A folder opens as a stream that reads nothing; it is no empty script.
    const auto folder = std::filesystem::path(CM_TEST_BINARY_DIR) / "input_script_folder";
    std::filesystem::create_directories(folder);
    ScriptParse dir = loadScript(folder.string());
    std::filesystem::remove(folder);
    EXPECT_FALSE(dir.ok());
    // The result itself has to say that the path is a folder, unlike the missing file above, whose
    // cause is looked up in the log.
    EXPECT_NE(dir.errorText("s").find("folder"), std::string::npos);
    EXPECT_EQ(pendingScriptEvents(), 0u);
}
