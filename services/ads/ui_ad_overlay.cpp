/*
 * Runs a timed layer over a frozen game. Open saves the time scale, sets it to 0 and starts the
 * countdown; onUpdate drains it, and Close puts the scale back and tells the callback whether the
 * countdown ran out. open_ ties these together, so a repeated Close does nothing.
 */
#include "services/ads/ui_ad_overlay.h"

#include <cmath>

#include "engine/time/time.h"
#include "framework/i18n/i18n.h"

namespace VornNative::Ads {

namespace {

std::string Text(std::string_view key, int seconds = -1) {
    const auto& i18n = VornUtils::I18n::I18N::Instance();
    if (seconds < 0) return i18n.GetValue(key);
    return i18n.GetValue(key, std::vector<std::string>{std::to_string(seconds)});
}

}  // namespace

void UIAdOverlay::onCreate() {
    if (closeBtn) closeBtn->addClickHandler([this] { Close(); });
}

void UIAdOverlay::Open(AdKind kind, double seconds, bool closeItself, std::function<void(bool)> closed) {
    kind_ = kind;
    remaining_ = seconds > 0 ? seconds : 0;
    closeItself_ = closeItself;
    closed_ = std::move(closed);
    // Saved only on the first Open of a showing: on a second one the scale is already 0, and Close
    // would restore 0.
    if (!open_) savedTimeScale_ = eng::Time::timeScale();
    open_ = true;
    eng::Time::setTimeScale(0);
    gameObject()->setActive(true);
    if (title) title->setText(Text(kind == AdKind::Rewarded ? "ad_title_rewarded" : "ad_title"));
    refreshCountdown();
}

void UIAdOverlay::refreshCountdown() {
    if (!countdown) return;
    // Rounds up, so 4.2 s left shows 5; the 1e-9 keeps 3.0000000001 at 3 instead of 4.
    const int left = static_cast<int>(std::ceil(remaining_ - 1e-9));
    // Says what it counts: the reward, or the advert's end.
    const bool rewarded = kind_ == AdKind::Rewarded;
    if (left > 0) countdown->setText(Text(rewarded ? "ad_reward_in" : "ad_ends_in", left));
    else countdown->setText(rewarded ? Text("ad_reward_earned") : std::string());
}

void UIAdOverlay::onUpdate() {
    if (!open_) return;
    if (remaining_ > 0) {
        // Scaled time stands still at scale 0, so the countdown would never move on it.
        remaining_ -= eng::Time::unscaledDeltaTime();
        if (remaining_ < 0) remaining_ = 0;
        refreshCountdown();
    }
    if (remaining_ <= 0 && closeItself_) Close();
}

void UIAdOverlay::Close() {
    if (!open_) return;
    open_ = false;
    eng::Time::setTimeScale(savedTimeScale_);
    const bool watched = remaining_ <= 0;
    // Moved out and cleared before the call, so a callback that opens the next advert does not
    // have its new state wiped here.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    gameObject()->setActive(false);
    if (closed) closed(watched);
}

void UIAdOverlay::onDestroy() {
    // Never leave the game frozen behind a destroyed overlay.
    if (open_) eng::Time::setTimeScale(savedTimeScale_);
    open_ = false;
}

}  // namespace VornNative::Ads
