// The loading screen on the real runtime: the services it starts, its bar,
// the switch to "Main" against slow loads and silent services, the app-open
// advert at the bar's end, and the two document buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/ui/conversions.h"
#include "engine/ui/rect_node.h"
#include "services/analytics/ga_manager.h"
#include "ui/general/boot/boot_fixture.h"

namespace boottest {
namespace {

// These tests boot the loading scene through BootTest, advance it in fixed frames and then read
// the live LoadingUI, the current scene, the captured log or the counted advert service. loading()
// is looked up afresh at each use because the object is gone once Main has been switched in. Tests
// that loop over cases call TearDown and SetUp themselves, so each case boots from clean state.
// Frame numbers count from boot(), so extra steps before a check would shift the expected values.
class Boot : public BootTest {
protected:
    // With launching switched off, lastOpenedUrl() still reports the requested address, which is
    // what the document button test compares.
    void SetUp() override {
        BootTest::SetUp();
        eng::platform::setUrlLaunchEnabled(false);
    }
    // Pointer down on the object, up a frame later, one more frame to act.
    static void tap(const eng::Component* c) {
        const auto* rect = c->gameObject()->getComponent<eng::ui::RectNode>();
        // A failed ASSERT here leaves only tap(), not the calling test, so the caller carries on
        // without any pointer input having been sent.
        ASSERT_NE(rect, nullptr);
        const eng::Vec2 p = eng::ui::localToScreen(*rect, rect->rect().center());
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
    }
};

TEST_F(Boot, TheServicesStartInTheirOrderAndTheLoadOfMainWaitsBehindThem) {
    boot();
    step();
    const std::vector<std::string> order{"starting: advertising",    "starting: second analytics",
                                         "starting: attribution",    "starting: app-open advert",
                                         "starting: remote configuration", "starting: analytics"};
    std::vector<std::string> seen;
    // The log also holds other messages; rfind with position 0 matches only those that begin with
    // the prefix, and their sequence must equal the list exactly.
    for (const auto& e : eng::log::captured())
        if (e.message.rfind("starting: ", 0) == 0) seen.push_back(e.message);
    EXPECT_EQ(seen, order);
    EXPECT_TRUE(VornNative::Analytics::GAManager::IsStarted());
    ASSERT_NE(loading(), nullptr);
    ASSERT_TRUE(loading()->operation);
    EXPECT_EQ(loading()->operation->name, "Main");
    EXPECT_FALSE(loading()->operation->allowSceneActivation) << "held until the bar is full";
    EXPECT_FALSE(inMain());
}

TEST_F(Boot, TheBarGrowsHalfAUnitA60HzFrameAndFillsOnFrame200) {
    boot();
    struct Mark {
        int frame;
        float progress;
    };
    int at = 0;
    // At 0.5 units a frame, frame 60 gives 30 and frame 199 gives 99.5. The marks must ascend,
    // since each pass steps only the difference from the last one: 58 frames to get from 2 to 60.
    for (Mark m : {Mark{1, 0.5f}, Mark{2, 1.0f}, Mark{60, 30.0f}, Mark{120, 60.0f}, Mark{199, 99.5f}}) {
        SCOPED_TRACE(m.frame);
        step(m.frame - at);
        at = m.frame;
        ASSERT_NE(loading(), nullptr);
        EXPECT_NEAR(loading()->curProgressValue, m.progress, 1e-3f);
        EXPECT_FLOAT_EQ(loading()->uiBar->fillAmount(), loading()->curProgressValue / 100);
        EXPECT_FALSE(loading()->loadCompleted);
        EXPECT_FALSE(inMain());
    }
    step();
    EXPECT_TRUE(inMain()) << "full on frame 200, and Main (loaded long before) is switched in on it";
    EXPECT_EQ(loading(), nullptr);
}

TEST_F(Boot, AHalfSecondFrameAddsFifteenUnits) {
    boot();
    step(1, 0.5);
    ASSERT_NE(loading(), nullptr);
    // The comparison is exact on purpose: 30.000002 × 0.5 is 15.000001, which a float can still
    // tell apart from 15.
    EXPECT_EQ(loading()->curProgressValue, 15.000001f) << "30.000002 a second, not 30";
    EXPECT_FLOAT_EQ(loading()->uiBar->fillAmount(), 0.15000001f);
}

TEST_F(Boot, TheSwitchWaitsForTheFullBarAndForASlowerLoad) {
    struct Case {
        double loadSeconds;
        int switchFrame;
    };
    // A 1 s load is ready at frame 60, so the bar decides and the switch comes on frame 200. A 5 s
    // load needs 300 frames, so there the load decides.
    for (Case c : {Case{1.0, 200}, Case{5.0, 300}}) {
        SCOPED_TRACE(c.loadSeconds);
        // The test framework has already run SetUp once, so tearing down first keeps the pairs
        // balanced; its own final TearDown closes the last case.
        TearDown();
        SetUp();
        // A device on which Main's load takes this long.
        const double until = c.loadSeconds;
        // Added after SetUp and before boot(), so it is in place when the load of Main begins. It
        // compares against absolute game time, which relies on the clock starting from zero in
        // each case; the 1e-6 absorbs rounding from summing sixtieths.
        eng::scenes::addPreparation("Main", [until] { return eng::Time::time() + 1e-6 >= until; });
        boot();
        for (int frame = 1; frame < c.switchFrame; ++frame) {
            step();
            ASSERT_FALSE(inMain()) << "frame " << frame;
            // Reached only in the 5 s case, on frames 200 to 299; the 1 s case leaves the loop
            // after frame 199.
            if (frame >= 200) {
                ASSERT_TRUE(loading()->loadCompleted);
                ASSERT_FLOAT_EQ(loading()->uiBar->fillAmount(), 1.0f) << "a full bar while the load goes on";
            }
        }
        step();
        EXPECT_TRUE(inMain()) << "switched on frame " << c.switchFrame;
    }
}

TEST_F(Boot, ARemoteFetchThatNeverAnswersDoesNotDelayTheSwitch) {
    set("sim.remote.fetch_delay", "100000");
    boot();
    // The limit lies well above 200, so a moderately late switch would show its real frame number
    // instead of -1.
    EXPECT_EQ(framesToMain(400), 200);
    EXPECT_FALSE(logged("Fetch")) << "the fetch is still out";
}

TEST_F(Boot, TheAppOpenAdvertIsOfferedOnceMoreWhenTheBarIsFull) {
    struct Case {
        const char* name;
        bool advertStaysUp;
        int showsAtCompletion;
    };
    for (Case c : {Case{"the launch advert has closed", false, 1}, Case{"the launch advert is still up", true, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        boot(c.advertStaysUp);
        int showsBefore = 0, loadsBefore = 0;
        // The counts are taken before each step, so after the loop they date from just before the
        // frame that filled the bar, and the difference isolates that frame's shows. The 10 s
        // limit uses unscaled time because an advert overlay can stop game time.
        while (loading() && !loading()->loadCompleted && eng::Time::unscaledTime() < 10) {
            showsBefore = appOpen->shows;
            loadsBefore = appOpen->Loads();
            step();
        }
        EXPECT_TRUE(inMain());
        EXPECT_GE(showsBefore, 1) << "the launch advert showed during the bar";
        EXPECT_EQ(appOpen->shows - showsBefore, c.showsAtCompletion);
        if (c.advertStaysUp) {
            EXPECT_EQ(appOpen->Loads(), loadsBefore) << "no load while one is up";
        }
        const int showsAfter = appOpen->shows;
        stepSeconds(2);
        EXPECT_EQ(appOpen->shows, showsAfter) << "nothing more after the switch";
    }
}

TEST_F(Boot, TheDocumentButtonsOpenTheirSettingsAddressAndAnUnsetOneOpensNothing) {
    struct Case {
        const char* button;
        const char* key;
        const char* url;  // empty: unset
    };
    for (Case c : {Case{"privacyBtn", "docs.privacy_url", "https://docs.example/privacy"},
                   Case{"termsBtn", "docs.terms_url", "https://docs.example/terms"},
                   Case{"privacyBtn", "docs.privacy_url", ""}}) {
        SCOPED_TRACE(std::string(c.button) + " " + c.url);
        TearDown();
        SetUp();
        set(c.key, c.url);
        boot();
        step();
        // An earlier case may have left an address here, so the unset case checks that it is
        // unchanged, not that it is empty.
        const std::string before = eng::platform::lastOpenedUrl();
        // Cleared so that a warning found later can only come from this tap.
        eng::log::clearCaptured();
        LoadingUI* l = loading();
        ASSERT_NE(l, nullptr);
        tap(std::string(c.button) == "privacyBtn" ? static_cast<eng::Component*>(l->privacyBtn.get())
                                                  : static_cast<eng::Component*>(l->termsBtn.get()));
        if (*c.url) {
            EXPECT_EQ(eng::platform::lastOpenedUrl(), c.url);
        } else {
            EXPECT_EQ(eng::platform::lastOpenedUrl(), before) << "nothing opened";
            EXPECT_TRUE(logged(std::string(c.key) + " is not set", eng::log::Level::Warning));
        }
    }
}

}  // namespace
}  // namespace boottest
