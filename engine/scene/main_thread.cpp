/*
 * Keeps posted callbacks in one list under a mutex and runs the due ones on the thread that calls
 * drain. post stamps each with a due time and a running number; drain moves the due ones out under
 * the lock, then sorts and runs them with the lock released. A callback may therefore post again
 * without deadlock.
 */
#include "engine/scene/main_thread.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/time/time.h"

namespace eng::mainthread {
namespace {

struct Item {
    double due;
    unsigned long long seq;
    std::function<void()> fn;
};

std::mutex g_mutex;
std::vector<Item> g_items;
unsigned long long g_seq = 0;

const bool kReset = (registerReset(&g_items, [] {
                         std::lock_guard lock(g_mutex);
                         g_items.clear();
                         g_seq = 0;
                     }),
                     true);

}  // namespace

void post(std::function<void()> fn, double delaySeconds) {
    // An empty function is dropped here, so drain can call each fn unchecked.
    if (!fn) return;
    // A worker thread reads the clock racily; a frame's worth of skew only
    // moves the answer by a frame, and workers post with no delay anyway.
    const double due = Time::unscaledTime() + std::max(0.0, delaySeconds);
    std::lock_guard lock(g_mutex);
    g_items.push_back({due, g_seq++, std::move(fn)});
}

void drain() {
    std::vector<Item> ready;
    {
        std::lock_guard lock(g_mutex);
        // The small tolerance lets an item run on time when rounding puts its due time just above
        // the clock.
        const double now = Time::unscaledTime() + 1e-9;
        // Waiting items go to the front, so the due ones form a tail that can be moved out and cut
        // off.
        auto split = std::stable_partition(g_items.begin(), g_items.end(), [&](const Item& i) { return i.due > now; });
        ready.assign(std::make_move_iterator(split), std::make_move_iterator(g_items.end()));
        g_items.erase(split, g_items.end());
    }
    // Entries (due 1.0, seq 4), (1.0, 2) and (0.5, 7) run as 7, 2, 4.
    std::sort(ready.begin(), ready.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& item : ready) {
        try {
            item.fn();
        } catch (const std::exception& e) {
            log::errorf("main-thread", "posted work failed: {}", e.what());
        }
    }
}

size_t pending() {
    std::lock_guard lock(g_mutex);
    return g_items.size();
}

}  // namespace eng::mainthread
