// The app-open advertising service as the game uses it. Answers arrive on the
// main thread in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace VornNative::Ads {

struct AppOpenAd {
    struct Events {
        std::function<void()> OnAdDidDismissFullScreenContent;
        std::function<void(const std::string& error)> OnAdFailedToPresentFullScreenContent;
        std::function<void()> OnAdDidPresentFullScreenContent;
        std::function<void()> OnAdDidRecordImpression;
        std::function<void(const std::string& currency, long long value)> OnAdPaid;
    };
    int serial = 0;
    std::string unit;
    Events events;
};

class IAppOpenService {
public:
    virtual ~IAppOpenService() = default;
    virtual void Initialise(std::function<void(const std::string& status)> done) = 0;
    // `done` gets the ad, or null and the load error's message.
    virtual void Load(const std::string& unit, std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) = 0;
    virtual void Show(const std::shared_ptr<AppOpenAd>& ad) = 0;
    virtual int Loads() const = 0;
};

// The simulator: the "sim.ads.app_open.*" settings, the advert overlay.
std::unique_ptr<IAppOpenService> MakeAppOpenSimulator();

}  // namespace VornNative::Ads
