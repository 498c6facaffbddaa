/*
 * Keeps two running totals fed by event-bus listeners. The getters only read them, so both stay at
 * zero until Install has subscribed and the events arrive.
 */
#include "core/autoplay/play_stats.h"

#include "engine/base/math.h"
#include "engine/base/reset.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"

namespace autoplay {

namespace {

struct Counts {
    long long merges = 0;
    long long launches = 0;
    bool installed = false;
};

Counts& counts() {
    static Counts c;
    // The static initialiser runs once, so the reset hook is registered a single time. The hook
    // also clears installed, which lets Install subscribe again after a reset.
    static const bool registered = (eng::registerReset(&c, [] { c = Counts{}; }), true);
    (void)registered;
    return c;
}

}  // namespace

void PlayStats::Install() {
    Counts& c = counts();
    if (c.installed) return;
    c.installed = true;
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, &c, "PlayStats.merge",
                                        [](const eng::Vec3&) { ++counts().merges; });
    GlobalEvent::Addlistener<>(GlobalEvents::OnFireAnyBlock, &c, "PlayStats.launch", [] { ++counts().launches; });
}

long long PlayStats::Merges() { return counts().merges; }
long long PlayStats::Launches() { return counts().launches; }

}  // namespace autoplay
