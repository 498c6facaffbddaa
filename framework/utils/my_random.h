// The framework's random source with weighted and multi-element choice.
//
// The generator is seeded from the engine's global source when the singleton is
// made (and on ResetSeed), so a run started with a fixed seed draws the same
// sequence every time, while windowed runs differ from run to run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "framework/singletons/singleton.h"

namespace VornUtils {

template <class C>
concept RandomAccessList = std::ranges::random_access_range<C> && std::ranges::sized_range<C>;

class MyRandom : public Singleton<MyRandom> {
public:
    MyRandom();

    eng::Rng random;

    // Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // min + u * (max - min) with u uniform in [0, 1).
    float Range(float min, float max);
    bool Bool();

    void SetSeed(int64_t seed);
    // A fresh seed from the engine's source.
    void ResetSeed();

    // Index with probability proportional to its weight among the first
    // min(size, limitCount) weights (all of them when limitCount <= 0); -1 when
    // nothing can be picked. Negative weights count as zero.
    int WeightIndex(std::span<const int> weights, int limitCount = 0);

    // One element chosen by the weights matched to it by position. Empty gives
    // the element type's default, a single element is returned without a draw.
    template <RandomAccessList C>
    std::ranges::range_value_t<C> ListWeight(const C& list, std::span<const int> weights);

    // A uniformly chosen element (same rules for empty and single lists).
    template <RandomAccessList C>
    std::ranges::range_value_t<C> List(const C& list);
    template <RandomAccessList C>
    std::ranges::range_value_t<C> Array(const C& array) { return List(array); }

    // count distinct elements (by position) in draw order; lists of fewer than
    // two elements come back whole.
    template <RandomAccessList C>
    std::vector<std::ranges::range_value_t<C>> ListMult(const C& list, int count);
    template <RandomAccessList C>
    std::vector<std::ranges::range_value_t<C>> ListMultWeight(const C& list, std::span<const int> weights,
                                                              int count);

    template <RandomAccessList C>
    void Shuffle(C& list);

    // size distinct non-zero integers from [min, max) in draw order. When the
    // range holds fewer, all of them are returned and an error is logged.
    std::vector<int> GetNoRepeatIdList(int size, int min, int max);

    // sum split into pieces that add up to it exactly.
    std::vector<int> SplitInt(int sum, int pieces);
    std::vector<float> SplitFloat(float sum, int pieces);

    eng::Vec2 Circle2D(float radius);
    eng::Vec2 Circle2D(float rMin, float rMax);
    // The 2D point laid in the xz plane for an up/down direction, else in xy.
    eng::Vec3 Circle3D(float rMin, float rMax, eng::Vec3 direction);

private:
    int64_t rangeWide(int64_t min, int64_t max);
};

template <RandomAccessList C>
std::ranges::range_value_t<C> MyRandom::ListWeight(const C& list, std::span<const int> weights) {
    const auto size = std::ranges::size(list);
    if (size == 0) return {};
    auto first = std::ranges::begin(list);
    if (size == 1) return first[0];
    int index = WeightIndex(weights, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    if (index < 0 || static_cast<size_t>(index) >= size) index = static_cast<int>(size - 1);
    return first[index];
}

template <RandomAccessList C>
std::ranges::range_value_t<C> MyRandom::List(const C& list) {
    const auto size = std::ranges::size(list);
    if (size == 0) return {};
    auto first = std::ranges::begin(list);
    if (size == 1) return first[0];
    return first[Range(0, static_cast<int>(std::min<size_t>(size, INT32_MAX)))];
}

template <RandomAccessList C>
std::vector<std::ranges::range_value_t<C>> MyRandom::ListMult(const C& list, int count) {
    std::vector<std::ranges::range_value_t<C>> rest(std::ranges::begin(list), std::ranges::end(list));
    if (rest.size() < 2) return rest;
    size_t want = count <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(count), rest.size());
    std::vector<std::ranges::range_value_t<C>> picked;
    picked.reserve(want);
    while (picked.size() < want) {
        int i = Range(0, static_cast<int>(rest.size()));
        picked.push_back(std::move(rest[i]));
        rest.erase(rest.begin() + i);
    }
    return picked;
}

template <RandomAccessList C>
std::vector<std::ranges::range_value_t<C>> MyRandom::ListMultWeight(const C& list, std::span<const int> weights,
                                                                    int count) {
    std::vector<std::ranges::range_value_t<C>> rest(std::ranges::begin(list), std::ranges::end(list));
    if (rest.size() < 2) return rest;
    std::vector<int> restWeights(weights.begin(), weights.end());
    size_t want = count <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(count), rest.size());
    std::vector<std::ranges::range_value_t<C>> picked;
    picked.reserve(want);
    while (picked.size() < want) {
        int i = WeightIndex(restWeights, static_cast<int>(rest.size()));
        if (i < 0 || static_cast<size_t>(i) >= rest.size()) i = static_cast<int>(rest.size() - 1);
        picked.push_back(std::move(rest[i]));
        rest.erase(rest.begin() + i);
        if (static_cast<size_t>(i) < restWeights.size()) restWeights.erase(restWeights.begin() + i);
    }
    return picked;
}

template <RandomAccessList C>
void MyRandom::Shuffle(C& list) {
    const auto size = std::ranges::size(list);
    if (size < 2) return;
    auto first = std::ranges::begin(list);
    const int n = static_cast<int>(std::min<size_t>(size, INT32_MAX));
    for (int i = 0; i < n; ++i) {
        int j = Range(0, n);
        if (j != i) std::ranges::iter_swap(first + i, first + j);
    }
}

}  // namespace VornUtils
