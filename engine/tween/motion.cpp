/*
 * Computes the shapes for punch, shake and hop motions as pure functions of progress. Each is zero
 * at both ends, so the animated value returns to its base. Shakes get their randomness by hashing
 * the seed with a waypoint number instead of advancing a generator, so any moment can be evaluated
 * alone and repeated.
 */
#include "engine/tween/motion.h"

#include <algorithm>
#include <cmath>

namespace eng::tween::detail {

namespace {

uint64_t mixBits(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t hashOf(uint32_t seed, uint32_t k) { return mixBits((static_cast<uint64_t>(seed) << 32) | k); }

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float unit(uint64_t bits) { return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f); }

// Uniform direction on the sphere.
Vec3 direction(uint64_t h) {
    float z = 2 * unit(h) - 1;
    float phi = 2 * kPi * unit(mixBits(h));
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vec3 waypoint(uint32_t seed, int k, int segments, float randomness, bool fadeOut, Vec3 strength) {
    if (k <= 0 || k >= segments) return {};
    // Back and forth along one base direction, each offset turned away from it
    // by up to `randomness` degrees.
    Vec3 base = direction(hashOf(seed, 0));
    Vec3 d = (k & 1) ? base : -base;
    // Hash inputs 2k+1 and 2k+2 differ for each waypoint and never reach 0, which is reserved for
    // the base direction.
    float angle = (2 * unit(hashOf(seed, 2 * k + 1)) - 1) * randomness;
    d = Quat::angleAxis(angle, direction(hashOf(seed, 2 * k + 2))) * d;
    // Only the axes that shake; the direction is renormalised across them.
    Vec3 active{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f};
    d = Vec3::scale(d, active);
    float len = d.magnitude();
    // Masking can remove nearly the whole direction; dividing by that length would blow up, so use
    // the first active axis.
    if (len < 1e-4f) {
        float sign = (k & 1) ? 1.0f : -1.0f;
        d = active.x != 0 ? Vec3{sign, 0, 0} : active.y != 0 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
    } else {
        d = d / len;
    }
    float fade = fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments) : 1.0f;
    return Vec3::scale(d, strength) * fade;
}

}  // namespace

float punchCurve(float e, int vibrato, float elasticity) {
    if (!(e > 0) || e >= 1) return 0;
    int halves = 2 * std::max(1, vibrato);
    float x = e * static_cast<float>(halves);
    int k = static_cast<int>(x);
    if (k >= halves) return 0;
    float decay = static_cast<float>(halves - k) / static_cast<float>(halves);
    float swing = std::sin(kPi * (x - static_cast<float>(k))) * decay;
    return (k & 1) ? -swing * std::clamp(elasticity, 0.0f, 1.0f) : swing;
}

Vec3 shakeOffset(uint32_t seed, float e, int vibrato, float randomness, bool fadeOut, Vec3 strength) {
    if (!(e > 0) || e >= 1) return {};
    int segments = std::max(1, vibrato) + 1;
    float x = e * static_cast<float>(segments);
    int k = static_cast<int>(x);
    // Rounding can lift x to segments although e is below 1.
    if (k >= segments) return {};
    float f = x - static_cast<float>(k);
    Vec3 a = waypoint(seed, k, segments, randomness, fadeOut, strength);
    Vec3 b = waypoint(seed, k + 1, segments, randomness, fadeOut, strength);
    return a * (1 - f) + b * f;
}

// With two jumps, u = 0.25 is the first peak, height 1.
float hopHeight(float u, int jumps) {
    if (!(u > 0) || u >= 1) return 0;
    float x = u * static_cast<float>(std::max(1, jumps));
    float f = x - std::floor(x);
    return 4 * f * (1 - f);
}

}  // namespace eng::tween::detail
