// The built game's exit status when it could not do what it was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

class ExitStatus : public cmtest::GameProcessTest {
protected:
    ExitStatus() : GameProcessTest("cm-exit") {}
};

TEST_F(ExitStatus, AScreenshotThatCannotBeWrittenFailsTheRunAndSaysWhere) {
    // None of these nested folders is created by the test, so the image has no place to be
    // written.
    const fs::path shot = dir / "no" / "such" / "folder" / "shot.png";
    const cmtest::GameRun run = cmtest::runGame(
        "--headless --frames 3 --stats --screenshot '" + shot.string() + "' --data-dir '" + dir.string() + "'",
        dir / "stderr.txt");
    EXPECT_NE(run.exitCode, 0) << run.err;
    // Status 2 is what a malformed script gives in the autoplay tests, so a failed write has to be
    // told apart from it.
    EXPECT_NE(run.exitCode, 2) << "not a command-line error: the line was fine";
    EXPECT_NE(run.err.find("screenshot could not be written"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(shot.string()), std::string::npos) << "the message names the file\n" << run.err;
    EXPECT_FALSE(fs::exists(shot));
    // The comma after the 3 ends the number, so a count such as 30 would not match.
    EXPECT_NE(run.out.find("\"frames\":3,"), std::string::npos) << "the run itself went ahead: " << run.out;
}

}  // namespace
