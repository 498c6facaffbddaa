/*
 * Plays the part of the app-open ad network on the main-thread queue. A load takes one outcome
 * from the script or the settings, answers with a numbered ad or a failure, and files under that
 * number whether showing the ad will fail. A show looks the number up and either reports the
 * failure or runs the presenter between the ad's own event callbacks. Answers are posted, not
 * given inside the call, so a caller can finish its own setup first.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/ad_outcome.h"
#include "services/ads/ad_presenter.h"
#include "services/ads/ad_unit_ids.h"
#include "services/ads/app_open_service.h"
#include "services/simulation/sim_random.h"

namespace VornNative::Ads {
namespace {

class AppOpenSimulator : public IAppOpenService {
public:
    AppOpenSimulator() : presenter_(MakeDefaultAdPresenter()) {}
    // A posted show can outlive this object. It holds its own copy of the shared flag and reads it
    // before touching presenter_.
    ~AppOpenSimulator() override { *alive_ = false; }

    void Initialise(std::function<void(const std::string&)> done) override {
        eng::mainthread::post([done = std::move(done)] {
            if (done) done("Ready");
        });
    }

    void Load(const std::string& unit, std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) override {
        ++loads_;
        const eng::Settings& s = eng::Settings::shared();
        AdOutcome o = next();
        // A bad unit still uses up one outcome, so a script keeps its place. A silent outcome wins
        // over it: the load is counted but done is not called.
        if (!IsAppOpenUnitId(unit)) o.fill = false;
        if (o.silent) return;
        const double latency = std::max(0.0, s.getDouble("sim.ads.app_open.load_latency", 0));
        const int serial = ++serial_;
        eng::mainthread::post(
            [unit, o, serial, done = std::move(done)] {
                if (!done) return;
                if (!o.fill) {
                    done(nullptr, IsAppOpenUnitId(unit) ? "No fill" : "Invalid ad unit");
                    return;
                }
                auto ad = std::make_shared<AppOpenAd>();
                ad->serial = serial;
                ad->unit = unit;
                done(ad, "");
            },
            latency);
        // Filed even when the load will not fill. The posted answer runs later, so the entry
        // exists before the ad can be shown.
        playFail_[serial] = o.playFail;
    }

    void Show(const std::shared_ptr<AppOpenAd>& ad) override {
        if (!ad) return;
        const bool fail = playFail_[ad->serial];
        std::weak_ptr<AppOpenAd> weak = ad;
        if (fail) {
            eng::mainthread::post([weak] {
                if (auto a = weak.lock(); a && a->events.OnAdFailedToPresentFullScreenContent)
                    a->events.OnAdFailedToPresentFullScreenContent("Presentation failed");
            });
            return;
        }
        const eng::Settings& s = eng::Settings::shared();
        const double seconds = std::max(0.0, AdOverlayClosesItself() ? s.getDouble("sim.ads.headless_screen_time", 0)
                                                                    : s.getDouble("sim.ads.window_screen_time", 5));
        // The strong capture keeps the ad alive until its dismissal event; the failure path above
        // holds it weakly and stays quiet if the ad has gone.
        eng::mainthread::post([this, ad, seconds, alive = alive_] {
            if (!*alive) return;
            if (ad->events.OnAdDidPresentFullScreenContent) ad->events.OnAdDidPresentFullScreenContent();
            if (ad->events.OnAdDidRecordImpression) ad->events.OnAdDidRecordImpression();
            if (ad->events.OnAdPaid) ad->events.OnAdPaid("USD", 1200);
            presenter_->Present(AdKind::AppOpen, seconds, [ad](bool) {
                eng::mainthread::post([ad] {
                    if (ad->events.OnAdDidDismissFullScreenContent) ad->events.OnAdDidDismissFullScreenContent();
                });
            });
        });
    }

    int Loads() const override { return loads_; }

private:
    // Script outcomes come first, one per load: with two in the script, the third load is the
    // first to use the settings. The script is read once, at the first load, while the settings
    // are read afresh each time.
    AdOutcome next() {
        const eng::Settings& s = eng::Settings::shared();
        if (!scriptRead_) {
            scriptRead_ = true;
            std::string why;
            if (!ParseAdScript(s.getString("sim.ads.app_open.script"), script_, why))
                eng::log::errorf("AdSimulator", "sim.ads.app_open.script: {}; the script is ignored", why);
        }
        if (pos_ < script_.size()) return script_[pos_++];
        AdOutcome o;
        // With a rate of 0.25, a draw of 0.2 fills and a draw of 0.3 does not.
        o.fill = Simulation::SimRandom("app_open").value() < s.getDouble("sim.ads.app_open.fill_rate", 1);
        o.silent = s.getBool("sim.ads.app_open.silent", false);
        o.playFail = s.getBool("sim.ads.app_open.show_fail", false);
        return o;
    }

    std::unique_ptr<IAdPresenter> presenter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<int, bool> playFail_;
    std::vector<AdOutcome> script_;
    size_t pos_ = 0;
    bool scriptRead_ = false;
    int loads_ = 0, serial_ = 0;
};

}  // namespace

std::unique_ptr<IAppOpenService> MakeAppOpenSimulator() { return std::make_unique<AppOpenSimulator>(); }

}  // namespace VornNative::Ads
