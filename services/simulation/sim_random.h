// Random sources of the simulated outside services. Each service draws from its
// own stream derived from the run's seed, so a service's draws never move the
// cubes a seed deals, and scripting one service never changes another's.
#pragma once

#include <string_view>

#include "engine/base/random.h"

namespace VornNative::Simulation {

// The stream named `service`, seeded from the run seed on first use after a
// reset (or a new seed).
eng::Rng& SimRandom(std::string_view service);

}  // namespace VornNative::Simulation
