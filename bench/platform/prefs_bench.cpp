// Main-thread cost of the preference store as the game uses it: after each merge the
// record is turned into text, stored under one key and saved. The disk write happens on
// the store's writer thread; these figures are what the frame pays.
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The defaults make the record its working size: 48 floats in recentCoins and 180 ints in
// levelHistory carry most of the text, the named fields the rest. Changing a default changes
// record_bytes and with it the timings, so old and new figures stop being comparable.
struct Record {
    int Level = 4;
    float Coin = 0;
    float USDCoin = 0;
    int CoreLevel = 1;
    int BestCore = 0;
    int NowCore = 0;
    bool IsDonePayPalAccount = false;
    std::string fistName = "Alexandra";
    std::string lastName = "Montgomery-Smith";
    std::string emailStr = "alexandra.montgomery@example.com";
    std::vector<int> prizeChipNum = std::vector<int>(9, 17);
    int signDays = 3;
    std::string lastGetChipTime = "2021 / 9 / 5 20:38:16";
    std::string lastSignDate = "2021 / 9 / 5 20:38:16";
    std::vector<int> IsGetChipAryy = std::vector<int>(6);
    std::vector<bool> taskRecordArry = std::vector<bool>(11);
    // Padding to ~2 KB: a record that has grown over a long play history.
    std::vector<float> recentCoins = std::vector<float>(48, 1234.56f);
    std::vector<int> levelHistory = std::vector<int>(180, 12345);
    int HummerNub = 1;
    int BoomNub = 1;
    bool isFull = false;
    bool completTutorial = true;
};
// Names all 22 fields of Record. A field added to the struct but not here never reaches the macro,
// so the measured text would not grow with it.
CM_RECORD(Record, Level, Coin, USDCoin, CoreLevel, BestCore, NowCore, IsDonePayPalAccount, fistName, lastName,
          emailStr, prizeChipNum, signDays, lastGetChipTime, lastSignDate, IsGetChipAryy, taskRecordArry, recentCoins,
          levelHistory,
          HummerNub, BoomNub, isFull, completTutorial)

std::filesystem::path benchDir() {
    // mkdtemp overwrites the six X characters in place, which is why the path is built as a
    // mutable std::string and passed through data(). Each call gets a directory of its own, so no
    // benchmark starts with files left by another.
    std::string tmpl = (std::filesystem::temp_directory_path() / "cm-bench-prefs-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// Sorts the caller's samples in place, then picks by rank. With 20000 samples, at(0.99) reads
// index 19800 and at(0.50) index 10000; the division by 1000 turns nanoseconds into microseconds.
void reportPercentiles(benchmark::State& state, std::vector<double>& ns) {
    // With no samples, size() - 1 would wrap round and back() would be undefined.
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, static_cast<size_t>(q * double(ns.size())))] / 1000.0; };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = ns.back() / 1000.0;
}

// setString + save with a prepared ~2 KB record text: the store's own cost.
void BM_PrefsSetSave(benchmark::State& state) {
    const auto dir = benchDir();
    std::vector<double> samples;
    {
        // The store lives in an inner scope so that it is destroyed before remove_all deletes the
        // directory it was opened on.
        eng::Prefs prefs(dir);
        prefs.setInt("_can_play_sound", 1);
        prefs.setInt("_can_play_music", 1);
        prefs.setInt("_ctrl_vibrate", 1);
        prefs.setString("game_language", "EN");
        Record record;
        std::vector<std::string> texts;
        // The texts are made ahead of the timed loop, so conversion stays out of the figures.
        // NowCore runs 0, 37, 74 and so on, which makes each setString bring a value different
        // from the one before.
        for (int i = 0; i < 64; ++i) {
            record.NowCore = i * 37;
            record.Coin = 1000.5f + float(i);
            texts.push_back(eng::json::toText(record));
        }
        state.counters["record_bytes"] = double(texts[0].size());
        // Room for 1048576 samples, far above the 20000 iterations, so push_back never reallocates
        // during the loop.
        samples.reserve(1 << 20);
        size_t i = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            prefs.setString("gameGameSave+SaveData", texts[i++ % texts.size()]);
            prefs.save();
            const auto t1 = std::chrono::steady_clock::now();
            // Stored after t1 was read, so the bookkeeping is in the library's own mean time but
            // not in the percentiles.
            samples.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
        }
        prefs.flush();  // after the timed loop: not part of the figures
    }
    reportPercentiles(state, samples);
    std::filesystem::remove_all(dir);
}
// The fixed count keeps the percentiles comparable between runs: p99 leaves the 200 slowest
// samples at or above it.
BENCHMARK(BM_PrefsSetSave)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// What the game's save step pays in full: record to text, set, save.
void BM_RecordToTextSetSave(benchmark::State& state) {
    const auto dir = benchDir();
    std::vector<double> samples;
    {
        eng::Prefs prefs(dir);
        Record record;
        samples.reserve(1 << 20);
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            // A new value each time, so the text differs from the one stored before.
            ++record.NowCore;
            prefs.setString("gameGameSave+SaveData", eng::json::toText(record));
            prefs.save();
            const auto t1 = std::chrono::steady_clock::now();
            samples.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
        }
    }
    reportPercentiles(state, samples);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordToTextSetSave)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RecordToText(benchmark::State& state) {
    Record r;
    for (auto _ : state) {
        ++r.NowCore;
        benchmark::DoNotOptimize(eng::json::toText(r));
    }
}
BENCHMARK(BM_RecordToText)->Unit(benchmark::kMicrosecond);

void BM_RecordFromText(benchmark::State& state) {
    const std::string text = eng::json::toText(Record{});
    for (auto _ : state) {
        // A fresh Record each time keeps one parse from reusing the last one's storage; the figure
        // therefore includes building the default strings and vectors.
        Record r;
        benchmark::DoNotOptimize(eng::json::fromText(text, r).ok);
    }
}
BENCHMARK(BM_RecordFromText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
