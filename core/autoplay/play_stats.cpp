/*
 * Keeps one shared Counts record that event listeners and a per-frame watcher fill and the static
 * getters read. Install has to run first, as it hooks up both and sets the starting times. The
 * getters also weigh in the gap or wait still running, so they can be read at any moment of the
 * run.
 */
#include "core/autoplay/play_stats.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/base/reset.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"

namespace autoplay {

namespace {

struct Counts {
    long long merges = 0;
    long long launches = 0;
    bool installed = false;

    double lastLaunch = 0;      // game time of the last launch (the run's start before one)
    double longestGap = 0;
    double idleSinceLaunch = 0;  // of the time since, what passed with no window waiting
    double longestIdle = 0;
    double lastFrame = 0;
    std::unordered_map<const void*, double> waitingSince;  // window -> game time it began to wait
    double longestWait = 0;
};

// The record registers its own reset on first use; that also clears `installed`, so a later
// Install hooks up again.
Counts& counts() {
    static Counts c;
    static const bool registered = (eng::registerReset(&c, [] { c = Counts{}; }), true);
    (void)registered;
    return c;
}

void OnLaunch() {
    Counts& c = counts();
    ++c.launches;
    const double now = eng::Time::time();
    // The gap is closed against the old lastLaunch, so this must come before lastLaunch is moved
    // to now.
    c.longestGap = std::max(c.longestGap, now - c.lastLaunch);
    c.longestIdle = std::max(c.longestIdle, c.idleSinceLaunch);
    c.lastLaunch = now;
    c.idleSinceLaunch = 0;
}

// Once a frame: which windows wait for an answer, and for how long.
void Watch() {
    Counts& c = counts();
    const double now = eng::Time::time();
    const double dt = now - c.lastFrame;
    c.lastFrame = now;
    bool anyWaiting = false;
    // Rebuilt every frame from the windows waiting now; one already known keeps its first time, a
    // new one starts at now.
    std::unordered_map<const void*, double> still;
    if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) {
        for (const VornUtils::IModalWindow* w : ui->ModalWindows()) {
            if (!w->IsAwaitingAnswer()) continue;
            anyWaiting = true;
            auto it = c.waitingSince.find(w);
            still[w] = it != c.waitingSince.end() ? it->second : now;
        }
    }
    // A window that stopped waiting since the last frame has its wait closed here: begun at 10 and
    // gone at 14, it scores 4. The pointer serves only as a key and is not dereferenced, as the
    // window may no longer exist.
    for (const auto& [w, since] : c.waitingSince)
        if (!still.count(w)) c.longestWait = std::max(c.longestWait, now - since);
    c.waitingSince = std::move(still);
    // Only frames with no window waiting add up, so a 20 second gap with a window waiting for 15
    // of them counts as 5 idle.
    if (!anyWaiting) c.idleSinceLaunch += dt;
}

}  // namespace

void PlayStats::Install() {
    Counts& c = counts();
    if (c.installed) return;
    c.installed = true;
    // Both clocks start at now; left at 0, the first gap and the first frame's step would include
    // the time before the run.
    c.lastLaunch = c.lastFrame = eng::Time::time();
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, &c, "PlayStats.merge",
                                        [](const eng::Vec3&) { ++counts().merges; });
    GlobalEvent::Addlistener<>(GlobalEvents::OnFireAnyBlock, &c, "PlayStats.launch", [] { OnLaunch(); });
    eng::runtime().addSystem(eng::Phase::Late, "play pace", [] { Watch(); });
}

long long PlayStats::Merges() { return counts().merges; }
long long PlayStats::Launches() { return counts().launches; }

double PlayStats::LongestLaunchGap() {
    const Counts& c = counts();
    return std::max(c.longestGap, eng::Time::time() - c.lastLaunch);
}

double PlayStats::LongestIdleGap() {
    const Counts& c = counts();
    return std::max(c.longestIdle, c.idleSinceLaunch);
}

double PlayStats::LongestWindowWait() {
    const Counts& c = counts();
    double longest = c.longestWait;
    const double now = eng::Time::time();
    for (const auto& [w, since] : c.waitingSince) longest = std::max(longest, now - since);
    return longest;
}

}  // namespace autoplay
