/*
 * Drives the app-open advert by pausing and resuming the app and checks whether a resume shows the
 * advert held, replaces it or just loads one. An advert's age is measured on the fixture's UTC
 * clock, which moves only when a test adds to it, while loading, showing and closing take stepped
 * frames.
 */
#include <chrono>

#include "engine/scene/runtime.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/services_fixture.h"

namespace {

using namespace std::chrono_literals;
using VornNative::Ads::AppOpenAdManager;

class AppOpen : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AppOpenAdManager::SetUtcClock([this] { return utc; });
    }
    static AppOpenAdManager& manager() { return AppOpenAdManager::Instance(); }
    // Returns void because ASSERT_TRUE needs that. On failure it leaves this helper, not the test
    // that called it.
    void loaded() {
        manager().LoadOpenAd(nullptr);
        step();
        ASSERT_TRUE(manager().ad);
    }
    static void resume() {
        eng::runtime().setAppPaused(true);
        eng::runtime().setAppPaused(false);
    }
    std::chrono::system_clock::time_point utc = std::chrono::system_clock::time_point{} + 1000h;
};

TEST_F(AppOpen, AResumeShowsAnAdvertYoungerThanFourHours) {
    loaded();
    // One minute short of the four-hour limit; the next test goes one minute beyond it.
    utc += 3h + 59min;
    const int loadsBefore = manager().Service().Loads();
    resume();
    step();
    EXPECT_TRUE(manager().isShowingAd);
    EXPECT_TRUE(logged("从暂停中恢复，播放插屏"));
    // A second resume while it shows does nothing.
    resume();
    step();
    EXPECT_EQ(manager().Service().Loads(), loadsBefore);
    // Dismissed (headless it closes itself): the next one loads at once.
    step(3);
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_TRUE(logged("Closed app open ad"));
    EXPECT_EQ(manager().Service().Loads(), loadsBefore + 1);
}

TEST_F(AppOpen, AnAdvertPastFourHoursIsReplacedNotShown) {
    loaded();
    // Kept for comparison, since a load count alone would not show that the held advert was
    // exchanged.
    const auto first = manager().ad;
    utc += 4h + 1min;
    EXPECT_FALSE(manager().IsAdAvailable());
    const int loadsBefore = manager().Service().Loads();
    resume();
    step(2);
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_EQ(manager().Service().Loads(), loadsBefore + 1);
    ASSERT_TRUE(manager().ad);
    EXPECT_NE(manager().ad, first);
    // The new advert's age counts from the clock already moved forward, so it is available at
    // once.
    EXPECT_TRUE(manager().IsAdAvailable());
}

TEST_F(AppOpen, NoAdvertHeldLogsAndLoads) {
    set("sim.ads.app_open.script", "nofill");
    manager().LoadOpenAd(nullptr);
    step();
    EXPECT_FALSE(manager().ad);
    EXPECT_TRUE(logged("Failed to load the ad. (reason: No fill)"));
    resume();
    EXPECT_TRUE(logged("不包含Ad,没有Load 成功", eng::log::Level::Error));
    // The script covers a single request, so the load started by the resume is filled. The error
    // was already logged inside the resume, before this frame.
    step();
    EXPECT_TRUE(manager().ad);
}

}  // namespace
