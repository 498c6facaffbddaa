// The app-open advert: loaded at launch, kept for at most four hours, shown
// at launch, at the end of the loading bar and on every return from the
// background; the next one is loaded after each show. A held advert past its
// four hours is dropped at the next show request and a fresh one loaded.
// Lives on its own persistent object "[AppOpenAdManager]". The load time is
// read on an injectable UTC clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "framework/singletons/singleton_component.h"
#include "services/ads/app_open_service.h"

namespace VornNative::Ads {

class AppOpenAdManager : public VornUtils::SingletonComponent<AppOpenAdManager> {
public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    AppOpenAdManager();

    std::string AD_UNIT_ID;
    std::shared_ptr<AppOpenAd> ad;
    bool isShowingAd = false;
    static std::chrono::system_clock::time_point loadTime;
    bool isSDKInited = false;

    bool IsAdAvailable() const;
    void Init(std::function<void()> result);
    void LoadOpenAd(std::function<void(bool)> result);
    void ShowAdIfAvailable();
    void onAppPause(bool paused) override;

    static void SetUtcClock(UtcClock clock);
    static std::chrono::system_clock::time_point UtcNow();
    void SetService(std::unique_ptr<IAppOpenService> service) { service_ = std::move(service); }
    IAppOpenService& Service() { return *service_; }

private:
    void subscribe(AppOpenAd& target);
    std::unique_ptr<IAppOpenService> service_;
};

}  // namespace VornNative::Ads
