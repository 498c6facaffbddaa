// Cost of the delayed-sequence scheduler: a frame with N sequences that all
// resume every frame, and a frame where they all wait on a timer.
#include <benchmark/benchmark.h>

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/sequence/sequence.h"

namespace {

// Adds nothing to Component; it gives startSequence something to attach the sequences to.
class Owner : public eng::Component {};

// Never finishes: each resume adds one to the counter and suspends until the next frame. It keeps
// the raw pointer across frames, so the counter must outlive the sequence.
eng::Sequence everyFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await eng::nextFrame();
    }
}

// At 1/60 s a frame, 1000 s is 60000 frames, so nearly every measured frame finds these sequences
// still waiting.
eng::Sequence longWait() {
    for (;;) co_await eng::wait(1000.0);
}

void BM_ResumeEveryFrame(benchmark::State& state) {
    eng::resetAll();
    auto* owner = eng::GameObject::create("owner")->addComponent<Owner>();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) eng::startSequence(owner, everyFrame(&counter));
    for (auto _ : state) eng::runtime().frame(1.0 / 60.0);
    // A rate that is then inverted gives seconds per resume. For example, 600 frames of 1000
    // sequences in 0.06 s is 10 million a second, shown as 100n.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Runs while counter is still in scope, since the sequences hold its address.
    eng::resetAll();
}
BENCHMARK(BM_ResumeEveryFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingSequences(benchmark::State& state) {
    eng::resetAll();
    auto* owner = eng::GameObject::create("owner")->addComponent<Owner>();
    for (int i = 0; i < state.range(0); ++i) eng::startSequence(owner, longWait());
    for (auto _ : state) eng::runtime().frame(1.0 / 60.0);
    // Divides by sequences waiting, not by resumes.
    state.counters["ns_per_waiting"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::resetAll();
}
BENCHMARK(BM_WaitingSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
