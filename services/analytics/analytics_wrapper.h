// The static holder of the analytics facade.
#pragma once

#include "services/analytics/ianalytics.h"

namespace VornNative::Analytics {

class AnalyticsWrapper {
public:
    // The process-wide GPAnalytics.
    static IAnalytics& Instance();
};

}  // namespace VornNative::Analytics
