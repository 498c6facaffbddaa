// Frames of the real game scene "Main" in a window (540 × 960) with 60 or 200
// cubes lying in the arena, the held cube and its aim line: per frame, the main
// thread's CPU time for the update and the render submission (the runtime's
// frame, which ends with the draw calls), that step's wall time, and the wall
// time from one presented frame to the next (swap included). Reported as
// median and 99th percentile in milliseconds; the render phase's own CPU time
// (draw list and draw calls) as its median. "Paced" presents at the 60 fps
// target the game runs at; "Unpaced" lifts the target to see the real cost.
// It needs a display (under Xvfb: tools/with-display.sh); without one it
// reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/record/game_save.h"
#include "engine/app/window_presenter.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/platform/services.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "scenes/main_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 12;  // a level whose top tier does not cycle its colour
constexpr double kSettleSeconds = 5.0;
constexpr int kFrames = 600;

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double msSince(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::clamp(p * static_cast<double>(v.size() - 1), 0.0,
                                                  static_cast<double>(v.size() - 1)));
    return v[i];
}

// The scene, in a window, with the pile laid out and settled.
class WindowedArena {
public:
    bool open(int cubes, std::string& why) {
        eng::resetAll();
        eng::log::setConsoleLevel(eng::log::Level::Error);
        dir_ = std::filesystem::temp_directory_path() / ("cm-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Prefs::resetShared();
        eng::platform::setDataDir(dir_);
        eng::random::seed(1);

        presenter_ = eng::makeWindowPresenter();
        eng::AppOptions options;
        if (!presenter_->open(options)) {
            why = "no window (is there a display? run under tools/with-display.sh)";
            presenter_.reset();
            return false;
        }
        eng::render::installPhysicsPicking();
        GameSave::Data().Level = kLevel;
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        // Registered last: the Late one runs just before rendering, the Render one just after.
        eng::runtime().addSystem(eng::Phase::Late, "bench: before render", [this] { renderStart_ = threadCpuMs(); });
        eng::runtime().addSystem(eng::Phase::Render, "bench: after render",
                                 [this] { renderCpu_ = threadCpuMs() - renderStart_; });
        frame(1.0 / 60);
        layPile(cubes);
        for (double t = 0; t < kSettleSeconds; t += 1.0 / 60) frame(1.0 / 60);
        return true;
    }

    ~WindowedArena() {
        eng::resetAll();
        if (presenter_) presenter_->close();
        eng::Prefs::resetShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void frame(double dt) {
        presenter_->pumpEvents();
        eng::runtime().frame(dt);
        presenter_->present();
    }
    void pump() { presenter_->pumpEvents(); }
    // Main-thread CPU of the last frame's render phase (draw list and draw calls).
    double renderCpuMs() const { return renderCpu_; }
    void present() { presenter_->present(); }

    static int cubesInArena() {
        int n = 0;
        if (BlockManager* arena = BlockManager::Instance)
            for (eng::Transform* t : arena->BlockContent->transform()->children())
                if (t->gameObject()->activeInHierarchy() && t->gameObject()->getComponent<BlockCtrl>()) ++n;
        return n;
    }

private:
    // Cubes on a sunflower spiral; tier i mod 11 keeps spiral neighbours (8, 13,
    // 21 apart) of different tiers, and none may merge, so the pile stays whole
    // as the field gathers it.
    static void layPile(int cubes) {
        BlockManager* arena = BlockManager::Instance;
        // The level's opening cubes make way for the pile.
        std::vector<BlockCtrl*> opening;
        for (eng::Transform* t : arena->BlockContent->transform()->children())
            if (auto* c = t->gameObject()->getComponent<BlockCtrl>()) opening.push_back(c);
        for (BlockCtrl* c : opening) c->PutInPool();
        for (int i = 0; i < cubes; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f;
            const float radius = 0.8f + std::sqrt(static_cast<float>(i) * 1.5f / 3.14159f);
            eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(i % 11));
            if (!go) continue;
            go->transform()->setParent(arena->BlockContent->transform(), true);
            go->transform()->setPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
            BlockCtrl* c = go->getComponent<BlockCtrl>();
            c->ResetData();
            c->FreeMagent();
            c->SetMergeGuard(1e6f);  // a large pile touches same-tier neighbours: keep every cube
        }
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Presenter> presenter_;
    double renderStart_ = 0, renderCpu_ = 0;
};

void runFrames(benchmark::State& state, int targetFps) {
    WindowedArena arena;
    std::string why;
    if (!arena.open(static_cast<int>(state.range(0)), why)) {
        state.SkipWithError(why.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const int before = eng::platform::targetFrameRate();
    eng::platform::setTargetFrameRate(targetFps);
    const int cubesAtStart = WindowedArena::cubesInArena();

    std::vector<double> cpu, renderCpu, step, presented;
    auto last = Clock::now();
    Clock::time_point lastPresent = last;
    for (auto _ : state) {
        arena.pump();
        const auto t0 = Clock::now();
        const double dt = std::clamp(msSince(last, t0) / 1000.0, 1.0 / 240, 0.1);
        last = t0;
        const double c0 = threadCpuMs();
        eng::runtime().frame(dt);
        const double c1 = threadCpuMs();
        const auto t1 = Clock::now();
        arena.present();
        const auto t2 = Clock::now();
        cpu.push_back(c1 - c0);
        renderCpu.push_back(arena.renderCpuMs());
        step.push_back(msSince(t0, t1));
        presented.push_back(msSince(lastPresent, t2));
        lastPresent = t2;
        state.SetIterationTime(presented.back() / 1000.0);
    }
    eng::platform::setTargetFrameRate(before);

    state.counters["cpu_median_ms"] = percentile(cpu, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
    state.counters["render_cpu_median_ms"] = percentile(renderCpu, 0.5);
    state.counters["step_median_ms"] = percentile(step, 0.5);
    state.counters["step_p99_ms"] = percentile(step, 0.99);
    state.counters["frame_median_ms"] = percentile(presented, 0.5);
    state.counters["frame_p99_ms"] = percentile(presented, 0.99);
    state.counters["draw_calls"] = eng::render::lastFrameCounters().drawCalls;
    state.counters["cubes_start"] = cubesAtStart;
    state.counters["cubes_end"] = WindowedArena::cubesInArena();
}

void BM_Paced(benchmark::State& state) { runFrames(state, 60); }
void BM_Unpaced(benchmark::State& state) { runFrames(state, 10000); }

}  // namespace

// The argument is the number of cubes laid out.
BENCHMARK(BM_Paced)->Name("WindowedMain/Paced")->Arg(60)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpaced)->Name("WindowedMain/Unpaced")->Arg(60)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
