// The static holder of the advertising interface.
#pragma once

#include "services/ads/iad_manager.h"

namespace VornNative::Ads {

class AdManagerWrapper {
public:
    // The process-wide MediationAdManager.
    static IADManager& Instance();
};

}  // namespace VornNative::Ads
