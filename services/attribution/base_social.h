// The rating facade without a store to rate in: it only logs.
#pragma once

#include "framework/singletons/singleton_component.h"
#include "services/attribution/isocial.h"

namespace VornNative::Social {

class BaseSocial : public VornUtils::SingletonComponent<BaseSocial>, public ISocial {
public:
    void ShowRatingDialog() override;
};

class SocialWrapper {
public:
    // The process-wide BaseSocial.
    static ISocial& Instance();
};

}  // namespace VornNative::Social
