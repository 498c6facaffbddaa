// Every piece of global state registers a reset here, so one call returns the
// process to a clean state (tests start from it). The registry hooks itself
// into eng::resetAll() on first use, so one engine-wide reset clears the
// framework too.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/reset.h"

namespace VornUtils {

class ResetRegistry {
public:
    static void add(std::function<void()> reset) {
        static const char engineKey = 0;
        eng::registerReset(&engineKey, [] { resetAll(); });
        list().push_back(std::move(reset));
    }
    // Runs the resets newest first (later singletons may lean on earlier ones).
    // Works on a copy: a reset may touch a singleton that registers itself anew.
    static void resetAll() {
        auto copy = list();
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)();
    }

private:
    static std::vector<std::function<void()>>& list() {
        static std::vector<std::function<void()>> l;
        return l;
    }
};

}  // namespace VornUtils
