// Runs the built game headless with --fps and checks the frame-rate counter:
// the rate in the stats line and the green label at the top-left of the
// screenshot (absent without the switch).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/game_process.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& args, const fs::path& dir, int& exitCode) {
    // The command goes through a shell, so the paths are quoted against spaces. Only standard
    // output reaches the pipe; standard error goes to a file in the test's folder.
    const std::string command = std::string("'") + CM_TEST_BINARY_DIR "/cubemerge' " + args + " 2>'" +
                                (dir / "stderr.txt").string() + "'";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    // The exit code is left untouched here, which is why callers start it at -1.
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    int status = ::pclose(pipe);
    // Anything but a normal exit becomes -1, which no real exit status can equal.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Pure-green text pixels in the label's area (top-left, y counted from the top).
int greenPixelsTopLeft(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration; the empty
    // braces make the end-of-stream iterator.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto picture = eng::Texture2D::fromImage(bytes, "shot");
    // An unreadable picture gives -1 and not 0, so the test that expects no green pixels cannot
    // pass on a missing screenshot.
    if (!picture) return -1;
    int count = 0;
    for (int yTop = 5; yTop < 60 && yTop < picture->height(); ++yTop)
        for (int x = 5; x < 200 && x < picture->width(); ++x) {
            // The picture's rows count from the bottom, so the row is flipped: in a picture 960
            // high, 5 from the top is row 954.
            eng::Color c = picture->getPixel(x, picture->height() - 1 - yTop);
            // Blended edge pixels may miss these limits, so the count covers the solid parts of
            // the glyphs.
            if (c.g > 0.8f && c.r < 0.3f && c.b < 0.3f) ++count;
        }
    return count;
}

class FpsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a folder named after it, and clearing it first keeps an old screenshot
        // from being measured.
        dir = fs::path(CM_TEST_BINARY_DIR) / "fps_e2e" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::string why;
        // A trial context shows whether this machine can render at all; if not, the test is
        // skipped. It is closed again because the game runs as its own process.
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::render::shutdown();
    }
    std::string args(bool fps) const {
        return "--headless --seconds 2 --stats --data-dir '" + (dir / "data").string() + "' --screenshot '" +
               (dir / "shot.png").string() + "'" + (fps ? " --fps" : "");
    }
    fs::path dir;
};

TEST_F(FpsE2E, TheSwitchShowsAGreenRateOfSixty) {
    int code = -1;
    std::string out = run(args(true), dir, code);
    ASSERT_EQ(code, 0) << out;
    nlohmann::json stats = cmtest::statsLine(out);
    // This must stop the test first: indexing a missing key would insert a null, and reading that
    // as a double throws.
    ASSERT_TRUE(stats.contains("fps")) << out;
    EXPECT_NEAR(stats["fps"].get<double>(), 60, 1);
    // The limit of 100 asks for real text, not a few stray green pixels.
    EXPECT_GT(greenPixelsTopLeft(dir / "shot.png"), 100);
}

TEST_F(FpsE2E, OffByDefault) {
    int code = -1;
    std::string out = run(args(false), dir, code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_FALSE(cmtest::statsLine(out).contains("fps"));
    // Exactly 0 also shows that the scene itself has no such green in this corner, so the other
    // test's pixels come from the label.
    EXPECT_EQ(greenPixelsTopLeft(dir / "shot.png"), 0);
}

}  // namespace
