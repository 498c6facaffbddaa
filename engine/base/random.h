// The engine's seeded random source. One generator for the process so that a
// seeded headless run is repeatable; identical results on every platform.
#pragma once

#include <cstdint>

namespace eng {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t nextU32();
    // [0, 1)
    float value();
    // [min, max) for ints (min when max <= min), [min, max] for floats.
    int range(int min, int max);
    float range(float min, float max);

private:
    uint64_t s_[2];
};

namespace random {
Rng& global();
void seed(uint64_t s);
// The seed the run was given (sources of their own derive from it).
uint64_t runSeed();
inline float value() { return global().value(); }
inline int range(int min, int max) { return global().range(min, max); }
inline float range(float min, float max) { return global().range(min, max); }
}  // namespace random

}  // namespace eng
