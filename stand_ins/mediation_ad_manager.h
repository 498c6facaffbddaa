// The advertising manager the wrapper hands out. This version records the calls it
// gets and lets the player go on at once (no advert is shown, no reward earned);
// the mediation backend comes with its own issue.
#pragma once

#include "framework/singletons/singleton.h"
#include "services/ads/iad_manager.h"

namespace VornNative::Ads {

class MediationAdManager : public IADManager, public VornUtils::Singleton<MediationAdManager> {
public:
    void Init() override;
    void LoadBannerAd() override;
    void LoadFullscreenAd() override;
    void LoadRewardVideoAd() override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void DestroyBannerAd() override;
    void ShowFullscreenAd(std::function<void()> callback) override;
    void ShowRewardVideoAd(std::function<void(bool)> callback) override;
    bool IsRewardVideoReady() override { return false; }
};

}  // namespace VornNative::Ads
