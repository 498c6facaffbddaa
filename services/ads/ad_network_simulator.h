// The simulated mediation service. Per kind ("interstitial", "rewarded",
// "app_open") the settings "sim.ads.<kind>.*" give the fill rate, the load
// latency in seconds of game time, whether it never answers ("silent"),
// whether a show fails ("show_fail"), whether a rewarded video grants its
// reward ("reward") and a per-request script of outcomes (see ad_outcome.h).
// Draws come from the service's own random stream, so they never move the
// cubes a seed deals. Time on screen: "sim.ads.window_screen_time" windowed,
// "sim.ads.headless_screen_time" headless (0 unless set).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/ad_outcome.h"
#include "services/ads/ad_presenter.h"
#include "services/ads/mediation_network.h"

namespace VornNative::Ads {

const char* AdKindName(AdKind kind);
// Headless, an advert closes itself when its time on screen is over, unless
// "sim.ads.headless_auto_close" is off (then, as windowed, it waits for its
// close button: a bot or a test presses it).
bool AdOverlayClosesItself();

class AdNetworkSimulator : public IMediationNetwork {
public:
    AdNetworkSimulator();
    ~AdNetworkSimulator() override;

    void Initialise(std::function<void(const std::string&)> initialised) override;
    void Subscribe(MediationEvents* events) override { events_ = events; }
    void LoadPlugins(AdKind kind, const std::vector<std::string>& units) override;
    bool IsReady(AdKind kind, const std::string& unit) const override;
    void Request(AdKind kind, const std::string& unit) override;
    void Show(AdKind kind, const std::string& unit) override;
    void RequestBanner(const std::string& unit, int maxWidth, int maxHeight) override;
    void ShowBanner(const std::string& unit, bool visible) override;
    void DestroyBanner(const std::string& unit) override;

    void SetPresenter(std::unique_ptr<IAdPresenter> presenter) { presenter_ = std::move(presenter); }
    // Requests made of a kind so far (tests).
    int Requests(AdKind kind) const;
    // Whether the run is headless (chooses the time on screen).
    static void SetHeadless(bool headless);

private:
    struct KindState {
        bool ready = false;
        bool readyPlayFail = false;
        bool readyReward = true;
        int requests = 0;
        std::vector<AdOutcome> script;
        size_t scriptPos = 0;
        bool scriptRead = false;
    };
    AdOutcome NextOutcome(AdKind kind);
    KindState& state(AdKind kind) { return kinds_[static_cast<int>(kind)]; }
    const KindState& state(AdKind kind) const { return kinds_[static_cast<int>(kind)]; }
    void emit(std::function<void()> fn, double delay = 0);

    KindState kinds_[3];
    MediationEvents* events_ = nullptr;
    std::unique_ptr<IAdPresenter> presenter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace VornNative::Ads
