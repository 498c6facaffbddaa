// The advertising interface every in-level advert goes through.
#pragma once

#include <functional>

namespace VornNative::Ads {

class IADManager {
public:
    virtual ~IADManager() = default;
    virtual void Init() = 0;
    virtual void LoadBannerAd() = 0;
    // Preload an interstitial if none is ready.
    virtual void LoadFullscreenAd() = 0;
    // Preload a rewarded video if none is ready.
    virtual void LoadRewardVideoAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    // callback (may be empty) runs when the player is free to go on.
    virtual void ShowFullscreenAd(std::function<void()> callback) = 0;
    // callback receives whether the reward was earned.
    virtual void ShowRewardVideoAd(std::function<void(bool)> callback) = 0;
    virtual bool IsRewardVideoReady() = 0;
};

}  // namespace VornNative::Ads
