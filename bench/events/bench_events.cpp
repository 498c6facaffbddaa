// Cost of the bus on the paths the game takes every merge: dispatch to a few
// listeners, and the add/remove pair of a component turning on and off.
#include <benchmark/benchmark.h>

#include "engine/base/math.h"
#include "framework/events/global_event.h"
#include "framework/singletons/reset_registry.h"

using namespace VornEvents;

namespace {

// Adds up its arguments so that each call has a visible effect: with p.x = 1 and n = 3 a call adds
// 4.
struct Listener {
    int sum = 0;
    void OnCombo(const eng::Vec3& p, int n) { sum += n + static_cast<int>(p.x); }
};

void BM_Dispatch(benchmark::State& state) {
    VornUtils::ResetRegistry::resetAll();
    // Sized once and never grown, so the addresses registered below stay valid through the loop.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) GlobalEvent::Addlistener("Blockcombo", &l, &Listener::OnCombo);
    const eng::Vec3 at{1, 0, 2};
    for (auto _ : state) {
        GlobalEvent::Dispatcher("Blockcombo", at, 3);
    }
    // Reading one sum keeps the listeners' work from being optimised away.
    benchmark::DoNotOptimize(listeners.front().sum);
    // One item is one dispatch, whatever the number of listeners, so with 10 of them it covers ten
    // calls.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(10);

void BM_DispatchWithoutListeners(benchmark::State& state) {
    VornUtils::ResetRegistry::resetAll();
    for (auto _ : state) GlobalEvent::Dispatcher("OnFireAnyBlock");
}
BENCHMARK(BM_DispatchWithoutListeners);

void BM_AddRemovePair(benchmark::State& state) {
    VornUtils::ResetRegistry::resetAll();
    Listener other;
    // This listener stays registered, so the timed pair works on an event that already has one.
    GlobalEvent::Addlistener("Blockcombo", &other, &Listener::OnCombo);
    Listener l;
    for (auto _ : state) {
        GlobalEvent::Addlistener("Blockcombo", &l, &Listener::OnCombo);
        // Undoing the add in the same iteration keeps the list from growing, so every iteration
        // does the same work.
        GlobalEvent::Removelistener("Blockcombo", &l, &Listener::OnCombo);
    }
}
BENCHMARK(BM_AddRemovePair);

}  // namespace

BENCHMARK_MAIN();
