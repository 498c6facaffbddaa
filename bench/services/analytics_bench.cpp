// The main thread's cost of one analytics report on the JSON-lines service:
// formatting the line and queueing it for the writer thread. Each iteration
// is one report timed alone, so the counters give its median and 99th
// percentile (goal: p99 under 20 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/scene/runtime.h"
#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"

namespace {

void BM_AnalyticsReport(benchmark::State& state) {
    eng::resetAll();
    std::string tmpl = (std::filesystem::temp_directory_path() / "cm-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    eng::platform::setDataDir(tmpl);
    auto& analytics = VornNative::Analytics::AnalyticsWrapper::Instance();
    analytics.Init();
    eng::runtime().frame(1.0 / 60);
    std::vector<double> us;
    us.reserve(1 << 20);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        analytics.Report("UILevelDone", "ADSPos", "succes");
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    static_cast<VornNative::Analytics::AnalyticsFileSink&>(VornNative::Analytics::GPAnalytics::Instance().Service())
        .Flush();
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    eng::resetAll();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_AnalyticsReport)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
