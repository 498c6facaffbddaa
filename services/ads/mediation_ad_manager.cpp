/*
 * Turns show requests into network calls and makes sure a waiting player is let go. A ready advert
 * is shown at once; otherwise a load is requested, the loading overlay opens, and a continuation
 * is stored for the listener or the wait timer to run, whichever comes first. That continuation
 * closes the overlay and either shows the advert or answers the caller with a failure. The close
 * callback stays stored until the listener reports the end of the show. Init must run first, since
 * it creates the listener that receives the events.
 */
#include "services/ads/mediation_ad_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "framework/singletons/ui_manager.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/ad_unit_ids.h"
#include "services/ads/ui_loading_blocker.h"
#include "services/remote_config/game_remote_config.h"

namespace VornNative::Ads {
namespace {

constexpr const char* kLog = "MediationAdManager";
constexpr long long kMaxIntervalSeconds = 86'400;

std::function<long long()> g_clock;

// Puts the static pacing state, the clock and the message hook back to their starting values, as
// these outlive any one manager instance.
const bool kReset = (eng::registerReset(&g_clock, [] {
                         g_clock = nullptr;
                         MediationAdManager::_fullscreenTimeStamp = 0;
                         MediationAdManager::_fullscreenTimeStamped = false;
                         MediationAdManager::ShowMessage = nullptr;
                     }),
                     true);

}  // namespace

long long MediationAdManager::_fullscreenTimeStamp = 0;
bool MediationAdManager::_fullscreenTimeStamped = false;

MediationAdManager::MediationAdManager() : network_(std::make_unique<AdNetworkSimulator>()) {
    const eng::Settings& s = eng::Settings::shared();
    InterstitialAdUnit = s.getString("ads.interstitial_unit");
    RewardedVideoAdUnit = s.getString("ads.rewarded_unit");
    BannerAdUnit = s.getString("ads.banner_unit", "--------------------------------");
}

// Members are destroyed in reverse order of declaration, so network_ goes before adListener and
// the event table outlives the network subscribed to it.
MediationAdManager::~MediationAdManager() = default;

// Before Init there is no listener to attach, and Init subscribes it later; after Init the new
// network must be given the existing table here or its events would go nowhere.
void MediationAdManager::SetNetwork(std::unique_ptr<IMediationNetwork> network) {
    network_ = std::move(network);
    if (adListener) network_->Subscribe(&adListener->events);
}

// Adds the local offset to UTC: at two hours ahead, tm_gmtoff is 7,200 and the result is 7,200,000
// ms larger. It can jump with the system clock or daylight saving, so pacing uses Now() instead.
long long MediationAdManager::GetTimeStamp() {
    // Local wall-clock time counted from 1970-01-01 00:00 local.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const long long utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return utcMs + static_cast<long long>(local.tm_gmtoff) * 1000;
}

// Rounds to the nearest millisecond: 12.3456 s becomes 12,346.
long long MediationAdManager::Now() {
    if (g_clock) return g_clock();
    return static_cast<long long>(std::llround(eng::Time::unscaledTime() * 1000.0));
}

void MediationAdManager::SetClock(std::function<long long()> monotonicMs) { g_clock = std::move(monotonicMs); }

// Has a side effect: the first check starts the cooldown and reports it as running, so an advert
// asked for at launch is skipped unless a reset has already stamped the clock.
bool MediationAdManager::IsFullScreenCD() {
    const long long now = Now();
    if (!_fullscreenTimeStamped) {
        _fullscreenTimeStamped = true;
        _fullscreenTimeStamp = now;
        return true;
    }
    // With an interval of 60, 59,999 ms after the stamp is still cooling down and 60,000 is not. A
    // negative value becomes 0, which means no wait; 200,000 becomes 86,400.
    const long long interval =
        std::clamp<long long>(RemoteConfig::GameRemoteConfig::interstitial_interval, 0, kMaxIntervalSeconds);
    return now - _fullscreenTimeStamp < interval * 1000;
}

void MediationAdManager::ResetFullScreenCD() {
    _fullscreenTimeStamped = true;
    _fullscreenTimeStamp = Now();
}

// Does nothing when there is no UI manager or no blocker window, so callers need not check for
// either.
void MediationAdManager::UpdateLoadingState(bool isLoading) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    UILoadingBlocker* blocker = ui ? ui->GetWindow<UILoadingBlocker>() : nullptr;
    if (!blocker) return;
    if (isLoading) blocker->Init();
    else blocker->Close();
}

// The listener is made once, so a repeated Init does not subscribe twice. Subscribing after
// Initialise loses nothing, as events arrive in a later frame.
void MediationAdManager::Init() {
    network_->Initialise([](const std::string& info) { MediationAdManager::Instance().InitSucceed(info); });
    if (!adListener) {
        adListener = std::make_unique<MediationAdListener>(this);
        network_->Subscribe(&adListener->events);
    }
}

// May be reached once per Init call; the flag keeps the plug-ins from being loaded again.
void MediationAdManager::InitSucceed(const std::string&) {
    if (hasInited) return;
    hasInited = true;
    network_->LoadPlugins(AdKind::Interstitial, {InterstitialAdUnit});
    network_->LoadPlugins(AdKind::Rewarded, {RewardedVideoAdUnit});
}

// The caller passes the warned flag of its own advert kind, so each bad setting is logged once
// while every call still returns false.
bool MediationAdManager::unitUsable(const std::string& unit, const char* settingKey, bool& warned) {
    if (IsMediationUnitId(unit)) return true;
    if (!warned) {
        warned = true;
        eng::log::errorf(kLog, "the setting '{}' is unset or not 32 lowercase hexadecimal characters; its adverts fail",
                         settingKey);
    }
    return false;
}

// Posted so that the caller can store its continuation before the failure arrives. The text is
// held as a bare pointer until then, so pass a string literal. The instance and listener are
// looked up again because either may be gone by that frame.
void MediationAdManager::failLater(AdKind kind, const std::string& unit, const char* why) {
    // Through the failure path, as the service answers a bad unit.
    eng::mainthread::post([kind, unit, why] {
        if (!HasInstance()) return;
        MediationAdManager& m = Instance();
        if (!m.adListener) return;
        if (kind == AdKind::Rewarded) m.adListener->events.RewardedVideoFailed(unit, why);
        else m.adListener->events.InterstitialFailed(unit, why);
    });
}

void MediationAdManager::LoadFullscreenAd() {
    if (!unitUsable(InterstitialAdUnit, "ads.interstitial_unit", warnedInterstitial_)) {
        failLater(AdKind::Interstitial, InterstitialAdUnit, "Invalid ad unit");
        return;
    }
    if (!network_->IsReady(AdKind::Interstitial, InterstitialAdUnit))
        network_->Request(AdKind::Interstitial, InterstitialAdUnit);
}

void MediationAdManager::LoadRewardVideoAd() {
    if (!unitUsable(RewardedVideoAdUnit, "ads.rewarded_unit", warnedRewarded_)) {
        failLater(AdKind::Rewarded, RewardedVideoAdUnit, "Invalid ad unit");
        return;
    }
    if (!network_->IsReady(AdKind::Rewarded, RewardedVideoAdUnit)) network_->Request(AdKind::Rewarded, RewardedVideoAdUnit);
}

bool MediationAdManager::IsRewardVideoReady() { return network_->IsReady(AdKind::Rewarded, RewardedVideoAdUnit); }

void MediationAdManager::LoadBannerAd() {
    network_->RequestBanner(BannerAdUnit, eng::Screen::width(), 280);
}
void MediationAdManager::ShowBannerAd() { network_->ShowBanner(BannerAdUnit, true); }
void MediationAdManager::HideBannerAd() { network_->ShowBanner(BannerAdUnit, false); }
void MediationAdManager::DestroyBannerAd() { network_->DestroyBanner(BannerAdUnit); }

// During the cooldown the callback runs inside this call, so the player is not held up.
void MediationAdManager::ShowFullscreenAd(std::function<void()> callback) {
    if (IsFullScreenCD()) {
        if (callback) callback();
        return;
    }
    onInterstitialAdClose = std::move(callback);
    if (network_->IsReady(AdKind::Interstitial, InterstitialAdUnit)) {
        // Drops the continuation of an earlier wait; otherwise a late load answer could call Show
        // a second time.
        onInterstitialLoaded = nullptr;
        network_->Show(AdKind::Interstitial, InterstitialAdUnit);
        return;
    }
    LoadFullscreenAd();
    UpdateLoadingState(true);
    startWaitTimer(AdKind::Interstitial);
    // Stored after the load was requested, which works because both the network's answers and
    // failLater come in a later frame. On success the close callback is left in place for the
    // listener; on failure it is run here.
    onInterstitialLoaded = [this](bool succeed) {
        UpdateLoadingState(false);
        if (succeed) {
            network_->Show(AdKind::Interstitial, InterstitialAdUnit);
        } else {
            auto cb = std::move(onInterstitialAdClose);
            onInterstitialAdClose = nullptr;
            if (cb) cb();
        }
    };
}

void MediationAdManager::showLoadFailedMessage() {
    if (ShowMessage) ShowMessage("ad_load_failed");
    else eng::log::warn(kLog, "ad_load_failed");
}

// Rewarded videos skip the cooldown check. The callback gets false when the load fails or times
// out, after the player has been told; otherwise it gets its answer from the listener when the
// video closes or fails to play.
void MediationAdManager::ShowRewardVideoAd(std::function<void(bool)> callback) {
    onRewardAdClose = std::move(callback);
    if (network_->IsReady(AdKind::Rewarded, RewardedVideoAdUnit)) {
        onRewardedVideoLoaded = nullptr;
        network_->Show(AdKind::Rewarded, RewardedVideoAdUnit);
        return;
    }
    UpdateLoadingState(true);
    startWaitTimer(AdKind::Rewarded);
    onRewardedVideoLoaded = [this](bool succeed) {
        UpdateLoadingState(false);
        if (succeed) {
            network_->Show(AdKind::Rewarded, RewardedVideoAdUnit);
            return;
        }
        showLoadFailedMessage();
        auto cb = std::move(onRewardAdClose);
        onRewardAdClose = nullptr;
        if (cb) cb(false);
    };
    LoadRewardVideoAd();
}

// Starting a wait makes the older timers of that kind stale. If one wait starts at 0 s and another
// at 20 s, the timer at 30 s sees serial 1 against 2 and does nothing; the one at 50 s counts.
void MediationAdManager::startWaitTimer(AdKind kind) {
    const int k = kind == AdKind::Rewarded ? 1 : 0;
    const int serial = ++waitSerial_[k];
    // Only the newest wait of a kind can time out; unscaled, as an advert
    // freezes game time.
    eng::mainthread::post(
        [kind, k, serial] {
            if (HasInstance() && Instance().waitSerial_[k] == serial) Instance().OnLoadingTimedOut(kind);
        },
        LoadTimeOut);
}

// The stored continuation shows whether anyone is still waiting: if the load has already answered,
// it is empty and the timer does nothing. Otherwise it is taken out first and run with false,
// which closes the overlay and answers the caller.
void MediationAdManager::OnLoadingTimedOut(AdKind kind) {
    if (kind == AdKind::Rewarded) {
        if (auto next = std::move(onRewardedVideoLoaded)) {
            onRewardedVideoLoaded = nullptr;
            eng::log::error(kLog, "[RewardedVideo] no answer within 30 s; the request failed");
            next(false);
        }
    } else if (auto next = std::move(onInterstitialLoaded)) {
        onInterstitialLoaded = nullptr;
        eng::log::error(kLog, "[Interstitial] no answer within 30 s; the request failed");
        next(false);
    }
}

}  // namespace VornNative::Ads
