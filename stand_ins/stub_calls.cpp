#include "stand_ins/stub_calls.h"

#include "engine/base/reset.h"

namespace StubCalls {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    static const bool registered = (eng::registerReset(&list, [] { list.clear(); }), true);
    (void)registered;
    return list;
}

}  // namespace

void Add(std::string call) {
    // A long run must not grow without bound: the oldest half goes once the list is full.
    constexpr std::size_t kLimit = 4096;
    std::vector<std::string>& list = calls();
    if (list.size() >= kLimit) list.erase(list.begin(), list.begin() + kLimit / 2);
    list.push_back(std::move(call));
}
const std::vector<std::string>& All() { return calls(); }

int Count(std::string_view prefix) {
    int n = 0;
    for (const std::string& c : calls()) n += std::string_view(c).starts_with(prefix) ? 1 : 0;
    return n;
}

void Clear() { calls().clear(); }

}  // namespace StubCalls
