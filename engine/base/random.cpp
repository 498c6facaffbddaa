/*
 * Generates repeatable pseudo-random numbers: splitmix() expands one seed into the generator's two
 * words, and nextU32() steps them for value() and both range() forms. The random namespace shares
 * one generator and remembers its seed.
 */
#include "engine/base/random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint64_t rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

void Rng::reseed(uint64_t seed) {
    s_[0] = splitmix(seed);
    s_[1] = splitmix(seed);
    // An all-zero state would yield zeros for ever.
    if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xoroshiro128+, upper bits.
uint32_t Rng::nextU32() {
    uint64_t a = s_[0], b = s_[1];
    uint64_t r = a + b;
    b ^= a;
    s_[0] = rotl(a, 24) ^ b ^ (b << 16);
    s_[1] = rotl(b, 37);
    return static_cast<uint32_t>(r >> 32);
}

float Rng::value() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

int Rng::range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw by span: for range(0, 10), a draw of 0x80000000 times 10, shifted right by
    // 32, gives 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(nextU32()) * span) >> 32));
}

float Rng::range(float min, float max) {
    // Dividing by 16777215 lets the largest 24-bit draw give 1, so max can come up.
    float t = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

namespace random {
Rng& global() {
    static Rng rng;
    return rng;
}
namespace {
uint64_t g_runSeed = 0x9E3779B97F4A7C15ull;
}
void seed(uint64_t s) {
    g_runSeed = s;
    global().reseed(s);
}
uint64_t runSeed() { return g_runSeed; }
}  // namespace random

}  // namespace eng
