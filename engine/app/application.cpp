#include "engine/app/application.h"

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/data_dir.h"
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
    s.frames = static_cast<long long>(frameMs_.size());
    if (frameMs_.empty()) return s;
    std::vector<float> v = frameMs_;
    std::sort(v.begin(), v.end());
    s.medianMs = v[v.size() / 2];
    s.p99Ms = v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
    s.maxMs = v.back();
    return s;
}

std::string Application::statsLine() const {
    FrameStats f = frameStats();
    std::string line = fmt::format(
        "{{\"frames\":{},\"game_seconds\":{:.3f},\"frame_ms\":{{\"median\":{:.4f},\"p99\":{:.4f},\"max\":{:.4f}}},"
        "\"errors\":{}",
        Time::frameCount(), Time::time(), f.medianMs, f.p99Ms, f.maxMs, log::errorCount());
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

    if (!options.dataDir.empty() && !platform::setDataDir(options.dataDir)) {
        std::fprintf(stderr, "cubemerge: cannot use data directory '%s'\n", options.dataDir.c_str());
        return 2;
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
    if (!options.lang.empty()) platform::setSystemLanguage(platform::languageFromLocale(options.lang));
    // Headless runs never open a browser.
    if (options.headless) platform::setUrlLaunchEnabled(false);
    std::string logPath = (platform::dataDir() / "cubemerge.log").string();
    if (!log::setFile(logPath)) log::warnf("app", "cannot open log file '{}'", logPath);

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

    // Sound: the real device when windowed (falling back to the silent one), the
    // recording device headless, clocked by game time so runs repeat.
    audio::init(headless());
    if (headless()) audio::setTimeSource([] { return Time::unscaledTime(); });
    runtime().addSystem(Phase::EndOfFrame, "audio", [] { audio::update(); });

    for (auto& fn : startup_) Runtime::guardedSystem("startup", fn);

    scenes::install();
    if (!scenes::load(firstScene)) {
        std::fprintf(stderr, "cubemerge: no scene named '%s'\n", firstScene.c_str());
        return 1;
    }

    Runtime& rt = runtime();
    auto last = Clock::now();
    bool wasPaused = false;
    for (;;) {
        if (quitRequested_) break;
        if (options.frames >= 0 && Time::frameCount() >= options.frames) break;
        if (options.seconds >= 0 && Time::time() + 1e-9 >= options.seconds) break;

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
        frameMs_.push_back(std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        if (presenter_) presenter_->present();
    }

    for (auto& fn : shutdown_) Runtime::guardedSystem("shutdown", fn);
    Prefs::resetShared();
    audio::shutdown();
    if (presenter_) presenter_->close();
    if (options.stats) std::printf("%s\n", statsLine().c_str());
    std::fflush(stdout);
    log::info("app", "stopped");
    log::setFile("");
    return 0;
}

}  // namespace eng
