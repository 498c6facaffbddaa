// Every piece of global state registers a reset here, so one call returns the
// process to a clean state (tests start from it).
#pragma once

#include <functional>
#include <vector>

namespace VornUtils {

class ResetRegistry {
public:
    static void add(std::function<void()> reset) { list().push_back(std::move(reset)); }
    // Runs the resets newest first (later singletons may lean on earlier ones).
    static void resetAll() {
        auto& l = list();
        for (auto it = l.rbegin(); it != l.rend(); ++it) (*it)();
    }

private:
    static std::vector<std::function<void()>>& list() {
        static std::vector<std::function<void()>> l;
        return l;
    }
};

}  // namespace VornUtils
