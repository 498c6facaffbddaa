/*
 * Answers advert requests without any network: callbacks run inside the call, and a rewarded
 * request reports success. The overload without a callback raises a flag that the debug panel
 * draws from, and the music stays paused until the panel's button clears that flag.
 */
#include "services/ads/base_ad_manager.h"

#include "engine/base/log.h"
#include "engine/debug/debug_ui.h"
#include "engine/render/screen.h"
#include "framework/audio/audio_manager.h"
#include "services/ads/mediation_ad_manager.h"

namespace VornNative::Ads {

void BaseAdManager::onCreate() {
    eng::debug::addPanel(this, [this] { drawPanel(); });
}

void BaseAdManager::ShowFullscreenAd(std::function<void()> callback) {
    if (callback) callback();
}

void BaseAdManager::ShowRewardVideoAd(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void BaseAdManager::ShowFullscreenAd() {
    const long long now = MediationAdManager::Now();
    if (!stamped_) {
        stamped_ = true;
        _fullscreenTimeStamp = now;
    }
    // On the first call the difference is 0, so nothing shows. After that a panel needs 30,000 ms
    // since the last stamp; 29,999 is still too early.
    if (now - _fullscreenTimeStamp > 29'999) {
        _fullscreenTimeStamp = now;
        isFullScreenAd = true;
        VornUtils::Audio::AudioManager::Instance().PauseBGM();
    }
}

void BaseAdManager::SetNoAdsState(bool state) {
    eng::log::info("BaseAdManager", std::string("关闭插入广告?") + (state ? "True" : "False"));
}

void BaseAdManager::drawPanel() {
    if (!isFullScreenAd) return;
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    if (eng::debug::beginWindow("窗口", {0, 0, w, h}, {}, 0)) {
        if (eng::debug::button("开始", {w * 0.1f, h * 0.1f, w * 0.9f, h * 0.9f}, 32)) {
            isFullScreenAd = false;
            VornUtils::Audio::AudioManager::Instance().RemuseBGM();
        }
    }
    // Runs even when beginWindow returned false, so the two calls stay paired.
    eng::debug::endWindow();
}

}  // namespace VornNative::Ads
