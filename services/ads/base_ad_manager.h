// The advertising facade for builds without a mediation service: loads do
// nothing, a rewarded video pays at once, and a simulated interstitial can be
// shown as a full-screen debug panel ("窗口", button "开始") that resumes the
// music when pressed. The wrapper never hands this one out.
#pragma once

#include "framework/singletons/singleton_component.h"
#include "services/ads/iad_manager.h"

namespace VornNative::Ads {

class BaseAdManager : public VornUtils::SingletonComponent<BaseAdManager>, public IADManager {
public:
    bool isFullScreenAd = false;
    long long _fullscreenTimeStamp = 0;

    void onCreate() override;

    void Init() override {}
    void LoadBannerAd() override {}
    void LoadFullscreenAd() override {}
    void LoadRewardVideoAd() override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void DestroyBannerAd() override {}
    void ShowFullscreenAd(std::function<void()> callback) override;
    void ShowRewardVideoAd(std::function<void(bool)> callback) override;
    void ShowRewardVideoAd() {}
    bool IsRewardVideoReady() override { return true; }

    // The simulated interstitial: the first call only starts the clock.
    void ShowFullscreenAd();
    void SetNoAdsState(bool state);

private:
    void drawPanel();
    bool stamped_ = false;
};

}  // namespace VornNative::Ads
