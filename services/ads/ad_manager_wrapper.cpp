/*
 * Gives callers the shared MediationAdManager through the interface alone.
 */
#include "services/ads/ad_manager_wrapper.h"

#include "services/ads/mediation_ad_manager.h"

namespace VornNative::Ads {

IADManager& AdManagerWrapper::Instance() { return MediationAdManager::Instance(); }

}  // namespace VornNative::Ads
