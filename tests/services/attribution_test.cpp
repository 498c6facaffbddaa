/*
 * Checks when attribution tracking starts and what it may write to the log. A stored preference
 * flag links the tests: starting tracking writes it, and the service boot reads it to decide
 * whether to start tracking again for that player. Neither the developer key nor the conversion
 * data may appear in a log line.
 */
#include "engine/platform/prefs.h"
#include "services/analytics/ga_manager.h"
#include "services/attribution/attribution_tracker.h"
#include "services/attribution/base_social.h"
#include "services/attribution/earn_money_manager.h"
#include "services/attribution/earn_money_wrapper.h"
#include "services/service_boot.h"
#include "services/services_fixture.h"

namespace {

using VornNative::EarnMoney::AttributionTracker;
using VornNative::EarnMoney::EarnMoneyManager;
using VornNative::EarnMoney::EarnMoneyWrapper;

class Attribution : public servicestest::ServicesTest {};

TEST_F(Attribution, BootStartsTrackingOnlyForATrackedPlayer) {
    struct Case {
        const char* name;
        bool tracked;
    };
    for (Case c : {Case{"new player", false}, Case{"tracked player", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Written after SetUp() has prepared the row's fresh state and before StartServices(),
        // which acts on the flag.
        if (c.tracked) eng::Prefs::shared().setInt("OvrantisHasTracking", 1);
        VornNative::StartServices();
        EXPECT_EQ(AttributionTracker::Instance().Service().StartCount(), c.tracked ? 1 : 0);
        EXPECT_EQ(EarnMoneyManager::Instance().hasTracking, c.tracked);
        EXPECT_TRUE(VornNative::Analytics::GAManager::IsStarted());
        // Conversion data arrives later; its content is never logged.
        stepSeconds(1.5);
        EXPECT_EQ(AttributionTracker::Instance().ConversionCallbacks(), c.tracked ? 1 : 0);
        // Scanned only after the conversion callback has had time to arrive, so lines written at
        // that moment are covered as well as those from the boot.
        for (const auto& e : eng::log::captured()) {
            EXPECT_EQ(e.message.find("Organic"), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find("TestDevKey"), std::string::npos) << e.message;
        }
    }
}

TEST_F(Attribution, StartingTwiceStartsOnceAndStoresTheFlag) {
    EarnMoneyWrapper::Instance().InitTracking();
    EarnMoneyWrapper::Instance().StartTracking();
    // The repeat must leave the start count at 1. The stored flag is the one that makes the next
    // boot start tracking by itself.
    EarnMoneyWrapper::Instance().StartTracking();
    EXPECT_EQ(AttributionTracker::Instance().Service().StartCount(), 1);
    EXPECT_EQ(eng::Prefs::shared().getInt("OvrantisHasTracking"), 1);
}

TEST_F(Attribution, AMalformedDeveloperKeyIsLoggedWithoutItsText) {
    set("attribution.dev_key", "secret-key");
    // The value is too short and contains a hyphen, so it breaks the rule on both counts. The
    // error may state the rule but not quote the value, because keys do not belong in logs.
    EarnMoneyWrapper::Instance().InitTracking();
    EXPECT_TRUE(logged("developer key setting is not 22 letters and digits", eng::log::Level::Error));
    for (const auto& e : eng::log::captured()) EXPECT_EQ(e.message.find("secret-key"), std::string::npos);
}

TEST_F(Attribution, TheRatingFacadeOnlyLogs) {
    VornNative::Social::SocialWrapper::Instance().ShowRatingDialog();
    EXPECT_TRUE(logged("打开评星界面"));
}

}  // namespace
