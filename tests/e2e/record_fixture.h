// End-to-end runs of the built game over a stored record: the record written
// before a run as the game would have stored it, read back afterwards the way
// the game reads it, and the run's stats line.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/record/game_save.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "game_process.h"

extern char** environ;

namespace cmtest {

class RecordRunTest : public GameProcessTest {
protected:
    explicit RecordRunTest(std::string prefix) : GameProcessTest(std::move(prefix)) {}

    // The record in the folder's store: the defaults changed by edit.
    void storeRecord(const std::function<void(GameSave::SaveData&)>& edit) {
        eng::resetAll();
        ASSERT_TRUE(eng::platform::setDataDir(dir));
        eng::Prefs::resetShared();
        edit(GameSave::Data());
        GameSave::Save();
        eng::Prefs::shared().flush();
        eng::Prefs::resetShared();
        eng::resetAll();
    }
    // The record a player who finished the first-run tutorial has stored.
    void storeTutorialDone(float coins = 0, float greenCoins = 0) {
        storeRecord([&](GameSave::SaveData& d) {
            d.completTutorial = true;
            d.Coin = coins;
            d.USDCoin = greenCoins;
        });
    }
    // A stored record as a JSON text (the store's own key), written as is.
    void storeRecordText(const std::string& json) {
        writeFile(dir / "prefs.json", nlohmann::json{{GameSave::KeyOf<GameSave::SaveData>(GameSave::kKeyPrefix), json}}.dump());
    }
    // The stored record, read the way the game reads it.
    GameSave::SaveData storedRecord() {
        eng::resetAll();
        EXPECT_TRUE(eng::platform::setDataDir(dir));
        eng::Prefs::resetShared();
        GameSave::Load();
        GameSave::SaveData d = GameSave::Data();
        eng::Prefs::resetShared();
        eng::resetAll();
        return d;
    }

    // Waits for the stored record to hold pred (up to `seconds` of wall time).
    bool waitForRecord(const std::function<bool(const GameSave::SaveData&)>& pred, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (std::filesystem::exists(dir / "prefs.json") && pred(storedRecord())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The binary's standard output; standard error goes to a file beside it.
    GameRun run(const std::string& args) {
        return runGame(args + " --data-dir '" + dir.string() + "'", dir / "stderr.txt");
    }

    // The game started in the background on this folder (its output discarded); -1 when it cannot start.
    pid_t spawn(std::vector<std::string> args) {
        args.insert(args.begin(), CM_TEST_BINARY_DIR "/cubemerge");
        args.push_back("--data-dir");
        args.push_back(dir.string());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }
    // Kills the game as a crash or a swipe-away would: no exit of its own.
    static void kill9(pid_t pid) {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

}  // namespace cmtest
