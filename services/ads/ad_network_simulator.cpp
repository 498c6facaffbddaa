/*
 * Plays the part of an advert service, answering through the subscribed MediationEvents. Request
 * settles an outcome and, on a fill, stores in the kind's state how the later Show will go. Show
 * uses up that state and hands the advert to the presenter, whose closing callback leads to the
 * reward and closed events. Answers are posted to the main thread through emit, and a shared alive
 * flag stops those still queued when the simulator is destroyed.
 */
#include "services/ads/ad_network_simulator.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/base/text_excerpt.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"
#include "services/simulation/sim_random.h"

namespace VornNative::Ads {
namespace {

bool g_headless = true;
// The comma expression registers the reset during static initialisation and leaves the constant
// true.
const bool kReset = (eng::registerReset(&g_headless, [] { g_headless = true; }), true);

// For a rewarded advert and the knob "fill_rate" this gives "sim.ads.rewarded.fill_rate".
std::string key(AdKind kind, const char* knob) { return std::string("sim.ads.") + AdKindName(kind) + "." + knob; }

}  // namespace

// These names are part of the settings keys, so changing one changes which settings are read.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::AppOpen: return "app_open";
    }
    return "?";
}

void AdNetworkSimulator::SetHeadless(bool headless) { g_headless = headless; }
bool AdOverlayClosesItself() {
    return g_headless && eng::Settings::shared().getBool("sim.ads.headless_auto_close", true);
}

AdNetworkSimulator::AdNetworkSimulator() : presenter_(MakeDefaultAdPresenter()) {}
// Queued callbacks own a share of the flag, so they can still read it after this object is gone.
AdNetworkSimulator::~AdNetworkSimulator() { *alive_ = false; }

// Callers may capture this in fn, because fn runs only while the alive flag holds. A negative
// delay counts as zero.
void AdNetworkSimulator::emit(std::function<void()> fn, double delay) {
    eng::mainthread::post(
        [alive = alive_, fn = std::move(fn)] {
            if (*alive) fn();
        },
        std::max(0.0, delay));
}

void AdNetworkSimulator::Initialise(std::function<void(const std::string&)> initialised) {
    const double delay = eng::Settings::shared().getDouble("sim.ads.init_delay", 0);
    emit([initialised = std::move(initialised)] {
        if (initialised) initialised("simulated mediation ready");
    }, delay);
}

void AdNetworkSimulator::LoadPlugins(AdKind, const std::vector<std::string>&) {}

// The unit is ignored: readiness is kept per kind, so all units of one kind share a single slot.
bool AdNetworkSimulator::IsReady(AdKind kind, const std::string&) const { return state(kind).ready; }

int AdNetworkSimulator::Requests(AdKind kind) const { return state(kind).requests; }

AdOutcome AdNetworkSimulator::NextOutcome(AdKind kind) {
    KindState& k = state(kind);
    const eng::Settings& s = eng::Settings::shared();
    // The script is read once, at the kind's first request, while the other knobs are read again
    // for each unscripted request. A script that fails to parse comes back empty, so the settings
    // decide from the start.
    if (!k.scriptRead) {
        k.scriptRead = true;
        std::string why;
        if (!ParseAdScript(s.getString(key(kind, "script")), k.script, why))
            eng::log::errorf("AdSimulator", "{}: {}; the script is ignored", key(kind, "script"), why);
    }
    // With "fill;nofill" the first two requests take entries 0 and 1, and the third finds the
    // position equal to the size and falls through to the settings. Scripted requests draw no
    // random number.
    if (k.scriptPos < k.script.size()) return k.script[k.scriptPos++];
    AdOutcome o;
    const double fillRate = s.getDouble(key(kind, "fill_rate"), 1);
    // Always draw, so a changed fill rate never shifts later draws.
    o.fill = Simulation::SimRandom("ads").value() < fillRate;
    o.silent = s.getBool(key(kind, "silent"), false);
    o.playFail = s.getBool(key(kind, "show_fail"), false);
    o.reward = kind != AdKind::Rewarded || s.getBool(key(kind, "reward"), true);
    return o;
}

void AdNetworkSimulator::Request(AdKind kind, const std::string& unit) {
    KindState& k = state(kind);
    ++k.requests;
    const AdOutcome o = NextOutcome(kind);
    // The request has been counted, but nothing is posted, so the game hears neither a load nor a
    // failure.
    if (o.silent) return;
    const double latency = eng::Settings::shared().getDouble(key(kind, "load_latency"), 0);
    emit([this, kind, unit, o] {
        KindState& st = state(kind);
        // Without a subscriber the answer is dropped whole, and even a fill does not make the kind
        // ready.
        if (!events_) return;
        if (o.fill) {
            st.ready = true;
            st.readyPlayFail = o.playFail;
            st.readyReward = o.reward;
            if (kind == AdKind::Rewarded && events_->RewardedVideoLoaded) events_->RewardedVideoLoaded(unit);
            if (kind == AdKind::Interstitial && events_->InterstitialLoaded) events_->InterstitialLoaded(unit);
        } else {
            if (kind == AdKind::Rewarded && events_->RewardedVideoFailed) events_->RewardedVideoFailed(unit, "No fill");
            if (kind == AdKind::Interstitial && events_->InterstitialFailed) events_->InterstitialFailed(unit, "No fill");
        }
    }, latency);
}

void AdNetworkSimulator::Show(AdKind kind, const std::string& unit) {
    KindState& k = state(kind);
    // The failure is posted like other answers, so it is not raised from inside the caller's own
    // call to Show.
    if (!k.ready) {
        emit([this, kind, unit] {
            if (!events_) return;
            if (kind == AdKind::Rewarded && events_->RewardedVideoFailedToPlay)
                events_->RewardedVideoFailedToPlay(unit, "No ad ready");
            if (kind == AdKind::Interstitial && events_->InterstitialFailedToShow)
                events_->InterstitialFailedToShow(unit, "No ad ready");
        });
        return;
    }
    // Cleared before the playback check, so a failed show uses up the advert too and a new Request
    // is needed.
    k.ready = false;
    if (k.readyPlayFail) {
        emit([this, kind, unit] {
            if (!events_) return;
            if (kind == AdKind::Rewarded && events_->RewardedVideoFailedToPlay)
                events_->RewardedVideoFailedToPlay(unit, "Playback failed");
            if (kind == AdKind::Interstitial && events_->InterstitialFailedToShow)
                events_->InterstitialFailedToShow(unit, "Playback failed");
        });
        return;
    }
    // Copied now, because another request answered while this advert is on screen may overwrite
    // the stored value.
    const bool reward = k.readyReward;
    const eng::Settings& s = eng::Settings::shared();
    const double seconds = std::max(0.0, g_headless ? s.getDouble("sim.ads.headless_screen_time", 0)
                                                    : s.getDouble("sim.ads.window_screen_time", 5));
    emit([this, kind, unit, reward, seconds, alive = alive_] {
        if (!events_) return;
        if (kind == AdKind::Rewarded && events_->RewardedVideoShown) events_->RewardedVideoShown(unit);
        if (kind == AdKind::Interstitial && events_->InterstitialShown) events_->InterstitialShown(unit);
        presenter_->Present(kind, seconds, [this, kind, unit, reward, alive](bool watched) {
            // The presenter may call back after the simulator is gone, and emit is itself a
            // member, so the flag must be tested before calling it.
            if (!*alive) return;
            // The close reaches the game in the next frame, as the service's would.
            emit([this, kind, unit, reward, watched] {
                if (!events_) return;
                if (kind == AdKind::Rewarded) {
                    // The reward comes before the close and needs both a granting outcome and a
                    // full watch. An advert left early raises only the closed event.
                    if (reward && watched && events_->RewardedVideoReceivedReward)
                        events_->RewardedVideoReceivedReward(unit, "coins", 1);
                    if (events_->RewardedVideoClosed) events_->RewardedVideoClosed(unit);
                } else if (kind == AdKind::Interstitial && events_->InterstitialDismissed) {
                    events_->InterstitialDismissed(unit);
                }
            });
        });
    });
}

void AdNetworkSimulator::RequestBanner(const std::string& unit, int maxWidth, int maxHeight) {
    eng::log::infof("AdSimulator", "banner requested for '{}' ({}x{})", eng::excerpt(unit), maxWidth, maxHeight);
}
void AdNetworkSimulator::ShowBanner(const std::string&, bool) {}
void AdNetworkSimulator::DestroyBanner(const std::string&) {}

}  // namespace VornNative::Ads
