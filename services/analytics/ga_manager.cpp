/*
 * Init logs the configured build and raises a process-wide flag that IsStarted reads.
 */
#include "services/analytics/ga_manager.h"

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/settings.h"

namespace VornNative::Analytics {
namespace {
bool g_started = false;
// The comma expression registers the reset during static initialisation and yields true; the
// constant exists for that side effect.
const bool kReset = (eng::registerReset(&g_started, [] { g_started = false; }), true);
}  // namespace

void GAManager::Init() {
    const std::string build = eng::Settings::shared().getString("app.version", "0.0.0");
    eng::log::infof("GAManager", "second analytics service started (build {})", build);
    g_started = true;
}

bool GAManager::IsStarted() { return g_started; }

}  // namespace VornNative::Analytics
