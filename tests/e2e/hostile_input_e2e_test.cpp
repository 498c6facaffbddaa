// Runs the built game headless on stores, records and scripts a player could have
// damaged or written by hand: the game starts with what can be read, the log names
// the problem without quoting the player's data, and a bad script exits 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(CM_SOURCE_DIR) / "tests/fuzz/corpus";
// The personal data of the fixtures' record.
const char* const kPersonal[] = {"Zebulon", "Quixley", "zq.mail@example.org"};

using cmtest::GameRun;
using cmtest::readFile;
using cmtest::writeFile;

class HostileInput : public cmtest::GameProcessTest {
protected:
    HostileInput() : GameProcessTest("cm-input") {}

    GameRun run(const std::string& args) {
        return cmtest::runGame("--headless --frames 5 --stats --data-dir '" + dir.string() + "' " + args,
                               dir / "stderr.txt");
    }

    static int statsLevel(const std::string& out) {
        std::istringstream lines(out);
        std::string line;
        int level = -1;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.is_object()) level = j.value("level", -1);
        }
        return level;
    }

    void expectNoPersonalDataLogged() {
        const std::string log = readFile(dir / "cubemerge.log") + readFile(dir / "stderr.txt");
        ASSERT_FALSE(log.empty());
        for (const char* p : kPersonal) EXPECT_EQ(log.find(p), std::string::npos) << p << " in:\n" << log.substr(0, 3000);
    }
};

struct StoreCase {
    const char* file;
    const char* logged;  // what the log names
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.file; }

class DamagedStore : public HostileInput, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(DamagedStore, TheGameStartsOnTheSavedRecordAndKeepsTheFileAside) {
    const std::string content = readFile(kCorpus / "prefs_json" / GetParam().file);
    writeFile(dir / "prefs.json", content);
    const GameRun r = run("");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(statsLevel(r.out), 12) << r.out;
    expectNoPersonalDataLogged();
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log.substr(0, 3000);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) kept = readFile(e.path()) == content;
    EXPECT_TRUE(kept) << "the damaged file is kept aside as it was";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedStore,
                         ::testing::Values(StoreCase{"regress-deep-value.json", "key 'deep' is unreadable (nested deeper"},
                                           StoreCase{"regress-float-overflow.json", "key 'volume' is unreadable"},
                                           StoreCase{"regress-invalid-utf8.json", "key 'name' had invalid UTF-8"},
                                           StoreCase{"regress-invalid-utf8-key.json", "key 'k?' is unreadable"}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

struct RecordCase {
    const char* name;
    std::string record;  // the text under the save record's key
    int level;           // the level the game starts on
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecord : public HostileInput, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(DamagedRecord, NeitherNameNorEmailReachesTheLog) {
    nlohmann::ordered_json store;
    store["gameGameSave+SaveData"] = GetParam().record;
    // Invalid UTF-8 cannot go through a JSON writer: the record text is escaped by hand then.
    std::string text = store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (GetParam().record.find('\xFF') != std::string::npos) {
        const std::size_t at = text.find("\\ufffd");
        if (at != std::string::npos) text.replace(at, 6, "\xFF");
    }
    writeFile(dir / "prefs.json", text);
    const GameRun r = run("");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(statsLevel(r.out), GetParam().level) << r.out;
    expectNoPersonalDataLogged();
}

const std::string kPlayed = readFile(kCorpus / "save_record/played.json");

std::string played(const std::string& from, const std::string& to) {
    std::string t = kPlayed;
    const std::size_t at = t.find(from);
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecord,
    ::testing::Values(RecordCase{"Sound", kPlayed, 12},
                      RecordCase{"CutAfterTheName", readFile(kCorpus / "save_record/truncated.json"), 4},
                      RecordCase{"BadByteInTheName", played("Zebulon", "Zebulon\xFF"), 12},
                      RecordCase{"NumberBeyondRange", played("\"Coin\":250.5", "\"Coin\":1e400"), 12},
                      RecordCase{"NameWhereADateBelongs", played("2024-05-01 07:08:09", "Zebulon Quixley"), 12},
                      RecordCase{"EmailOfTheWrongType", played("\"zq.mail@example.org\"", "[\"zq.mail@example.org\"]"), 12},
                      RecordCase{"NotALiteral", played("\"Zebulon\"", "Zebulon"), 12}),
    [](const auto& info) { return std::string(info.param.name); });

// The store itself cut off just after the e-mail: nothing of the record can be
// trusted, so the game starts afresh, keeps the file aside as it was and logs
// where the text broke off, never the text before it.
TEST_F(HostileInput, AStoreCutAfterTheEmailLogsAPositionNotTheText) {
    const std::string store = readFile(kCorpus / "prefs_json/store.json");
    const std::size_t cut = store.find("zq.mail@example.org");
    ASSERT_NE(cut, std::string::npos);
    const std::string content = store.substr(0, cut + 30);
    writeFile(dir / "prefs.json", content);
    const GameRun r = run("");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(statsLevel(r.out), 4) << r.out;
    expectNoPersonalDataLogged();
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_NE(log.find("is unreadable (a value that never ends at byte "), std::string::npos) << log.substr(0, 3000);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) kept = readFile(e.path()) == content;
    EXPECT_TRUE(kept);
}

TEST_F(HostileInput, AFolderIsNoScript) {
    fs::create_directory(dir / "script");
    const GameRun r = run("--script '" + (dir / "script").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("folder"), std::string::npos) << readFile(dir / "stderr.txt");
}

TEST_F(HostileInput, ScriptNumbersOutOfRangeAreRefusedNamingTheLine) {
    writeFile(dir / "s.txt", "0.5 down 270 300\n0.6 move 1e300 300\n");
    const GameRun r = run("--script '" + (dir / "s.txt").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("s.txt:2:"), std::string::npos) << readFile(dir / "stderr.txt");
}

TEST_F(HostileInput, AHugeScriptLineIsQuotedAsAnExcerpt) {
    writeFile(dir / "s.txt", "0.5 down " + std::string(20 << 20, '7') + " 300\n");
    const GameRun r = run("--script '" + (dir / "s.txt").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    const std::string err = readFile(dir / "stderr.txt");
    EXPECT_NE(err.find("s.txt:1:"), std::string::npos) << err.substr(0, 500);
    EXPECT_LT(err.size(), 4096u);
}

// A FIFO where a file is expected would wait for a writer that never comes: named as
// the remote values file, or put in place of settings.json or of the preference
// store, it is refused and the run ends on time (the store's is kept aside). Should a reader wait after all, the test lets it go after a while, so
// a failing run still ends.
TEST_F(HostileInput, FifosForTheSettingsTheStoreAndTheRemoteValuesAreRefusedAndTheRunEnds) {
    const fs::path values = dir / "values.fifo";
    const fs::path settings = dir / "settings.json";
    const fs::path store = dir / "prefs.json";
    ASSERT_EQ(::mkfifo(values.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    std::mutex m;
    std::condition_variable finished;
    bool done = false, released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (finished.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) return;
        // From now on every reader found waiting is let go, until the run ends.
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) {
            for (const fs::path& p : {values, settings, store}) {
                if (const int w = ::open(p.c_str(), O_WRONLY | O_NONBLOCK); w >= 0) {
                    ::close(w);
                    released = true;
                }
            }
        }
    });
    const GameRun r = cmtest::runGame("--headless --seconds 2 --data-dir '" + dir.string() +
                                          "' --set remote.values_file=values.fifo",
                                      dir / "stderr.txt");
    {
        std::lock_guard lock(m);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    EXPECT_FALSE(released) << "the game waited on a FIFO";
    EXPECT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    // Settings are read before the log file opens: their errors go to standard error.
    const std::string err = readFile(dir / "stderr.txt");
    EXPECT_NE(err.find("'settings.json' is not a regular file (a FIFO)"), std::string::npos) << err.substr(0, 3000);
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_NE(log.find("fetch failed: the values file 'values.fifo' is not a regular file (a FIFO)"), std::string::npos)
        << log.substr(0, 3000);
    EXPECT_NE(log.find("prefs.json is unreadable (is not a regular file (a FIFO)); kept as"), std::string::npos)
        << log.substr(0, 3000);
    EXPECT_TRUE(fs::is_regular_file(store)) << "the game's own store took its place";
}

}  // namespace
