// Frame cost of the scene renderer on an arena-like scene: cubes with a body
// and a number overlay, a floor, an aim line and a particle effect. The draw
// list is rebuilt and sorted every frame; static meshes are uploaded once and
// a frame of an unchanged scene allocates nothing.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "engine/base/reset.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_picture.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace {

using namespace eng;

void buildArena(int cubes) {
    resetAll();
    Screen::setSize(540, 960);
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 12, -10});
    cam->transform()->lookAt({0, 0, 0});
    cam->addComponent<Camera>();
    auto floor = GameObject::create("Floor")->addComponent<MeshRenderer>();
    floor->mesh = meshes::plane(20, 20);
    floor->setSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, "Floor"));

    MeshPtr cube = meshes::roundedCube(1, 0.12f, 3);
    std::vector<MaterialPtr> bodies, numbers;
    for (int tier = 0; tier < 11; ++tier) {
        auto body = std::make_shared<Material>(ShaderKind::Lit, "Tier");
        body->setColor({0.1f * static_cast<float>(tier), 0.5f, 1 - 0.08f * static_cast<float>(tier), 1});
        bodies.push_back(body);
        auto number = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Number");
        number->setMainTexture(TextPicture::render(std::to_string(2 << tier), 64, Color::white(), {.width = 128, .height = 128}));
        numbers.push_back(number);
    }
    for (int i = 0; i < cubes; ++i) {
        auto* go = GameObject::create("Cube");
        go->transform()->setPosition({static_cast<float>(i % 10) - 5, 0.5f, static_cast<float>(i / 10) - 5});
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = cube;
        r->setSharedMaterials({bodies[static_cast<size_t>(i % 11)], numbers[static_cast<size_t>(i % 11)]});
    }
    auto* line = GameObject::create("Aim")->addComponent<LineRenderer>();
    line->setPositions({{0, 0.1f, -6}, {0, 0.1f, 0}});
    auto* fx = GameObject::create("FX")->addComponent<ParticleSystem>();
    fx->rateOverTime = 100;
    fx->startLifetime = 1.0f;
}

// Building and sorting one camera's draw list (what every frame pays on the CPU).
void BM_CollectAndSort(benchmark::State& state) {
    buildArena(static_cast<int>(state.range(0)));
    runtime().frame(1.0 / 60);
    render::DrawList list;
    Camera* cam = Camera::main();
    for (auto _ : state) {
        render::detail::collectDrawItems(*cam, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["draws"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_CollectAndSort)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// A whole frame of the runtime with the null backend (headless): particles
// simulate, nothing is drawn.
void BM_HeadlessFrame(benchmark::State& state) {
    buildArena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) runtime().frame(1.0 / 60);
    for (auto _ : state) runtime().frame(1.0 / 60);
}
BENCHMARK(BM_HeadlessFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// Drawing one frame offscreen (Mesa's software rasteriser here, so this is
// mostly fill cost), with the state changes and allocations it makes.
void BM_DrawnFrame(benchmark::State& state) {
    buildArena(static_cast<int>(state.range(0)));
    std::string why;
    if (!render::initOffscreen(&why)) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    GameObject::find("FX")->setActive(false);  // particles stream a mesh; measure the static scene
    for (int i = 0; i < 10; ++i) runtime().frame(1.0 / 60);
    long long before = allocationCount();
    for (auto _ : state) render::renderFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
    const auto& c = render::lastFrameCounters();
    state.counters["draws"] = c.drawCalls;
    state.counters["programs"] = c.programChanges;
    state.counters["textures"] = c.textureChanges;
    state.counters["uploads"] = c.meshUploads + c.textureUploads;
    render::shutdown();
}
BENCHMARK(BM_DrawnFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_NumberPicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextPicture::render("2048", 96, Color::white(), {.width = 128, .height = 128}));
}
BENCHMARK(BM_NumberPicture)->Unit(benchmark::kMicrosecond);

void BM_ParticleSimulate(benchmark::State& state) {
    resetAll();
    auto* ps = GameObject::create("FX")->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startLifetime = 1e9f;  // none dies however long the benchmark runs
    ps->maxParticles = 1000;
    ps->gravityModifier = 1;
    ps->emit(1000);
    for (auto _ : state) ps->simulate(1.0f / 60);
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
