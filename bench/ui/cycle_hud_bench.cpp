// Interface work per frame of the level cycle's busiest screen: the HUD and
// the currency bar with a reward window popping in, a coin burst in flight,
// both counters rolling and the pointer moving. Only the interface is built
// (window surface, manager, bar, HUD, reward window), so a frame here is
// layout, pointer events, tweens, the windows' updates and the draw list.
// "Busy" reopens the window every 30 frames (so it is always mid-pop) and
// credits coins every 20; "Still" changes nothing and reports how often the
// layout ran again (it should not).
//
// Per-frame times are kept and reported as median_us and p99_us counters;
// run pinned to one core: taskset -c 2 build/bench/ui/bench_cycle_hud
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/record/game_save.h"
#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"
#include "engine/ui/ui_system.h"
#include "framework/i18n/i18n.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/reward_windows.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_money_wnd.h"

namespace {

struct Screen {
    UIMoneyWnd* bar = nullptr;
    UILevelDone* reward = nullptr;
};

Screen build() {
    eng::resetAll();
    eng::Screen::setSize(540, 960);
    // Credits store the record: keep it out of the user's data folder.
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cm-bench-cycle-hud";
    std::filesystem::create_directories(dir);
    eng::platform::setDataDir(dir);
    eng::Prefs::resetShared();
    eng::input::install();
    GameSave::Data().completTutorial = true;
    GameSave::Data().Coin = 12340;
    VornUtils::I18n::I18N::Instance();  // the game makes it before any scene
    cubemerge::RegisterRewardWindows();
    eng::GameObject* ui = eng::GameObject::create("UIRoot");
    ui->addComponent<eng::ui::RectNode>();
    ui->addComponent<eng::ui::Surface>()->matchWidthOrHeight = 0.5f;
    auto* manager = ui->addComponent<VornUtils::UIManager>();
    manager->cavas = ui;
    manager->canvasRectTransform = ui;
    for (const char* always : {"ui/UIGameWnd", "ui/UIMoneyWnd"})
        eng::instantiate(eng::templates::get(always), ui->transform());
    for (int i = 0; i < 3; ++i) eng::runtime().frame(1.0 / 60.0);
    Screen s;
    s.bar = manager->GetWindow<UIMoneyWnd>();
    s.reward = manager->GetWindow<UILevelDone>();
    return s;
}

void pointerStep(int frame) {
    const float x = static_cast<float>(40 + (frame * 7) % 460), y = static_cast<float>(100 + (frame * 13) % 760);
    eng::input::injectMouseMove({x, y});
}

void report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_CycleHud_Busy(benchmark::State& state) {
    Screen s = build();
    eng::ui::DrawList list;
    std::vector<double> us;
    us.reserve(1 << 16);
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pointerStep(frame);
        if (frame % 30 == 0 && s.reward) {
            s.reward->gameObject()->setActive(false);
            s.reward->Init(false);
        }
        if (frame % 20 == 0 && s.bar) s.bar->AddCoin(30);
        ++frame;
        eng::runtime().frame(1.0 / 60.0);
        eng::ui::buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, us);
}
BENCHMARK(BM_CycleHud_Busy)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CycleHud_Still(benchmark::State& state) {
    Screen s = build();
    if (s.reward) s.reward->Init(false);
    for (int i = 0; i < 240; ++i) eng::runtime().frame(1.0 / 60.0);  // popped in, counters settled
    eng::ui::DrawList list;
    std::vector<double> us;
    us.reserve(1 << 16);
    const unsigned generation = eng::ui::detail::layoutGeneration();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        eng::runtime().frame(1.0 / 60.0);
        eng::ui::buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["relayouts"] = static_cast<double>(eng::ui::detail::layoutGeneration() - generation);
    report(state, us);
}
BENCHMARK(BM_CycleHud_Still)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
