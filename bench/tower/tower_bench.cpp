// The money tower's cost. Build: InitCreat (copies of the money model) plus
// the layout of both stacks, for 10, 100 and 1,000 models in each shape.
// Refresh: the layout of one stack of 10, 100 or 1,000 models. Drop: one
// headless frame of the game scene with a 60-cube pile while the tower drops
// with 2 x 200 models, beside the same frame with the tower switched off; the
// main camera's draw list is built in each frame, as a drawing run would. The
// scene draws each stack as one mesh (one batch per stack).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/tower/money_tower_ctrl.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "scenes/main_scene.h"
#include "scenes/money_tower.h"

namespace {

using Shape = Bhv3DShapeLayout::Shape;

// Resets the engine's global state, then limits the console to errors so that log output does not
// end up in the timings. The level is set after the reset, and each benchmark below starts from
// here and calls it again on the way out, so no scene objects carry over to the next one.
void quiet() {
    eng::resetAll();
    eng::log::setConsoleLevel(eng::log::Level::Error);
}

// The mesh and material are made once and captured by value as shared pointers. Every copy the
// template makes therefore points at the same two resources, and the cost measured is that of
// objects and components, not of building meshes.
std::shared_ptr<eng::Template> modelTemplate() {
    auto mesh = eng::meshes::cube(1.0f);
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::Lit, "Money");
    return eng::templates::add("object/BenchMoney", [mesh, material] {
        eng::GameObject* go = eng::GameObject::create("Money");
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterial(material);
        return go;
    });
}

// Builds a bare tower with two stack parents, each carrying its own layout of the given shape. The
// loop index decides which pair of tower fields a stack fills: 0 goes to the _0 fields, 1 to the
// _1 fields. No models exist until the caller runs InitCreat.
MoneyTowerCtrl* makeTower(Shape shape) {
    auto* tower = eng::GameObject::create("MoneyTower")->addComponent<MoneyTowerCtrl>();
    tower->moneyObj = modelTemplate();
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* parent = eng::GameObject::create("Stack");
        parent->transform()->setParent(tower->transform(), false);
        auto* layout = parent->addComponent<Bhv3DShapeLayout>();
        layout->shape = shape;
        layout->towerInfo.bottomCount = 12;
        layout->towerInfo.offsetCount = 1;
        layout->towerInfo.autoSize = true;
        (i == 0 ? tower->moneyPar_0 : tower->moneyPar_1) = parent;
        (i == 0 ? tower->bhv3DShapeLayout_0 : tower->bhv3DShapeLayout_1) = layout;
    }
    return tower;
}

void BM_Build(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const int models = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // Tearing down the previous tower and making an empty one happen off the clock, so each
        // iteration times InitCreat on a fresh tower and nothing else.
        state.PauseTiming();
        quiet();
        MoneyTowerCtrl* tower = makeTower(shape);
        state.ResumeTiming();
        tower->InitCreat(models);
        benchmark::DoNotOptimize(tower->bhv3DShapeLayout_0->_sortPosition.data());
    }
    state.SetComplexityN(models);
    quiet();
}
// Arguments are the shape's enum value, then the model count passed to InitCreat, giving nine
// runs.
BENCHMARK(BM_Build)->ArgsProduct({{0, 1, 2}, {10, 100, 1000}})->Unit(benchmark::kMicrosecond);

void BM_Refresh(benchmark::State& state) {
    quiet();
    const auto shape = static_cast<Shape>(state.range(0));
    MoneyTowerCtrl* tower = makeTower(shape);
    // The count is split over both stacks, so 10 asks for 19 in total and 1000 for 1999.
    tower->InitCreat(static_cast<int>(state.range(1)) * 2 - 1);  // one stack of n
    Bhv3DShapeLayout* layout = tower->bhv3DShapeLayout_0.get();
    for (auto _ : state) {
        layout->RefreshLayout();
        benchmark::DoNotOptimize(layout->_sortPosition.data());
    }
    quiet();
}
BENCHMARK(BM_Refresh)->ArgsProduct({{0, 1, 2}, {10, 100, 1000}})->Unit(benchmark::kMicrosecond);

// ---- a frame of the game while the tower drops --------------------------------

class HeadlessScene {
public:
    // Both variants build the same scene and fill the same tower; the flag only decides whether
    // the tower object stays active. The save's level and tutorial flag are set before the scene
    // is built, and the fixed seed gives both variants the same random start.
    explicit HeadlessScene(bool tower) {
        quiet();
        // The process id in the name keeps two runs at the same time out of each other's data
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("cm-tower-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Prefs::resetShared();
        eng::platform::setDataDir(dir_);
        eng::random::seed(1);
        GameSave::Data().Level = 12;
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        eng::runtime().frame(1.0 / 60);
        layPile(60);
        tower_ = eng::findObjectOfType<MoneyTowerCtrl>();
        if (tower_) {
            tower_->InitCreat(400);  // 200 and 201 models
            cubemerge::batchMoneyStacks(*tower_);
            tower_->gameObject()->setActive(tower);
        }
        // 300 frames are 5 simulated seconds, spent before the timed loop starts.
        for (int i = 0; i < 300; ++i) eng::runtime().frame(1.0 / 60);
    }
    // The engine is reset before its data directory is deleted. The error_code overload keeps a
    // failed delete from throwing out of the destructor.
    ~HeadlessScene() {
        quiet();
        eng::Prefs::resetShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // One frame, the tower dropping again every second as at a level begin.
    void frame() {
        // The counter comes last in the condition, so it advances only while the tower is active.
        // Calls 60, 120 and so on restart the drop.
        if (tower_ && tower_->gameObject()->activeSelf() && ++frames_ % 60 == 0) {
            eng::Transform* t = tower_->transform();
            // Ends a drop that may still be running; otherwise the old tween could go on moving
            // the transform alongside the new one.
            eng::tween::kill(t);
            t->setLocalPosition(GameRoot::kTowerDropStart);
            eng::tween::moveLocal(t, {0, 0, 0}, GameRoot::kTowerDropSeconds);
        }
        eng::runtime().frame(1.0 / 60);
        if (eng::Camera* cam = eng::Camera::main()) {
            list_.clear();
            eng::render::detail::collectDrawItems(*cam, list_);
        }
        benchmark::DoNotOptimize(list_);
    }

private:
    // Replaces the opening cubes with a fixed pile, the same for both variants. Without an arena
    // it does nothing, and a cube that cannot be taken is skipped, so the pile may hold fewer than
    // asked.
    static void layPile(int cubes) {
        BlockManager* arena = BlockManager::Instance;
        if (!arena) return;
        // Cubes are gathered first and pooled afterwards, so the child list is not being walked
        // while PutInPool runs.
        std::vector<BlockCtrl*> opening;
        for (eng::Transform* t : arena->BlockContent->transform()->children())
            if (auto* c = t->gameObject()->getComponent<BlockCtrl>()) opening.push_back(c);
        for (BlockCtrl* c : opening) c->PutInPool();
        for (int i = 0; i < cubes; ++i) {
            // Places cubes on a spiral, turning about 137.5 degrees per cube. The radius grows
            // with the square root of the index, which keeps the spacing roughly even: cube 0 sits
            // at 0.8, cube 1 at about 1.49 and cube 59 at about 6.11.
            const float angle = static_cast<float>(i) * 2.39996f;
            const float radius = 0.8f + std::sqrt(static_cast<float>(i) * 1.5f / 3.14159f);
            // Cycles through 11 pool types; with 60 cubes, types 0 to 4 get six each and 5 to 10
            // get five.
            eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(i % 11));
            if (!go) continue;
            go->transform()->setParent(arena->BlockContent->transform(), true);
            go->transform()->setPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
            BlockCtrl* c = go->getComponent<BlockCtrl>();
            c->ResetData();
            c->FreeMagent();
            c->SetMergeGuard(1e6f);
        }
    }

    std::filesystem::path dir_;
    MoneyTowerCtrl* tower_ = nullptr;
    eng::render::DrawList list_;
    int frames_ = 0;
};

// Scene set-up and teardown lie outside the timed loop, so only frame() is measured.
void BM_DropFrame(benchmark::State& state) {
    HeadlessScene scene(state.range(0) != 0);
    for (auto _ : state) scene.frame();
    state.SetLabel(state.range(0) ? "tower of 2 x 200 dropping" : "no tower");
}
// The fixed 3000 iterations give every repetition with the tower exactly 50 drops (3000 / 60), and
// each repetition builds its scene anew.
BENCHMARK(BM_DropFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
