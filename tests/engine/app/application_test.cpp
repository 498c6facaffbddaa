// The headless application run end to end: how many frames a time limit runs,
// that a long run's frame statistics do not grow, and that a run whose record
// never reached the disk fails instead of exiting 0.
#include <gtest/gtest.h>

#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace {

namespace fs = std::filesystem;

class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetAll();
        eng::log::setConsoleLevel(eng::log::Level::Error);
        std::string tmpl = (fs::temp_directory_path() / "cm-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        options.headless = true;
        options.dataDir = dir.string();
    }
    void TearDown() override {
        eng::resetAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    eng::AppOptions options;
};

struct SecondsCase {
    double seconds;
    long long frames;
};

TEST_F(AppRun, ATimeLimitRunsSixtyFramesASecondExactly) {
    // Two hours of summed 1/60 s frames fall short of 7200 by a hair: one frame too many.
    for (const SecondsCase c : {SecondsCase{7200.0, 432000}, SecondsCase{0.5, 30}, SecondsCase{1.0, 60}}) {
        eng::resetAll();
        eng::scenes::add("Empty", [] {});
        options.seconds = c.seconds;
        const size_t heapBefore = ::mallinfo2().uordblks;
        ASSERT_EQ(eng::Application::get().run(options, "Empty"), 0);
        const size_t heapAfter = ::mallinfo2().uordblks;
        EXPECT_EQ(eng::Application::get().frameStats().frames, c.frames) << c.seconds << " s";
        EXPECT_EQ(eng::Time::frameCount(), c.frames) << c.seconds << " s";
        // One float a frame would be 1.7 MB by now; the summary is a fixed few KB.
        if (c.seconds > 1000) {
            EXPECT_LT(heapAfter, heapBefore + 256 * 1024) << "the frame statistics grew with the run";
        }
    }
}

TEST_F(AppRun, TheStatsLineReportsTheFramesRun) {
    eng::scenes::add("Empty", [] {});
    options.frames = 90;
    ASSERT_EQ(eng::Application::get().run(options, "Empty"), 0);
    const std::string line = eng::Application::get().statsLine();
    EXPECT_NE(line.find("\"frames\":90,"), std::string::npos) << line;
}

// Stores a value every frame and waits for it to reach the disk; the data
// directory is taken away on the first frame and, if asked, put back later.
struct SaverCtrl : eng::Component {
    static inline fs::path dir;
    static inline long long restoreAtFrame = -1;
    static inline long long frame = 0;
    static inline int failedFlushes = 0;
    std::string typeName() const override { return "SaverCtrl"; }
    void onUpdate() override {
        ++frame;
        eng::Prefs& prefs = eng::Prefs::shared();  // open before the directory goes
        if (frame == 1) fs::remove_all(dir);
        if (frame == restoreAtFrame) fs::create_directories(dir);
        prefs.setInt("frame", static_cast<int>(frame));
        if (!prefs.flush()) ++failedFlushes;
    }
};

struct SaveCase {
    const char* name;
    long long restoreAtFrame;
    int exitCode;
};

TEST_F(AppRun, ARunWhoseRecordNeverReachedTheDiskFails) {
    const SaveCase cases[] = {
        {"directory gone for good", -1, eng::Application::kFailedExit},
        {"directory back before the end", 20, 0},
    };
    for (const SaveCase& c : cases) {
        eng::resetAll();
        eng::log::clearCaptured();
        fs::create_directories(dir);
        SaverCtrl::dir = dir;
        SaverCtrl::restoreAtFrame = c.restoreAtFrame;
        SaverCtrl::frame = 0;
        SaverCtrl::failedFlushes = 0;
        eng::scenes::add("Saver", [] { eng::GameObject::create("Saver")->addComponent<SaverCtrl>(); });
        options.frames = 40;
        options.stats = true;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = eng::Application::get().run(options, "Saver");
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.exitCode) << c.name << "\n" << err;
        EXPECT_EQ(SaverCtrl::frame, 40) << c.name;
        EXPECT_GT(SaverCtrl::failedFlushes, 0) << c.name;
        // Every failed write is an error of the run.
        EXPECT_GE(eng::log::errorCount(), SaverCtrl::failedFlushes) << c.name;
        EXPECT_EQ(out.find("\"errors\":0,"), std::string::npos) << c.name << ": " << out;
        const bool toldTheUser = err.find("preference store could not be written") != std::string::npos;
        EXPECT_EQ(toldTheUser, c.exitCode != 0) << c.name << "\n" << err;
    }
}

}  // namespace
