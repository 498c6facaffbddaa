// The advertising manager the wrapper hands out: drives the mediation service
// for interstitials, rewarded videos and the banner; paces interstitials by
// the remote cooldown `interstitial_interval`; pauses the music around every
// full-screen advert; shows the touch-blocking loading overlay while an advert
// is fetched on demand; and answers each request once.
//
// Pacing counts milliseconds on a monotonic clock (injectable; by default the
// game's unscaled time, so headless runs repeat), in 64 bits, with the
// interval clamped to 0 .. 86,400 s. Unit ids are settings ("ads.*_unit"); an
// unset or malformed one is logged once and its loads fail.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/singletons/singleton.h"
#include "services/ads/iad_manager.h"
#include "services/ads/mediation_ad_listener.h"
#include "services/ads/mediation_network.h"

namespace VornNative::Ads {

class MediationAdManager : public IADManager, public VornUtils::Singleton<MediationAdManager> {
public:
    MediationAdManager();
    ~MediationAdManager() override;

    std::string InterstitialAdUnit, RewardedVideoAdUnit, BannerAdUnit;

    std::function<void(bool)> onRewardAdClose;
    std::function<void(bool)> onRewardedVideoLoaded;
    std::function<void()> onInterstitialAdClose;
    std::function<void(bool)> onInterstitialLoaded;
    std::unique_ptr<MediationAdListener> adListener;
    bool hasInited = false;

    static long long _fullscreenTimeStamp;  // start of the cooldown, ms on the monotonic clock
    static bool _fullscreenTimeStamped;     // false until the first pacing check

    void Init() override;
    void InitSucceed(const std::string& info);
    void LoadBannerAd() override;
    void LoadFullscreenAd() override;
    void LoadRewardVideoAd() override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void DestroyBannerAd() override;
    void ShowFullscreenAd(std::function<void()> callback) override;
    void ShowRewardVideoAd(std::function<void(bool)> callback) override;
    void ShowRewardVideoAd() { ShowRewardVideoAd(nullptr); }
    bool IsRewardVideoReady() override;

    // Local wall-clock milliseconds since 1970 (the calendar form of a stamp).
    static long long GetTimeStamp();
    // Milliseconds on the pacing clock.
    static long long Now();
    static void SetClock(std::function<long long()> monotonicMs);
    static bool IsFullScreenCD();
    static void ResetFullScreenCD();
    // Finds or makes the loading overlay and opens or closes it.
    static void UpdateLoadingState(bool isLoading);
    // Seconds an on-demand load may take before its request fails.
    static constexpr double LoadTimeOut = 30;
    // The wait of that kind gave up: the waiting request fails, and a late
    // answer finds no continuation, so it shows and pays nothing.
    void OnLoadingTimedOut(AdKind kind);

    // Shows a short localised message; set by the game (the toast window).
    static inline std::function<void(const std::string& key)> ShowMessage;

    IMediationNetwork& Network() { return *network_; }
    void SetNetwork(std::unique_ptr<IMediationNetwork> network);

private:
    friend class MediationAdListener;
    bool unitUsable(const std::string& unit, const char* settingKey, bool& warned);
    void failLater(AdKind kind, const std::string& unit, const char* why);
    void showLoadFailedMessage();
    std::unique_ptr<IMediationNetwork> network_;
    bool warnedInterstitial_ = false, warnedRewarded_ = false;
    void startWaitTimer(AdKind kind);
    int waitSerial_[2] = {0, 0};
};

}  // namespace VornNative::Ads
