/*
 * Draws numbers, weighted picks, unique id lists, sum splits and circle points from one generator
 * member, random. Because they share its state, the number and order of draws decide what later
 * calls return, so an added draw shifts the rest of a seeded run. Weighted picks and sparse id
 * draws go through rangeWide, which hands int-sized bounds to Range and uses 64-bit arithmetic
 * beyond them. The engine's global generator supplies seeds only.
 */
#include "framework/utils/my_random.h"

#include <cmath>
#include <unordered_set>

#include "engine/base/log.h"

namespace VornUtils {
namespace {
// High 64 bits of a 64 x 64-bit product.
uint64_t mulHigh(uint64_t a, uint64_t b) {
    uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32, bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    uint64_t lo = aLo * bLo, mid1 = aHi * bLo, mid2 = aLo * bHi;
    // Adds the three parts that overlap bits 32 to 63; their sum can exceed 32 bits, and that
    // excess belongs in the high word.
    uint64_t carry = ((lo >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu)) >> 32;
    return aHi * bHi + (mid1 >> 32) + (mid2 >> 32) + carry;
}

uint64_t seedFromEngine() {
    eng::Rng& g = eng::random::global();
    // The high half is drawn in its own statement, because two calls inside one expression would
    // have no fixed order and the seed could differ between builds.
    uint64_t hi = g.nextU32();
    return (hi << 32) | g.nextU32();
}
}  // namespace

MyRandom::MyRandom() : random(seedFromEngine()) {}

int MyRandom::Range(int min, int max) { return random.range(min, max); }

float MyRandom::Range(float min, float max) { return min + random.value() * (max - min); }

bool MyRandom::Bool() { return Range(0.0f, 1.0f) > 0.5f; }

void MyRandom::SetSeed(int64_t seed) { random.reseed(static_cast<uint64_t>(seed)); }

void MyRandom::ResetSeed() { random.reseed(seedFromEngine()); }

int64_t MyRandom::rangeWide(int64_t min, int64_t max) {
    if (max <= min) return min;
    if (min >= INT32_MIN && max <= INT32_MAX) return Range(static_cast<int>(min), static_cast<int>(max));
    uint64_t span = static_cast<uint64_t>(max - min);
    uint64_t bits = (static_cast<uint64_t>(random.nextU32()) << 32) | random.nextU32();
    // Reads bits as a fraction of 2^64 and scales it by span, so the offset stays in [0, span) and
    // max is not returned. With span 10, bits of 2^63 give offset 5.
    return min + static_cast<int64_t>(mulHigh(bits, span));
}

int MyRandom::WeightIndex(std::span<const int> weights, int limitCount) {
    int64_t count = static_cast<int64_t>(weights.size());
    if (limitCount > 0) count = std::clamp<int64_t>(count, 0, limitCount);
    if (count <= 0) return -1;
    // 64-bit sum: a table of large weights must not overflow into a bogus draw.
    int64_t sum = 0;
    for (int64_t i = 0; i < count; ++i) sum += std::max(weights[i], 0);
    // Draws from 1 to sum inclusive. Weights {2, 0, 3} give sum 5: 1 and 2 pick index 0, 3 to 5
    // pick index 2, and the zero weight cannot be reached. If all weights are zero, the empty
    // range yields 1, which running never reaches, so the result is -1.
    int64_t n = rangeWide(1, sum + 1);
    int64_t running = 0;
    for (int64_t i = 0; i < count; ++i) {
        running += std::max(weights[i], 0);
        if (running >= n) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> MyRandom::GetNoRepeatIdList(int size, int min, int max) {
    std::vector<int> ids;
    if (size <= 0) return ids;
    int64_t available = static_cast<int64_t>(max) - min;
    if (available < 0) available = 0;
    // Zero is not a permitted id, so it is not counted: [-2, 3) spans 5 integers but offers 4.
    if (min <= 0 && 0 < max) --available;
    if (available < size) {
        eng::log::errorf("MyRandom", "GetNoRepeatIdList: [{}, {}) holds {} non-zero values, {} asked", min, max,
                         available, size);
        size = static_cast<int>(available);
        if (size <= 0) return ids;
    }
    ids.reserve(size);
    if (available <= static_cast<int64_t>(size) * 4) {
        // Dense: draw without replacement from the candidates themselves.
        std::vector<int> pool;
        pool.reserve(static_cast<size_t>(available));
        for (int64_t v = min; v < max; ++v)
            if (v != 0) pool.push_back(static_cast<int>(v));
        for (int i = 0; i < size; ++i) {
            // Starts at i so that slots already handed out are not drawn again; the swap moves the
            // pick out of the remaining pool.
            int j = Range(i, static_cast<int>(pool.size()));
            std::swap(pool[i], pool[j]);
            ids.push_back(pool[i]);
        }
        return ids;
    }
    // Sparse: rejection is cheap when at most a quarter of the range is taken.
    std::unordered_set<int> seen;
    while (static_cast<int>(ids.size()) < size) {
        int v = static_cast<int>(rangeWide(min, max));
        if (v != 0 && seen.insert(v).second) ids.push_back(v);
    }
    return ids;
}

std::vector<int> MyRandom::SplitInt(int sum, int pieces) {
    if (pieces <= 1) return {sum};
    // Built back to front, then reversed: each new piece goes to the front.
    std::vector<int> reversed;
    reversed.reserve(static_cast<size_t>(pieces));
    int64_t rest = sum;
    for (int i = 0; i < pieces - 1; ++i) {
        double u = random.value();
        // Takes at most half of what is left, so a later cut cannot overshoot. For sum 10 in 3
        // pieces with both draws 0.5: 3 leaves 7, then 2 leaves 5, and the reversed result is {5,
        // 2, 3}.
        int64_t b = static_cast<int64_t>(std::ceil(u * static_cast<double>(rest / 2)));
        reversed.push_back(static_cast<int>(b));
        rest -= b;
    }
    reversed.push_back(static_cast<int>(rest));
    return {reversed.rbegin(), reversed.rend()};
}

std::vector<float> MyRandom::SplitFloat(float sum, int pieces) {
    if (pieces <= 1) return {sum};
    std::vector<float> parts(static_cast<size_t>(pieces));
    double total = 0;
    for (int i = pieces - 1; i >= 0; --i) {
        parts[i] = random.value();
        total += parts[i];
    }
    for (float& p : parts)
        // All draws zero is possible in principle: share equally rather than divide by zero.
        p = total > 0 ? static_cast<float>(p * sum / total) : sum / static_cast<float>(pieces);
    return parts;
}

eng::Vec2 MyRandom::Circle2D(float radius) { return Circle2D(0.0f, radius); }

eng::Vec2 MyRandom::Circle2D(float rMin, float rMax) {
    // The radius is uniform, not the area, so points lie denser towards the inner radius.
    float r = Range(rMin, rMax);
    float angle = Range(0.0f, 6.2831855f);
    return {r * std::cos(angle), r * std::sin(angle)};
}

eng::Vec3 MyRandom::Circle3D(float rMin, float rMax, eng::Vec3 direction) {
    eng::Vec2 p = Circle2D(rMin, rMax);
    // Exact comparison: a slightly tilted direction, or a zero vector, gets the xy plane.
    bool vertical = direction.x == 0 && direction.z == 0 && direction.y != 0;
    return vertical ? eng::Vec3{p.x, 0, p.y} : eng::Vec3{p.x, p.y, 0};
}

}  // namespace VornUtils
