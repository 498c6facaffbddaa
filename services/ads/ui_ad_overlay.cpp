#include "services/ads/ui_ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/time/time.h"

namespace VornNative::Ads {

void UIAdOverlay::onCreate() {
    if (closeBtn) closeBtn->addClickHandler([this] { Close(); });
}

void UIAdOverlay::Open(AdKind kind, double seconds, bool closeItself, std::function<void(bool)> closed) {
    kind_ = kind;
    remaining_ = seconds > 0 ? seconds : 0;
    closeItself_ = closeItself;
    closed_ = std::move(closed);
    if (!open_) savedTimeScale_ = eng::Time::timeScale();
    open_ = true;
    eng::Time::setTimeScale(0);
    gameObject()->setActive(true);
    if (title) title->setText(kind == AdKind::Rewarded ? "Rewarded advert" : "Advert");
    refreshCountdown();
}

void UIAdOverlay::refreshCountdown() {
    if (!countdown) return;
    const int left = static_cast<int>(std::ceil(remaining_ - 1e-9));
    if (left > 0) countdown->setText(kind_ == AdKind::Rewarded ? fmt::format("Reward in {}", left) : fmt::format("{}", left));
    else countdown->setText(kind_ == AdKind::Rewarded ? "Reward earned" : "");
}

void UIAdOverlay::onUpdate() {
    if (!open_) return;
    if (remaining_ > 0) {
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
