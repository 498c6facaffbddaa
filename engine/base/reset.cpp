/*
 * Keeps callbacks in registration order under unique keys and runs them in reverse.
 */
#include "engine/base/reset.h"

#include <utility>
#include <vector>

namespace eng {
namespace {
std::vector<std::pair<const void*, std::function<void()>>>& list() {
    static std::vector<std::pair<const void*, std::function<void()>>> l;
    return l;
}
}  // namespace

void registerReset(const void* key, std::function<void()> fn) {
    for (auto& e : list())
        if (e.first == key) return;
    list().emplace_back(key, std::move(fn));
}

void resetAll() {
    // Runs over a copy, so a callback that registers another cannot invalidate the iterators.
    auto copy = list();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->second();
}
}  // namespace eng
