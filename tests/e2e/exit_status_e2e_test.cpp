// The built game's exit status when it could not do what it was asked.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

GameRun runGame(const std::string& args, const fs::path& dir) {
    const fs::path errFile = dir / "stderr.txt";
    const std::string command = std::string("'") + CM_TEST_BINARY_DIR "/cubemerge' " + args + " 2>'" + errFile.string() + "'";
    GameRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

TEST(ExitStatus, AScreenshotThatCannotBeWrittenFailsTheRunAndSaysWhere) {
    std::string tmpl = (fs::temp_directory_path() / "cm-exit-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path shot = dir / "no" / "such" / "folder" / "shot.png";
    const GameRun run =
        runGame("--headless --frames 3 --stats --screenshot '" + shot.string() + "' --data-dir '" + dir.string() + "'", dir);
    EXPECT_NE(run.exitCode, 0) << run.err;
    EXPECT_NE(run.exitCode, 2) << "not a command-line error: the line was fine";
    EXPECT_NE(run.err.find("screenshot could not be written"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(shot.string()), std::string::npos) << "the message names the file\n" << run.err;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_NE(run.out.find("\"frames\":3,"), std::string::npos) << "the run itself went ahead: " << run.out;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
