// Turns the mediation service's event stream into the manager's continuations
// and callbacks: one answer per request. Subscribes to all events when made.
// Events for another ad unit than the manager's are ignored.
#pragma once

#include <string>

#include "services/ads/mediation_network.h"

namespace VornNative::Ads {

class MediationAdManager;

class MediationAdListener {
public:
    explicit MediationAdListener(MediationAdManager* manager);

    MediationAdManager* manager;
    // The current rewarded video granted its reward; cleared after every close.
    static bool hasRewarded;

    MediationEvents events;

private:
    bool isInterstitial(const std::string& unit) const;
    bool isRewarded(const std::string& unit) const;
};

}  // namespace VornNative::Ads
