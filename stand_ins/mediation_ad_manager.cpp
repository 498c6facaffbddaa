/*
 * Answers the advertising calls without an advert: each one defined here is recorded by name, and
 * the two that take a callback run it before they return, so the caller continues within the same
 * call.
 */
#include "stand_ins/mediation_ad_manager.h"

#include "stand_ins/stub_calls.h"

namespace VornNative::Ads {

void MediationAdManager::Init() { StubCalls::Add("MediationAdManager.Init"); }
void MediationAdManager::LoadBannerAd() { StubCalls::Add("MediationAdManager.LoadBannerAd"); }
void MediationAdManager::LoadFullscreenAd() { StubCalls::Add("MediationAdManager.LoadFullscreenAd"); }
void MediationAdManager::LoadRewardVideoAd() { StubCalls::Add("MediationAdManager.LoadRewardVideoAd"); }
void MediationAdManager::ShowBannerAd() { StubCalls::Add("MediationAdManager.ShowBannerAd"); }
void MediationAdManager::HideBannerAd() { StubCalls::Add("MediationAdManager.HideBannerAd"); }
void MediationAdManager::DestroyBannerAd() { StubCalls::Add("MediationAdManager.DestroyBannerAd"); }

void MediationAdManager::ShowFullscreenAd(std::function<void()> callback) {
    StubCalls::Add("MediationAdManager.ShowFullscreenAd");
    // Invoking an empty std::function throws std::bad_function_call, hence the test.
    if (callback) callback();
}

void MediationAdManager::ShowRewardVideoAd(std::function<void(bool)> callback) {
    StubCalls::Add("MediationAdManager.ShowRewardVideoAd");
    // False agrees with IsRewardVideoReady, which also returns false.
    if (callback) callback(false);
}

}  // namespace VornNative::Ads
