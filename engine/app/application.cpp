#include "engine/app/application.h"

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/data_lock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace eng {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;
// Taken while the program's statics are set up, just after the process started.
const Clock::time_point kProcessStart = Clock::now();
}  // namespace

Application& Application::get() {
    static Application app;
    return app;
}

void Application::addStatsField(std::string name, std::function<std::string()> value) {
    statsFields_.emplace_back(std::move(name), std::move(value));
}

Application::FrameStats Application::frameStats() const {
    FrameStats s;
    s.frames = frameMs_.count();
    if (s.frames == 0) return s;
    s.medianMs = frameMs_.quantileMs(0.5);
    s.p99Ms = frameMs_.quantileMs(0.99);
    s.maxMs = frameMs_.maxMs();
    return s;
}

void Application::reportFailure(std::string message) {
    log::error("app", message);
    failures_.push_back(std::move(message));
}

std::string Application::statsLine() const {
    FrameStats f = frameStats();
    std::string line = fmt::format(
        "{{\"frames\":{},\"game_seconds\":{:.3f},\"frame_ms\":{{\"median\":{:.4f},\"p99\":{:.4f},\"max\":{:.4f}}},"
        "\"errors\":{}",
        framesRun_, Time::time(), f.medianMs, f.p99Ms, f.maxMs, log::errorCount());
    for (auto& [name, value] : statsFields_) {
        std::string v;
        try {
            v = value();
        } catch (const std::exception& e) {
            log::errorf("app", "stats field '{}' failed: {}", name, e.what());
            v = "null";
        }
        line += fmt::format(",\"{}\":{}", name, v.empty() ? "null" : v);
    }
    line += "}";
    return line;
}

// Defaults, then the data folder's file, the environment and --set; only a bad
// --set stops the start (the others are logged and the earlier value kept).
std::string Application::loadSettings(const AppOptions& options) {
    Settings::shared().clear();
    Settings& settings = Settings::shared();  // reads the shipped defaults again
    settings.applyFile(platform::dataDir() / "settings.json");
    settings.applyEnvironment();
    for (const std::string& kv : options.sets)
        if (std::string err = settings.applyOverride(kv); !err.empty()) return err;
    return {};
}

int Application::run(const AppOptions& options, const std::string& firstScene) {
    options_ = options;
    quitRequested_ = false;
    frameMs_.clear();
    framesRun_ = 0;
    failures_.clear();

    if (!options.dataDir.empty() && !platform::setDataDir(options.dataDir)) {
        std::fprintf(stderr, "cubemerge: cannot use data directory '%s'\n", options.dataDir.c_str());
        return 2;
    }
    // Before anything in the folder is read or written: a second game there
    // would save over this one's record.
    std::string lockTrouble;
    switch (dataLock_.acquire(platform::dataDir(), &lockTrouble)) {
        case platform::DataLock::Result::Held: break;
        case platform::DataLock::Result::Busy:
            std::fprintf(stderr,
                         "cubemerge: another game holds the data folder '%s'; one game at a time can use a "
                         "folder (end that game, or give this one another --data-dir)\n",
                         platform::dataDir().c_str());
            return kFailedExit;
        case platform::DataLock::Result::Failed: break;  // logged once the log is open
    }
    // Installed copies look for assets beside the executable.
    if (!std::filesystem::exists(resources::assetRoot())) {
        auto beside = platform::executableDir() / "assets";
        if (std::filesystem::exists(beside)) resources::setAssetRoot(beside);
    }
    if (std::string err = loadSettings(options); !err.empty()) {
        std::fprintf(stderr, "cubemerge: %s\n", err.c_str());
        return 2;
    }
    // --lang stands in for the device's language setting.
    if (!options.lang.empty()) {
        std::string tag = platform::languageFromLocale(options.lang);
        // On our command line a bare "zh" is Simplified Chinese; a device reporting
        // Chinese without a script or region keeps the usual rule.
        if (tag == "zh") tag = "zh-Hans";
        platform::setSystemLanguage(tag);
    }
    // Headless runs never open a browser.
    if (options.headless) platform::setUrlLaunchEnabled(false);
    std::string logPath = (platform::dataDir() / "cubemerge.log").string();
    if (!log::setFile(logPath)) log::warnf("app", "cannot open log file '{}'", logPath);
    // A folder that cannot be locked (a file system without locks) is still
    // played in; only a second game on it goes unnoticed.
    if (!lockTrouble.empty())
        log::warnf("app", "playing without the data folder lock, so a second game there is not refused: {}",
                   lockTrouble);

    uint64_t seed = options.seed.value_or(
        options.headless ? 1 : static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
    random::seed(seed);
    log::infof("app", "starting ({}, seed {})", options.headless ? "headless" : "windowed", seed);

    if (!options.headless && presenterFactory_) {
        presenter_ = presenterFactory_();
        if (presenter_ && !presenter_->open(options)) {
            log::warn("app", "no window could be opened; running headless");
            presenter_.reset();
        }
    }

    // Sound: the real device when windowed or asked for (falling back to the silent
    // one), else the recording device, clocked by game time so runs repeat.
    audio::Options sound;
    sound.headless = headless();
    if (options.realAudio) sound.backend = audio::Backend::OpenAL;
    const bool realSound = audio::init(sound);
    if (headless() && !realSound) audio::setTimeSource([] { return Time::unscaledTime(); });
    // A real device plays in real time: headless frames keep pace with it.
    const bool paceFrames = headless() && realSound;
    runtime().addSystem(Phase::EndOfFrame, "audio", [] { audio::update(); });

    for (auto& fn : startup_) Runtime::guardedSystem("startup", fn);

    scenes::install();
    if (!scenes::load(firstScene)) {
        std::fprintf(stderr, "cubemerge: no scene named '%s'\n", firstScene.c_str());
        return 1;
    }

    // Headless frames are all 1/60 s, so a time limit is a whole number of
    // frames; summing frame times would drift by a frame over long runs.
    long long frameLimit = options.frames;
    if (headless() && options.seconds >= 0) {
        const long long secondsFrames = std::llround(options.seconds / kHeadlessFrame);
        frameLimit = frameLimit >= 0 ? std::min(frameLimit, secondsFrames) : secondsFrames;
    }
    Runtime& rt = runtime();
    auto last = Clock::now();
    const auto runStart = last;
    bool wasPaused = false;
    for (;;) {
        if (quitRequested_) break;
        if (frameLimit >= 0 && framesRun_ >= frameLimit) break;
        // Windowed, an advert stops game time until it is closed: real time
        // since the first frame bounds the run too.
        if (!headless() && options.seconds >= 0 &&
            (Time::time() + 1e-9 >= options.seconds ||
             std::chrono::duration<double>(Clock::now() - runStart).count() >= options.seconds))
            break;

        double dt = kHeadlessFrame;
        if (presenter_) {
            if (!presenter_->pumpEvents()) break;
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // Going to the background must not leave a save in flight.
        if (rt.appPaused() && !wasPaused) Prefs::shared().flush();
        wasPaused = rt.appPaused();
        auto t0 = Clock::now();
        rt.frame(dt);
        ++framesRun_;
        frameMs_.add(std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        if (presenter_) presenter_->present();
        if (framesRun_ == 1) {
            // The monotonic clock is the system's: a launcher can set it against its own.
            const auto now = Clock::now();
            log::infof("app", "first frame done {:.1f} ms after the process started (monotonic {:.3f} ms)",
                       std::chrono::duration<double, std::milli>(now - kProcessStart).count(),
                       std::chrono::duration<double, std::milli>(now.time_since_epoch()).count());
        }
        if (paceFrames)
            std::this_thread::sleep_until(runStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                         kHeadlessFrame * static_cast<double>(framesRun_))));
    }

    for (auto& fn : shutdown_) Runtime::guardedSystem("shutdown", fn);
    // A record that never reached the disk is a failed run, not a quiet one.
    if (!Prefs::shared().flush())
        reportFailure(fmt::format("the preference store could not be written to '{}'; the last changes are lost",
                                  Prefs::shared().path().string()));
    Prefs::resetShared();
    audio::shutdown();
    if (presenter_) presenter_->close();
    if (options.stats) std::printf("%s\n", statsLine().c_str());
    std::fflush(stdout);
    for (const std::string& failure : failures_) std::fprintf(stderr, "cubemerge: %s\n", failure.c_str());
    log::infof("app", "stopped{}", failures_.empty() ? "" : " with failures");
    log::setFile("");
    return failures_.empty() ? 0 : kFailedExit;
}

}  // namespace eng
