// The advertising mediation service as the manager uses it: initialise, load
// plug-ins per unit, ask, request and show interstitials and rewarded videos,
// the banner, and the event stream the listener subscribes to. A simulator is
// the one implementation today. Every event arrives on the main thread in a
// later frame than the call that caused it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace VornNative::Ads {

enum class AdKind { Interstitial, Rewarded, AppOpen };

// The events, in the order the listener subscribes to them. Each carries the
// ad unit id; failures carry an error text. The last two are ours: the
// service's own stream has no event for an interstitial that failed to show.
struct MediationEvents {
    std::function<void(const std::string& unit)> RewardedVideoLoaded;
    std::function<void(const std::string& unit, const std::string& error)> RewardedVideoFailed;
    std::function<void(const std::string& unit)> RewardedVideoExpired;
    std::function<void(const std::string& unit)> RewardedVideoShown;
    std::function<void(const std::string& unit, const std::string& error)> RewardedVideoFailedToPlay;
    std::function<void(const std::string& unit, const std::string& label, float amount)> RewardedVideoReceivedReward;
    std::function<void(const std::string& unit)> RewardedVideoClosed;
    std::function<void(const std::string& unit)> InterstitialLoaded;
    std::function<void(const std::string& unit, const std::string& error)> InterstitialFailed;
    std::function<void(const std::string& unit)> InterstitialDismissed;
    std::function<void(const std::string& unit)> InterstitialExpired;
    std::function<void(const std::string& unit)> InterstitialShown;
    std::function<void(const std::string& unit)> InterstitialClicked;
    std::function<void(const std::string& unit, const std::string& error)> InterstitialFailedToShow;
};

class IMediationNetwork {
public:
    virtual ~IMediationNetwork() = default;
    // `initialised` runs once the service reports it is ready.
    virtual void Initialise(std::function<void(const std::string&)> initialised) = 0;
    virtual void Subscribe(MediationEvents* events) = 0;
    virtual void LoadPlugins(AdKind kind, const std::vector<std::string>& units) = 0;
    virtual bool IsReady(AdKind kind, const std::string& unit) const = 0;
    virtual void Request(AdKind kind, const std::string& unit) = 0;
    virtual void Show(AdKind kind, const std::string& unit) = 0;
    virtual void RequestBanner(const std::string& unit, int maxWidth, int maxHeight) = 0;
    virtual void ShowBanner(const std::string& unit, bool visible) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
};

}  // namespace VornNative::Ads
