// Cost of the tween system per frame: N move tweens on transforms, N float
// setter tweens, and N sequences of four items, all active every frame. Each
// iteration is one runtime frame at 1/60 s. allocs_per_frame counts heap
// allocations made while stepping (the hot path should make none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "alloc_counter.h"

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"

namespace {

using namespace eng;
namespace tw = eng::tween;

constexpr double kFrame = 1.0 / 60.0;

std::vector<Transform*> makeObjects(int n) {
    std::vector<Transform*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::create("t")->transform();
        t->setLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        out.push_back(t);
    }
    return out;
}

// Steps the frames and reports the cost per active item and allocations per frame.
void run(benchmark::State& state, const char* perItem) {
    runtime().frame(kFrame);  // first frame starts everything
    long long before = allocationCount();
    for (auto _ : state) runtime().frame(kFrame);
    long long allocs = allocationCount() - before;
    state.counters[perItem] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["active"] = tw::activeCount();
}

void BM_FrameWithoutTweens(benchmark::State& state) {
    resetAll();
    makeObjects(static_cast<int>(state.range(0)));
    run(state, "ns_per_object");
    resetAll();
}
BENCHMARK(BM_FrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MoveTweens(benchmark::State& state) {
    resetAll();
    for (Transform* t : makeObjects(static_cast<int>(state.range(0))))
        tw::moveLocal(t, t->localPosition() + Vec3{0, 5, 0}, 1.0f).loops(-1, tw::LoopType::Yoyo);
    run(state, "ns_per_tween");
    resetAll();
}
BENCHMARK(BM_MoveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FloatSetterTweens(benchmark::State& state) {
    resetAll();
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& v : values) tw::tweenFloat(0, 1, 1.0f, [&v](float x) { v = x; }).loops(-1, tw::LoopType::Yoyo);
    run(state, "ns_per_tween");
    benchmark::DoNotOptimize(values.data());
    resetAll();
}
BENCHMARK(BM_FloatSetterTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A launcher-like sequence: move, a scale joined to it, a turn, a move back.
void BM_Sequences(benchmark::State& state) {
    resetAll();
    for (Transform* t : makeObjects(static_cast<int>(state.range(0)))) {
        Vec3 p = t->localPosition();
        tw::sequence()
            .append(tw::moveLocal(t, p + Vec3{0, 1, 0}, 0.2f))
            .join(tw::scale(t, 1.2f, 0.2f))
            .append(tw::rotateLocal(t, {360, 0, 0}, 0.4f, tw::RotateMode::FullCircle))
            .append(tw::moveLocal(t, p, 0.2f))
            .loops(-1);
    }
    run(state, "ns_per_sequence");
    resetAll();
}
BENCHMARK(BM_Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
