// The game's start: cold start, from spawning the process to the end of the
// loading screen's first frame (drawn and presented when windowed; the game
// logs that moment on the system's monotonic clock), and the frame on which "Main" replaces the loading
// screen (from the start of that frame to the start of the next: update,
// scene switch, drawing and presentation), headless and in a window at
// 540 x 960. Goals: cold start <= 150 ms; the switch frame < 67 ms (four
// 60 Hz frames). Windowed cases need a display (tools/with-display.sh); without
// one they report an error and measure nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/window_presenter.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/prefs.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "scenes/game_setup.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

fs::path freshDir(const std::string& tag) {
    static int n = 0;
    fs::path d = fs::temp_directory_path() / ("cm-boot-bench-" + std::to_string(::getpid()) + "-" + tag + "-" +
                                              std::to_string(n++));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Milliseconds from spawning the game to the end of its first frame, or -1.
double runGameOnce(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> all{CM_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (err != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::ifstream log(dir / "cubemerge.log");
    const std::string marker = "(monotonic ";
    for (std::string line; std::getline(log, line);) {
        const size_t at = line.find(marker);
        if (line.find("first frame done") == std::string::npos || at == std::string::npos) continue;
        const double firstFrame = std::strtod(line.c_str() + at + marker.size(), nullptr);
        return firstFrame - std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count();
    }
    return -1;
}

void BM_ColdStart(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    for (auto _ : state) {
        const fs::path dir = freshDir("cold");
        std::vector<std::string> args{"--frames", "1", "--set", "sim.ads.app_open.fill_rate=0", "--data-dir",
                                      dir.string()};
        if (!windowed) args.insert(args.begin(), "--headless");
        const double ms = runGameOnce(args, dir);
        fs::remove_all(dir);
        if (ms < 0) {
            state.SkipWithError("the game did not run to its end (no display?)");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_ColdStart)->Arg(0)->Arg(1)->ArgName("windowed")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One run of the game in this process up to a few frames past the switch; the switch frame's milliseconds.
double switchFrameMs(bool windowed, std::string& why) {
    eng::resetAll();
    eng::log::setConsoleLevel(eng::log::Level::Error);
    const fs::path dir = freshDir("switch");
    eng::AppOptions o;
    o.headless = !windowed;
    o.frames = 240;
    o.seed = 1;
    o.dataDir = dir.string();
    // No app-open advert: in a window it would hold game time, and the bar, for its countdown.
    o.sets.push_back("sim.ads.app_open.fill_rate=0");
    eng::Application& app = eng::Application::get();
    if (windowed) eng::installWindowPlatform(app);
    const std::string first = cubemerge::setupGame(o);
    struct Watch {
        Clock::time_point frameStart;
        std::string sceneAtStart;
        double switchMs = -1;
    };
    static Watch watch;
    watch = Watch{};
    app.onStartup([] {
        eng::runtime().addSystem(eng::Phase::BeginFrame, "switch watch", [] {
            const auto now = Clock::now();
            const std::string& scene = eng::scenes::current();
            if (!watch.sceneAtStart.empty() && watch.sceneAtStart != scene && scene == "Main")
                watch.switchMs = std::chrono::duration<double, std::milli>(now - watch.frameStart).count();
            watch.frameStart = now;
            watch.sceneAtStart = scene;
        });
    });
    const int status = app.run(o, first);
    eng::resetAll();
    fs::remove_all(dir);
    if (status != 0) why = "the run failed";
    if (watch.switchMs < 0 && why.empty()) why = windowed ? "no switch seen (no window?)" : "no switch seen";
    return watch.switchMs;
}

void BM_SwitchFrame(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    for (auto _ : state) {
        std::string why;
        const double ms = switchFrameMs(windowed, why);
        if (ms < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_SwitchFrame)->Arg(0)->Arg(1)->ArgName("windowed")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
