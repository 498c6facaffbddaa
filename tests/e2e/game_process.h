// Running the built game as its own process, to its end or in the background:
// a fresh data folder per test, the command's standard output, its standard
// error and exit code.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace cmtest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

// The last line of a run's output that parses as a JSON object: its stats line.
inline nlohmann::json statsLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    nlohmann::json last;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) last = j;
    }
    return last;
}

struct GameRun {
    int exitCode = -1;
    std::string out, err;
    double wallSeconds = 0;
};

// A run that draws (a window, or --screenshot through an offscreen context) loads a GL
// driver. Its leak check at exit must be off, as cm_test(... GL) sets it for the test
// and so for the game it starts: see tests/support/gl_driver_guard.cpp.
inline void expectGlAllowedFor(const std::string& args) {
    const char* checked = std::getenv("CM_TEST_LEAK_CHECKED");
    const bool draws = args.find("--screenshot") != std::string::npos || args.find("--headless") == std::string::npos;
    if (draws && checked && std::string(checked) == "1")
        ADD_FAILURE() << "this run draws through GL, but the test binary is registered without GL; add GL to its "
                         "cm_test(...) or move the test into a binary that has it";
}

inline std::string gameCommand(const std::string& args) {
    return std::string("'") + CM_TEST_BINARY_DIR "/cubemerge' " + args;
}

// The game binary with args; standard error goes to errFile and is read back.
// With killAfterSeconds, a run that outlives it is killed (exit code 137), so a
// run that would never end fails its test instead of hanging it.
inline GameRun runGame(const std::string& args, const fs::path& errFile, int killAfterSeconds = 0) {
    expectGlAllowedFor(args);
    const std::string limit = killAfterSeconds > 0 ? "timeout -s KILL " + std::to_string(killAfterSeconds) + " " : "";
    const std::string command = limit + gameCommand(args) + " 2>'" + errFile.string() + "'";
    GameRun r;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.err = readFile(errFile);
    return r;
}

// The game running in the background, its output in files; killed (if still
// running) when this goes, so a failed test leaves no game behind.
class BackgroundGame {
public:
    BackgroundGame(const std::string& args, const fs::path& outFile, const fs::path& errFile) {
        const std::string command =
            "exec " + gameCommand(args) + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
        char sh[] = "/bin/sh", dashC[] = "-c";
        std::string text = command;
        char* argv[] = {sh, dashC, text.data(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    }
    ~BackgroundGame() { kill(SIGKILL); }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends the signal and waits for the end; the wait status, or -1 when not running.
    int kill(int signal) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
};

// A new empty folder under the system's temporary one ("" when it cannot be made).
inline fs::path makeTempDir(const std::string& prefix) {
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

// A test with its own data folder, removed afterwards unless the test failed
// (then it is kept and named, to look at what the run left).
class GameProcessTest : public ::testing::Test {
protected:
    explicit GameProcessTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        dir = makeTempDir(prefix_);
        ASSERT_FALSE(dir.empty()) << "no temporary folder for " << prefix_;
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
        else std::fprintf(stderr, "kept the run's data directory: %s\n", dir.c_str());
    }
    fs::path dir;

private:
    std::string prefix_;
};

}  // namespace cmtest
