// Reading JSON text a player can edit: the time must grow with the text, not with its
// square (an object of 100,000 keys once took 23 s to read).
#include "engine/platform/json_record.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string objectOfKeys(int n) {
    std::string t = "{";
    for (int i = 0; i < n; ++i) t += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return t + "}";
}

void BM_ReadObjectOfManyKeys(benchmark::State& state) {
    const std::string text = objectOfKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto v = eng::json::parseObject(text, error);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadObjectOfManyKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadStoreMemberByMember(benchmark::State& state) {
    const std::string text = objectOfKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        std::vector<eng::json::BadMember> bad;
        auto v = eng::json::parseObjectByMember(text, error, bad);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadStoreMemberByMember)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
