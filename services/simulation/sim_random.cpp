/*
 * Keeps one generator per service name and reseeds it when the run seed changes, so the same seed
 * and name repeat the same draws.
 */
#include "services/simulation/sim_random.h"

#include <map>
#include <string>

#include "engine/base/reset.h"

namespace VornNative::Simulation {
namespace {

struct Stream {
    bool seeded = false;
    uint64_t seed = 0;
    eng::Rng rng{0};
};

std::map<std::string, Stream, std::less<>>& streams() {
    static std::map<std::string, Stream, std::less<>> s;
    return s;
}

const bool kReset = (eng::registerReset(&kReset, [] { streams().clear(); }), true);

uint64_t hashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

eng::Rng& SimRandom(std::string_view service) {
    const uint64_t seed = eng::random::runSeed() ^ hashName(service);
    auto it = streams().find(service);
    if (it == streams().end()) it = streams().emplace(std::string(service), Stream()).first;
    // Without the flag, a new stream whose wanted seed is 0 would match and skip its reseed.
    if (!it->second.seeded || it->second.seed != seed) {
        it->second.seeded = true;
        it->second.seed = seed;
        it->second.rng.reseed(seed);
    }
    // Map nodes do not move on insertion, so this reference holds until a reset clears the map.
    return it->second.rng;
}

}  // namespace VornNative::Simulation
