/*
 * Counts frames against the real clock and leaves the rate in a static field, which the overlay
 * panel reads at each draw without needing the component.
 */
#include "ui/general/fps_watcher.h"

#include <fmt/format.h>

#include "engine/debug/debug_ui.h"
#include "engine/platform/services.h"
#include "engine/time/time.h"

eng::Color FPSWatcher::RateColor(float fps) {
    if (fps > 50) return {0, 1, 0, 1};
    if (fps > 40) return {1, 1, 0, 1};
    return {1, 0, 0, 1};
}

std::string FPSWatcher::RateText(float fps) { return fmt::format("FPS:{:.2f}", fps); }

void FPSWatcher::onCreate() {
    if (SetTargetFrameRate) eng::platform::setTargetFrameRate(targetFrameRate);
    f_LastInterval = static_cast<float>(eng::Time::unscaledTime());
    i_Frames = 0;
    panel_ = eng::debug::addPanel(this, [] {
        eng::debug::label(RateText(f_Fps), {10, 10, 100, 30}, 40, RateColor(f_Fps));
    });
}

void FPSWatcher::onUpdate() {
    ++i_Frames;
    // Real time, so a slowed or paused game still shows how fast it draws.
    float now = static_cast<float>(eng::Time::unscaledTime());
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time that really passed, since the last frame overshoots the interval: 31
        // frames in 0.517 s read as about 59.96.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

void FPSWatcher::onDestroy() {
    // Zero stands for no panel, so nothing is removed twice.
    if (panel_) eng::debug::removePanel(panel_);
    panel_ = 0;
}
