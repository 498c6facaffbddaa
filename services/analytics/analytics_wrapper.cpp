/*
 * Hands out the GPAnalytics singleton as IAnalytics, so callers need not include it.
 */
#include "services/analytics/analytics_wrapper.h"

#include "services/analytics/gp_analytics.h"

namespace VornNative::Analytics {

IAnalytics& AnalyticsWrapper::Instance() { return GPAnalytics::Instance(); }

}  // namespace VornNative::Analytics
