// Running the built game as its own process: a fresh data folder per test, the
// command's standard output, its standard error and exit code.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cmtest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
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

// The game binary with args; standard error goes to errFile and is read back.
inline GameRun runGame(const std::string& args, const fs::path& errFile) {
    expectGlAllowedFor(args);
    const std::string command =
        std::string("'") + CM_TEST_BINARY_DIR "/cubemerge' " + args + " 2>'" + errFile.string() + "'";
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
