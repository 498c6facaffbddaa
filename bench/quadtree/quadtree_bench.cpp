// Broad-phase cost of the quad tree against a brute-force scan, over 100,
// 1,000 and 10,000 bodies spread uniformly on a 1000 x 1000 field with the
// default limits (6 bodies a node, 6 levels).
//
//   BM_TreeQuery / BM_ScanQuery: a circle holding about 10 bodies, then the
//     exact distance test (the tree on its candidates, the scan on every body).
//   BM_Refill: Clear and refill the whole tree, as a per-frame broad phase
//     does. allocs_per_refill counts heap allocations after warm-up; nodes is
//     the tree's size and made_per_refill the nodes the pool could not supply
//     (it keeps 1024 spares).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/random.h"
#include "framework/utils/quad_tree.h"

long long allocationCount();  // alloc_count.cpp

namespace {

using VornUtils::QuadTree;
using VornUtils::QuadTreePool;
using VornUtils::Rect;

constexpr float kField = 1000;
constexpr int kCentres = 256;

struct Body : QuadTree::IQuadTreeBody {
    eng::Vec2 at;
    eng::Vec2 Position() const override { return at; }
};

struct Field {
    std::vector<Body> bodies;
    std::vector<eng::Vec2> centres;
    float radius;
    explicit Field(int n) : bodies(static_cast<size_t>(n)) {
        eng::Rng rng(1234);
        for (auto& b : bodies) b.at = {rng.range(0.0f, kField), rng.range(0.0f, kField)};
        for (int i = 0; i < kCentres; ++i) centres.push_back({rng.range(0.0f, kField), rng.range(0.0f, kField)});
        // Area of the circle = 10 bodies' share of the field.
        radius = kField * std::sqrt(10.0f / static_cast<float>(n) / 3.14159265f);
    }
};

int exactCount(const std::vector<QuadTree::IQuadTreeBody*>& candidates, eng::Vec2 c, float r) {
    int n = 0;
    for (auto* b : candidates) {
        eng::Vec2 d = b->Position() - c;
        if (d.x * d.x + d.y * d.y <= r * r) ++n;
    }
    return n;
}

void BM_TreeQuery(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    QuadTree tree(Rect{0, 0, kField, kField});
    for (auto& b : field.bodies) tree.AddBody(&b);
    size_t i = 0;
    long long found = 0, candidates = 0, queries = 0;
    for (auto _ : state) {
        eng::Vec2 c = field.centres[i++ % kCentres];
        auto& list = tree.GetBodies(c, field.radius);
        found += exactCount(list, c, field.radius);
        candidates += static_cast<long long>(list.size());
        ++queries;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries);
    state.counters["candidates"] = static_cast<double>(candidates) / static_cast<double>(queries);
    tree.Clear();
}

void BM_ScanQuery(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0;
    long long found = 0, queries = 0;
    for (auto _ : state) {
        eng::Vec2 c = field.centres[i++ % kCentres];
        float r2 = field.radius * field.radius;
        int n = 0;
        for (const auto& b : field.bodies) {
            eng::Vec2 d = b.at - c;
            if (d.x * d.x + d.y * d.y <= r2) ++n;
        }
        benchmark::DoNotOptimize(n);
        found += n;
        ++queries;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries);
}

void BM_Refill(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    QuadTree tree(Rect{0, 0, kField, kField});
    // Warm-up: the pool, the leaves' lists and the root's list reach their size.
    for (int w = 0; w < 3; ++w) {
        for (auto& b : field.bodies) tree.AddBody(&b);
        tree.Clear();
    }
    long long allocsBefore = allocationCount();
    long long madeBefore = QuadTreePool::CreatedCount();
    long long refills = 0;
    for (auto _ : state) {
        tree.Clear();
        for (auto& b : field.bodies) tree.AddBody(&b);
        ++refills;
    }
    int nodes = tree.nodeCount();
    double per = static_cast<double>(refills);
    state.counters["allocs_per_refill"] = static_cast<double>(allocationCount() - allocsBefore) / per;
    state.counters["made_per_refill"] = static_cast<double>(QuadTreePool::CreatedCount() - madeBefore) / per;
    state.counters["nodes"] = nodes;
    tree.Clear();
    state.counters["pool_spares"] = QuadTreePool::SpareCount();
}

BENCHMARK(BM_TreeQuery)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ScanQuery)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Refill)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
