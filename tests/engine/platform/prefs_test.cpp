/*
 * Tests a key-value store of ints, floats and strings kept in prefs.json inside a given folder.
 * The constructor loads the file, setters and deletes change the values in memory, save gets them
 * to disk shortly after, and flush writes at once and reports success. Destroying a store also
 * writes its pending changes, which is why many tests close a scope and then open a second store
 * on the same folder. A file that cannot be read is moved to a prefs.json.corrupt- name and kept,
 * while leftover prefs.json.tmp- files are removed on loading. The last test kills a writing
 * process repeatedly to check that the file is replaced as a whole.
 */
#include "engine/platform/prefs.h"

#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/json_record.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fmt/format.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using eng::Prefs;
namespace fs = std::filesystem;

// Set-aside and temporary files have varying endings, so they are found by prefix. Directory order
// is unspecified, so callers should use the count, or an element only when there is exactly one.
std::vector<fs::path> filesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    return out;
}

TEST(Prefs, ValuesAndTheirTypesSurviveARestart) {
    test::TempDir dir;
    {
        // The inner scope ends the first store before the second one loads, which stands for a
        // restart of the program.
        Prefs p(dir.path());
        p.setInt("_can_play_sound", 1);
        // This is the lowest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        p.setInt("negative", -2147483647 - 1);
        p.setFloat("volume", 0.1f);
        p.setFloat("whole", 3.0f);
        p.setString("game_language", "EN");
        p.setString("record", R"({"Level":4,"name":"é \"q\""})");
        p.setString("empty", "");
        p.save();
    }
    Prefs p(dir.path());
    EXPECT_EQ(p.getInt("_can_play_sound"), 1);
    EXPECT_EQ(p.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(p.getFloat("volume"), 0.1f);
    // The fallback of -1 would come back if the value had been reloaded as an int.
    EXPECT_EQ(p.getFloat("whole", -1), 3.0f);  // written as 3.0, still a float
    EXPECT_EQ(p.getString("game_language"), "EN");
    EXPECT_EQ(p.getString("record"), R"({"Level":4,"name":"é \"q\""})");
    EXPECT_TRUE(p.hasKey("empty"));
    // A stored empty string counts as a value, so the fallback must not replace it.
    EXPECT_EQ(p.getString("empty", "fallback"), "");
}

TEST(Prefs, WrongTypeOrMissingKeyGivesTheFallback) {
    test::TempDir dir;
    Prefs p(dir.path());
    p.setInt("i", 5);
    p.setFloat("f", 2.5f);
    p.setString("s", "7");
    // Numbers are not converted between int and float, nor strings parsed: the int 5 asked for as
    // a float gives the fallback, and so does the string "7" asked for as an int.
    EXPECT_EQ(p.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.getString("i", "none"), "none");
    EXPECT_EQ(p.getInt("f", -1), -1);
    EXPECT_EQ(p.getInt("s", -1), -1);
    EXPECT_EQ(p.getInt("missing", 9), 9);
    EXPECT_TRUE(p.hasKey("i"));
    EXPECT_FALSE(p.hasKey("missing"));
    p.setString("i", "now text");  // a set replaces the type too
    EXPECT_EQ(p.getInt("i", -1), -1);
    EXPECT_EQ(p.getString("i"), "now text");
}

TEST(Prefs, DeletesPersist) {
    test::TempDir dir;
    {
        Prefs p(dir.path());
        p.setInt("a", 1);
        p.setInt("b", 2);
        p.setInt("c", 3);
        // Writing all three keys first means the deletion has to remove b from an existing file,
        // not merely cancel a value that was never stored.
        ASSERT_TRUE(p.flush());
        p.deleteKey("b");
        p.deleteKey("never-there");
    }
    {
        Prefs p(dir.path());
        EXPECT_TRUE(p.hasKey("a"));
        EXPECT_FALSE(p.hasKey("b"));
        // No save follows, so the empty state reaches the disk only when the scope closes.
        p.deleteAll();
        EXPECT_FALSE(p.hasKey("a"));
    }
    Prefs p(dir.path());
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("c"));
}

TEST(Prefs, FlushWritesUnsavedChangesAndTheNewestSaveWins) {
    test::TempDir dir;
    Prefs p(dir.path());
    // Saves are requested far faster than they need to be written. Intermediate values may be
    // skipped, but the file must end with the last one, 499.
    for (int i = 0; i < 500; ++i) {
        p.setInt("n", i);
        p.save();
    }
    p.setString("late", "set after the last save");
    ASSERT_TRUE(p.flush());
    // The file itself, read the way another process would.
    std::string err;
    // Parsing the file directly while p is still alive leaves out both the values in memory and
    // the write done on destruction.
    auto doc = eng::json::parseObject(test::readFile(p.path()), err);
    ASSERT_TRUE(doc) << err;
    EXPECT_EQ((*doc)["n"], 499);
    EXPECT_EQ((*doc)["late"], "set after the last save");
}

TEST(Prefs, SaveReachesTheDiskWithoutAFlush) {
    test::TempDir dir;
    // p stays alive during the polling below, so a write made by its destructor cannot be what the
    // test sees.
    Prefs p(dir.path());
    p.setInt("merges", 3);
    p.save();
    // Durable "within a fraction of a second": poll the file for up to 2 s.
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
        std::string err;
        auto doc = eng::json::parseObject(test::readFile(p.path()), err);
        // Text that does not parse counts as not written yet, and the loop tries again.
        seen = doc && doc->contains("merges");
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(seen);
}

TEST(Prefs, CorruptOrUnreadableFileIsSetAsideAndKept) {
    // The last text is given an explicit length of 10 because it begins with a NUL byte, which
    // would otherwise end it at once.
    const std::string cases[] = {"{\"a\":1,", "", "[1,2,3]", "\"just text\"", std::string("\x00\xff\x13garbage", 10)};
    for (const std::string& content : cases) {
        test::TempDir dir;
        dir.write("prefs.json", content);
        eng::log::clearCaptured();
        {
            Prefs p(dir.path());
            EXPECT_FALSE(p.hasKey("a"));
            EXPECT_TRUE(eng::log::contains("prefs.json", eng::log::Level::Error));
            // A value set after the bad file was moved away shows that the store remains usable,
            // and closing the scope writes a new prefs.json.
            p.setInt("fresh", 1);
        }
        auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must match byte for byte, since it is all that remains of the player's data.
        EXPECT_EQ(test::readFile(aside[0]), content);
        Prefs again(dir.path());
        EXPECT_EQ(again.getInt("fresh"), 1);
    }

    // A name that cannot be read as a file at all (a directory) is moved aside the same way.
    test::TempDir dir;
    fs::create_directory(dir / "prefs.json");
    {
        Prefs p(dir.path());
        p.setInt("x", 2);
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u);
    EXPECT_EQ(Prefs(dir.path()).getInt("x"), 2);
}

TEST(Prefs, RepeatedCorruptionKeepsEveryCopy) {
    test::TempDir dir;
    for (int i = 0; i < 3; ++i) {
        // The broken file is written again over whatever the previous round left. The rounds
        // follow each other closely, so the set-aside names must differ even when made at nearly
        // the same moment.
        dir.write("prefs.json", fmt::format("broken {}", i));
        Prefs p(dir.path());
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 3u);
}

TEST(Prefs, ValuesOfOtherTypesInTheFileAreDroppedOthersKept) {
    test::TempDir dir;
    // This file is valid JSON, so only the entries that are not an int, float or string are lost.
    // The number 5000000000 is dropped as well, being above the int maximum of 2147483647.
    dir.write("prefs.json", R"({"ok":3,"flag":true,"list":[1],"big":5000000000,"f":1.5,"s":"x"})");
    eng::log::clearCaptured();
    Prefs p(dir.path());
    EXPECT_EQ(p.getInt("ok"), 3);
    EXPECT_EQ(p.getFloat("f"), 1.5f);
    EXPECT_EQ(p.getString("s"), "x");
    EXPECT_FALSE(p.hasKey("flag"));
    EXPECT_FALSE(p.hasKey("list"));
    EXPECT_FALSE(p.hasKey("big"));
    EXPECT_TRUE(eng::log::contains("'flag'", eng::log::Level::Warning));
    // Dropping such entries gives warnings only; the file is not set aside as it is for unreadable
    // content.
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.json.corrupt-").empty());
}

std::string fixture(std::string_view name) {
    return test::readFile(fs::path(CM_SOURCE_DIR) / "tests/fuzz/corpus/prefs_json" / name);
}

// Stores a player could have edited, each with one unreadable key beside the save record.
struct OneBadKey {
    const char* file;
    std::vector<std::string> logged;  // what the log says of the bad keys
};

// googletest finds this function through the parameter's namespace and uses it to show the file
// name in place of a dump of the struct's bytes.
void PrintTo(const OneBadKey& c, std::ostream* os) { *os << c.file; }

class StoreWithOneBadKey : public ::testing::TestWithParam<OneBadKey> {};

TEST_P(StoreWithOneBadKey, LoadsEveryOtherKeyAndKeepsTheFileAside) {
    const OneBadKey& c = GetParam();
    const std::string content = fixture(c.file);
    test::TempDir dir;
    dir.write("prefs.json", content);
    eng::log::clearCaptured();
    {
        Prefs p(dir.path());
        // The save record and the sound settings survive the bad key.
        const std::string record = p.getString("gameGameSave+SaveData");
        EXPECT_NE(record.find("\"Level\":12"), std::string::npos) << record.substr(0, 80);
        EXPECT_EQ(p.getInt("_can_play_music", -1), 1);
        EXPECT_EQ(p.getInt("_can_play_sound", -1), 1);
        // The expected texts are the beginnings of messages, so the test does not depend on the
        // details that follow them.
        for (const std::string& line : c.logged) EXPECT_TRUE(eng::log::contains(line, eng::log::Level::Error)) << line;
        // Named, never quoted: no log line holds the record's text.
        for (const auto& e : eng::log::captured()) {
            EXPECT_EQ(e.message.find("Zebulon"), std::string::npos) << e.message;
            EXPECT_LT(e.message.size(), 400u);
        }
        // This change makes the store write itself again when the scope closes, now without the
        // unreadable key.
        p.setInt("fresh", 1);
    }
    // The whole file as it was is kept aside; the store itself is rewritten without the bad key.
    const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), content);
    Prefs again(dir.path());
    EXPECT_EQ(again.getInt("fresh"), 1);
    EXPECT_NE(again.getString("gameGameSave+SaveData").find("Zebulon"), std::string::npos);
    // The rewritten file has been loaded once more by now; a count still at 1 shows that the
    // repair lasted.
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u) << "a clean store is not kept again";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StoreWithOneBadKey,
                         ::testing::Values(
                             OneBadKey{"regress-deep-value.json", {"key 'deep' is unreadable (nested deeper than 256"}},
                             OneBadKey{"regress-float-overflow.json",
                                       {"key 'volume' is unreadable (a number beyond", "key 'gain' is unreadable"}},
                             OneBadKey{"regress-invalid-utf8.json", {"key 'name' had invalid UTF-8, replaced by U+FFFD"}},
                             OneBadKey{"regress-invalid-utf8-key.json", {"key 'k?' is unreadable (its name:"}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut and dashes are replaced: regress-deep-value.json
                             // becomes regress_deep_value.
                             std::string n = info.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

TEST(Prefs, StoreNestedTooDeepAtTheTopIsSetAsideAndTheGameStartsEmpty) {
    test::TempDir dir;
    const std::string content = std::string(80000, '[') + std::string(80000, ']');
    // The brackets stand where a key should be, and the object is not closed. With its structure
    // broken, nothing is salvaged, not even a, unlike a deep value that has its own key.
    dir.write("prefs.json", "{\"a\":1," + content);
    eng::log::clearCaptured();
    {
        Prefs p(dir.path());
        EXPECT_FALSE(p.hasKey("a"));
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u);
}

TEST(Prefs, LeftoverTempFilesAreIgnoredAndRemoved) {
    test::TempDir dir;
    dir.write("prefs.json", R"({"a":1})");
    // The temporary file holds a different value for a, so reading 1 below shows that prefs.json
    // was the source.
    dir.write("prefs.json.tmp-abc123", R"({"a":2, torn)");
    Prefs p(dir.path());
    EXPECT_EQ(p.getInt("a"), 1);
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.json.tmp-").empty());
}

TEST(Prefs, FailedWriteIsReportedAndRetriedByTheNextSave) {
    test::TempDir dir;
    const fs::path sub = dir / "data";
    fs::create_directory(sub);
    Prefs p(sub);
    p.setInt("a", 1);
    fs::remove_all(sub);  // the directory vanishes under the store
    eng::log::clearCaptured();
    // Unlike save, flush returns its outcome, so the failed write is visible to the caller as well
    // as in the log.
    EXPECT_FALSE(p.flush());
    EXPECT_TRUE(eng::log::contains("saving failed", eng::log::Level::Error));
    fs::create_directory(sub);
    EXPECT_TRUE(p.flush());  // no change since, but the disk is behind: written again
    EXPECT_EQ(Prefs(sub).getInt("a"), 1);
}

TEST(Prefs, SharedStoreLivesInTheDataDirectory) {
    test::TempDir dir;
    // The folder must be set before the shared store is first used, since that is where its file
    // goes.
    ASSERT_TRUE(eng::platform::setDataDir(dir / "nested" / "data"));
    Prefs::shared().setString("k", "v");
    EXPECT_EQ(&Prefs::shared(), &Prefs::shared());
    // Nothing was saved explicitly, so the reset itself has to write the value; the next call to
    // shared then loads it from the file.
    Prefs::resetShared();
    EXPECT_TRUE(fs::exists(dir / "nested" / "data" / "prefs.json"));
    EXPECT_EQ(Prefs::shared().getString("k"), "v");
    // Drops the store before dir goes out of scope, so later tests do not inherit one tied to this
    // folder.
    Prefs::resetShared();
}

// A payload whose every byte depends on its generation, so a torn or mixed file cannot pass.
std::string payloadFor(int generation) {
    const std::string unit = fmt::format("<{}>", generation);
    std::string out;
    // The size cycles through 64, 80, 96, 112 and 128 KiB: generation 7 gives 64 + 2 * 16 = 96.
    // Varying it exposes a shorter payload written over a longer one, whose old tail would remain.
    const size_t size = 64 * 1024 + static_cast<size_t>(generation % 5) * 16 * 1024;
    while (out.size() < size) out += unit;
    return out;
}

[[noreturn]] void writeForever(const fs::path& dir) {
    alarm(20);  // never outlives a parent that stopped killing
    Prefs p(dir);
    // Continues from the generation on disk, so the numbers keep rising across the killed
    // processes and the parent can detect a step back.
    int generation = p.getInt("generation", 0);
    for (;;) {
        ++generation;
        p.setString("payload", payloadFor(generation));
        p.setInt("generation", generation);
        // Saving only after both keys are set keeps the payload and its generation together; the
        // parent rebuilds one from the other.
        p.save();
        // A flush in every fourth generation mixes immediate writes with those that save leaves
        // for later, so kills can land in either kind.
        if (generation % 4 == 0) p.flush();
    }
}

TEST(Prefs, KilledWhileWritingLeavesTheOldOrTheNewContent) {
    test::TempDir dir;
    std::mt19937 rng(20240905);
    std::uniform_int_distribution<int> delayUs(3'000, 40'000);
    int lastGeneration = 0;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child does not return from this call, so it cannot run the rest of the test as a
        // second copy.
        if (child == 0) writeForever(dir.path());
        // The wait of 3 to 40 ms is random so that the kills fall at different points of loading
        // and writing.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting for the child to end makes sure that nothing is still writing when the file is
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const fs::path file = dir / "prefs.json";
        // A child may be killed before its first write is complete. That is acceptable only as
        // long as no earlier round has seen a file.
        if (!fs::exists(file)) {
            ASSERT_EQ(lastGeneration, 0) << "the file disappeared after iteration " << iteration;
            continue;
        }
        std::string err;
        auto doc = eng::json::parseObject(test::readFile(file), err);
        ASSERT_TRUE(doc) << "iteration " << iteration << ": " << err;
        const int generation = (*doc)["generation"].get<int>();
        ASSERT_EQ((*doc)["payload"].get<std::string>(), payloadFor(generation)) << "mixed content";
        // Equal is allowed, because a child can be killed before it completes anything newer than
        // what it loaded.
        ASSERT_GE(generation, lastGeneration) << "older content came back";
        lastGeneration = generation;
    }
    // Without at least one completed write, the loop would have passed without checking any
    // content.
    EXPECT_GT(lastGeneration, 0);
    // The next run starts from the last complete content and clears the torn temp files.
    Prefs p(dir.path());
    EXPECT_EQ(p.getInt("generation"), lastGeneration);
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.json.tmp-").empty());
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.json.corrupt-").empty());
}

}  // namespace
