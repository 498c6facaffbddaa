// Internal: the shapes of punches, shakes and jumps as functions of progress.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace eng::tween::detail {

// Punch factor for progress e in [0, 1]: 2 * vibrato half-swings, the first
// reaching 1, each smaller than the last, those past the start scaled by
// elasticity; exactly 0 at and beyond both ends.
float punchCurve(float e, int vibrato, float elasticity);

// Shake offset for progress e: straight runs between `vibrato` offsets drawn
// from `seed`, starting and ending at zero (exactly zero at both ends).
Vec3 shakeOffset(uint32_t seed, float e, int vibrato, float randomness, bool fadeOut, Vec3 strength);

// Height factor of `jumps` equal hops over progress u: 0 at each landing, 1 at each top.
float hopHeight(float u, int jumps);

}  // namespace eng::tween::detail
