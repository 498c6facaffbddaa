#include "services/service_boot.h"

#include "engine/base/log.h"
#include "services/ads/ad_manager_wrapper.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/attribution/earn_money_wrapper.h"
#include "services/remote_config/game_remote_config.h"

namespace VornNative {

void StartServices() {
    eng::log::info("Services", "starting: advertising");
    Ads::AdManagerWrapper::Instance().Init();
    eng::log::info("Services", "starting: second analytics");
    EarnMoney::EarnMoneyWrapper::Instance().InitGA();
    eng::log::info("Services", "starting: attribution");
    EarnMoney::EarnMoneyWrapper::Instance().InitTracking();
    eng::log::info("Services", "starting: app-open advert");
    Ads::AppOpenAdManager::Instance().Init([] {
        Ads::AppOpenAdManager::Instance().LoadOpenAd([](bool ok) {
            if (ok) Ads::AppOpenAdManager::Instance().ShowAdIfAvailable();
        });
    });
    eng::log::info("Services", "starting: remote configuration");
    RemoteConfig::GameRemoteConfig::Instance().Init();
    // Analytics has no caller of its own at launch; it starts last so the
    // other services' starts are not held up by its dependency check.
    eng::log::info("Services", "starting: analytics");
    Analytics::AnalyticsWrapper::Instance().Init();
}

}  // namespace VornNative
