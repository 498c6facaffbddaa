// The payout address check on hostile text, cap set aside (the grammar alone):
// inputs of 64 to 65,536 bytes shaped to make a backtracking matcher of the
// address pattern blow up. Goal: each doubling costs at most 2.2 x the time
// (BigO reports the fit), and a full check of a 254-character address stays
// under 5 us.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/redeem/email_address.h"

namespace {

// Kinds of hostile text, each `n` bytes.
std::string Hostile(int kind, std::size_t n) {
    std::string s;
    switch (kind) {
        case 0:  // a long local part and a domain of one endless label ending in a hyphen
            s = std::string(n / 2, 'a') + "@" + std::string(n - n / 2 - 2, 'b') + "-";
            break;
        case 1:  // many short labels and a bad end
            s = "a@";
            while (s.size() + 2 < n) s += "a.";
            s += "-";
            break;
        default:  // word characters of another script and no "@"
            while (s.size() + 2 <= n) s += "\xd0\xb8";
            break;
    }
    s.resize(n, 'a');
    return s;
}

void BM_EmailGrammarHostile(benchmark::State& state, int kind) {
    const std::string text = Hostile(kind, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(redeem::MatchEmailGrammar(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(BM_EmailGrammarHostile, endless_label, 0)->RangeMultiplier(2)->Range(64, 65536)->Complexity();
BENCHMARK_CAPTURE(BM_EmailGrammarHostile, many_labels, 1)->RangeMultiplier(2)->Range(64, 65536)->Complexity();
BENCHMARK_CAPTURE(BM_EmailGrammarHostile, cyrillic_no_at, 2)->RangeMultiplier(2)->Range(64, 65536)->Complexity();

void BM_EmailCheck254(benchmark::State& state) {
    const std::string address = std::string(254 - 12, 'a') + "@example.com";
    for (auto _ : state) benchmark::DoNotOptimize(redeem::CheckEmailAddress(address));
}
BENCHMARK(BM_EmailCheck254);

}  // namespace

BENCHMARK_MAIN();
