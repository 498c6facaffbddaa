/*
 * Counts each advert in CycleStats when it is requested, before the facade is called, so one that
 * never shows or fails counts too.
 */
#include "ui/rewards/window_adverts.h"

#include "services/ads/ad_manager_wrapper.h"
#include "ui/rewards/cycle_stats.h"

namespace rewards {

void ShowInterstitial() {
    ++CycleStats::Get().interstitials;
    VornNative::Ads::AdManagerWrapper::Instance().ShowFullscreenAd({});
}

void ShowRewardVideo(std::function<void(bool)> done) {
    ++CycleStats::Get().rewardedVideos;
    VornNative::Ads::AdManagerWrapper::Instance().ShowRewardVideoAd(std::move(done));
}

}  // namespace rewards
