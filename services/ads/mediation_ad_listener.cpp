/*
 * Fills a table of handlers that carry network events back to the manager's stored functions. Load
 * results go to the onLoaded continuations, which decide whether to show; the end of a show goes
 * to the close callbacks, after which the next advert is requested. The music is paused when an
 * advert appears and resumed when it closes or fails to show. A reward is only noted when it
 * arrives and is reported at close.
 */
#include "services/ads/mediation_ad_listener.h"

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/base/text_excerpt.h"
#include "framework/audio/audio_manager.h"
#include "services/ads/mediation_ad_manager.h"

namespace VornNative::Ads {
namespace {

constexpr const char* kLog = "MediationAdListener";
// Shared by both kinds of advert. It lets the failed-to-show handlers resume the music only if a
// shown event had paused it.
bool g_musicPaused = false;
// The comma expression registers the reset during static initialisation and then yields true; the
// constant exists only for that side effect.
const bool kReset = (eng::registerReset(&g_musicPaused, [] {
                         g_musicPaused = false;
                         MediationAdListener::hasRewarded = false;
                     }),
                     true);

void pauseMusic() {
    VornUtils::Audio::AudioManager::Instance().PauseBGM();
    g_musicPaused = true;
}

void resumeMusic() {
    VornUtils::Audio::AudioManager::Instance().RemuseBGM();
    g_musicPaused = false;
}

}  // namespace

bool MediationAdListener::hasRewarded = false;

bool MediationAdListener::isInterstitial(const std::string& unit) const { return unit == manager->InterstitialAdUnit; }
bool MediationAdListener::isRewarded(const std::string& unit) const { return unit == manager->RewardedVideoAdUnit; }

// Only fills the table; the manager subscribes it. The handlers capture this, so the listener must
// stay at one address while the network can call them, and a copy's handlers would still point at
// the first object.
MediationAdListener::MediationAdListener(MediationAdManager* owner) : manager(owner) {
    MediationAdManager* m = manager;
    events.RewardedVideoLoaded = [this, m](const std::string& id) {
        if (!isRewarded(id)) return;
        // The continuation is taken out and the field cleared before the call, so it runs once and
        // may store a new one without losing it. An empty field means the load was a preload, and
        // nothing is shown.
        auto next = std::move(m->onRewardedVideoLoaded);
        m->onRewardedVideoLoaded = nullptr;
        if (next) next(true);
    };
    events.RewardedVideoFailed = [this, m](const std::string& id, const std::string& error) {
        if (!isRewarded(id)) return;
        eng::log::error(kLog, "[RewardedVideo] Failed:" + eng::excerpt(id) + ">" + error);
        auto next = std::move(m->onRewardedVideoLoaded);
        m->onRewardedVideoLoaded = nullptr;
        if (next) next(false);
    };
    events.RewardedVideoExpired = [](const std::string&) {};
    events.RewardedVideoShown = [this](const std::string& id) {
        if (!isRewarded(id)) return;
        eng::log::info(kLog, "[RewardedVideo] 暂停音乐:" + eng::excerpt(id));
        pauseMusic();
    };
    events.RewardedVideoFailedToPlay = [this, m](const std::string& id, const std::string& error) {
        if (!isRewarded(id)) return;
        eng::log::error(kLog, "[RewardedVideo] Failed Play:" + eng::excerpt(id) + ">" + error);
        // The caller is answered once, with no reward, and the music comes back.
        if (g_musicPaused) resumeMusic();
        hasRewarded = false;
        auto cb = std::move(m->onRewardAdClose);
        m->onRewardAdClose = nullptr;
        if (cb) cb(false);
    };
    // Pays nothing yet: the player is still in the advert, so the flag waits for the closed event.
    // Label and amount are ignored.
    events.RewardedVideoReceivedReward = [this](const std::string& id, const std::string&, float) {
        if (!isRewarded(id)) return;
        eng::log::info(kLog, "[RewardedVideo] Rewarded:" + eng::excerpt(id));
        hasRewarded = true;
    };
    events.RewardedVideoClosed = [this, m](const std::string& id) {
        if (!isRewarded(id)) return;
        eng::log::info(kLog, "[RewardedVideo] 恢复音乐:" + eng::excerpt(id));
        resumeMusic();
        eng::log::info(kLog,
                       "[RewardedVideo] Closed:" + eng::excerpt(id) + " HasRewarded:" + (hasRewarded ? "True" : "False"));
        // Copied before the callback runs, so the answer is fixed whatever the callback starts.
        // The flag is cleared afterwards so that the next video begins unrewarded.
        const bool rewarded = hasRewarded;
        auto cb = std::move(m->onRewardAdClose);
        m->onRewardAdClose = nullptr;
        if (cb) cb(rewarded);
        hasRewarded = false;
        // A rewarded video also restarts the interstitial cooldown, so an interstitial does not
        // follow straight after it.
        MediationAdManager::ResetFullScreenCD();
        MediationAdManager::Instance().LoadRewardVideoAd();
    };
    events.InterstitialLoaded = [this, m](const std::string& id) {
        if (!isInterstitial(id)) return;
        eng::log::info(kLog, "[Interstitial] Loaded:" + eng::excerpt(id));
        auto next = std::move(m->onInterstitialLoaded);
        m->onInterstitialLoaded = nullptr;
        if (next) next(true);
    };
    events.InterstitialFailed = [this, m](const std::string& id, const std::string& error) {
        if (!isInterstitial(id)) return;
        eng::log::error(kLog, "[Interstitial] Failed:" + eng::excerpt(id) + ">" + error);
        auto next = std::move(m->onInterstitialLoaded);
        m->onInterstitialLoaded = nullptr;
        if (next) next(false);
    };
    events.InterstitialDismissed = [this, m](const std::string& id) {
        if (!isInterstitial(id)) return;
        eng::log::info(kLog, "[Interstitial] Remuse BGM:" + eng::excerpt(id));
        resumeMusic();
        // The cooldown counts from the dismissal, not from the moment the advert appeared, so
        // viewing time does not shorten it.
        MediationAdManager::ResetFullScreenCD();
        eng::log::info(kLog, "[Interstitial] Dismissed:" + eng::excerpt(id));
        auto cb = std::move(m->onInterstitialAdClose);
        m->onInterstitialAdClose = nullptr;
        if (cb) cb();
        MediationAdManager::Instance().LoadFullscreenAd();
    };
    events.InterstitialExpired = [](const std::string&) {};
    events.InterstitialShown = [this](const std::string& id) {
        if (!isInterstitial(id)) return;
        eng::log::info(kLog, "[Interstitial] Pause BGM:" + eng::excerpt(id));
        pauseMusic();
    };
    events.InterstitialClicked = [](const std::string&) {};
    // The player goes on as after a normal close, but the cooldown is not restarted because no
    // advert was completed.
    events.InterstitialFailedToShow = [this, m](const std::string& id, const std::string& error) {
        if (!isInterstitial(id)) return;
        eng::log::error(kLog, "[Interstitial] Failed Show:" + eng::excerpt(id) + ">" + error);
        if (g_musicPaused) resumeMusic();
        auto cb = std::move(m->onInterstitialAdClose);
        m->onInterstitialAdClose = nullptr;
        if (cb) cb();
        MediationAdManager::Instance().LoadFullscreenAd();
    };
}

}  // namespace VornNative::Ads
