/*
 * Runs the hammer from its HUD button through raise, strike and retreat, with isInShow true for
 * the whole run and a second press ignored meanwhile. It also covers what both prop buttons do
 * without stock: a press plays a scripted rewarded video, and the reward is used at once or, if
 * the prop is not allowed by then, put in stock. Time is simulated, so poses and flags are read at
 * set moments after a press, and the order of presses and steps decides the outcome.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "props_fixture.h"
#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"
#include "ui/rewards/prop_buttons.h"

namespace {

using propstest::PropsTest;

class Hammer : public PropsTest {
protected:
    static void pressHammer() { press(hudButton("HummerBtn")->getComponent<eng::ui::PushButton>()); }
    // Only presses: when this returns, the bomb may still be on its way or a video may be playing.
    static void pressBomb() { press(hudButton("BoomBtn")->getComponent<eng::ui::PushButton>()); }
    static PropManager& props() { return *PropManager::Instance; }
};

TEST_F(Hammer, ItsRunShowsRaisesStrikesAndRetreatsWhileIsInShowHolds) {
    buildEmpty();
    record().HummerNub = 2;
    pressHammer();
    EXPECT_TRUE(props().isInShow);
    EXPECT_EQ(record().HummerNub, 1);
    EXPECT_EQ(stored().HummerNub, 1);
    EXPECT_EQ(hud()->HummerNub_Txt->text(), "1");
    const double start = eng::Time::time() - 2 * cmtest::kFrame;  // the press landed a frame before the lift
    struct Moment {
        double at;
        const char* pose;
        bool raised, shown;
    };
    // The hammer counts as raised at 1.85, just before the strike, and no longer at 2.0. By 3.2 it
    // is hidden while isInShow still holds, so being out of sight does not mean the run is over.
    for (Moment m : {Moment{0.3, "", false, false}, Moment{0.7, "show", false, true}, Moment{1.85, "rote", true, true},
                     Moment{2.0, "under", false, true}, Moment{2.4, "back", false, true},
                     Moment{3.2, "back", false, false}}) {
        // Steps to a moment counted from the start, not by a fixed amount, so rounding to whole
        // frames does not add up from row to row.
        stepSeconds(start + m.at - eng::Time::time());
        EXPECT_EQ(props().HummerAni->Current(), m.pose) << m.at;
        EXPECT_EQ(props().HasHumer, m.raised) << m.at;
        EXPECT_EQ(props().Hummer->activeSelf(), m.shown) << m.at;
        EXPECT_TRUE(props().isInShow) << m.at;
        if (m.at == 2.0) {
            ASSERT_EQ(blasts().size(), 1u) << "the strike";
            // The strike reuses the ordinary blast with the hammer's own range and decay put in
            // place of the defaults.
            EXPECT_EQ(blasts().front()->damageRange, PropManager::kHammerRange);
            EXPECT_EQ(blasts().front()->damageDecay, PropManager::kHammerDecay);
            EXPECT_FALSE(blasts().front()->isBoomPartic);
        }
        if (m.at == 0.7) {
            // One hammer is still in stock, so it is the run that blocks this press and not an
            // empty stock.
            pressHammer();  // during the run: nothing
            EXPECT_EQ(record().HummerNub, 1);
        }
    }
    stepSeconds(start + 3.5 - eng::Time::time());
    EXPECT_FALSE(props().isInShow);
    EXPECT_FALSE(props().holoPartic->activeSelf());
}

// Tuned so the pull knocks a pile lying outside the zone inward, to settle inside it.
TEST_F(Hammer, ItsPullBringsCubesOutsideTheZoneBackIn) {
    buildEmpty();
    std::vector<BlockCtrl*> outside;
    for (int i = 0; i < 6; ++i) {
        // 1.05 radians is about a sixth of a turn, so the six cubes stand evenly on a ring of
        // radius 6.6.
        const float a = static_cast<float>(i) * 1.05f;
        BlockCtrl* c = place(i % 4, {6.6f * std::cos(a), 0.0f, 6.6f * std::sin(a)});
        c->isFistCollision = true;
        // Out of the field's reach, as cubes stuck outside are: only the hammer moves them.
        c->gameObject()->getComponent<Magnet>()->CanBeabsorb = false;
        outside.push_back(c);
    }
    stepSeconds(1.0);
    for (BlockCtrl* c : outside) ASSERT_GT(c->transform()->position().magnitude(), 6.0f) << "the field moved it";
    record().HummerNub = 1;
    pressHammer();
    // Knocked inward, not flung: after the strike no cube rises high or leaves by the far side.
    stepSeconds(1.95);
    float highest = 0, farthest = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        step();
        for (BlockCtrl* c : outside) {
            eng::Vec3 p = c->transform()->position();
            // Height is read before y is zeroed; the distance after it is measured along the floor
            // only.
            highest = std::max(highest, p.y);
            p.y = 0;
            // The first 61 frames are left out because the cubes start 6.6 from the centre and
            // need time to come in. Height is watched from the first frame.
            if (frame > 60) farthest = std::max(farthest, p.magnitude());
        }
    }
    EXPECT_LT(highest, 1.0f);
    EXPECT_LT(farthest, BlockManager::kZoneRadius);
    for (BlockCtrl* c : outside) {
        eng::Vec3 p = c->transform()->position();
        p.y = 0;
        EXPECT_LT(p.magnitude(), BlockManager::kZoneRadius) << c->gameObject()->name();
        EXPECT_LT(c->transform()->position().y, 1.5f) << "not flung up";
    }
    EXPECT_FALSE(BlockManager::Instance->BlockOutSide);
}

// Without stock each button offers a video: a rewarded one gives the prop, any other nothing.
TEST_F(Hammer, WithoutStockAVideoBuysThePropAndAFailedOneDoesNothing) {
    struct Case {
        const char* button;
        const char* script;  // the preload at start-up fails; the press asks anew
        bool gets;
    };
    bool first = true;
    // Semicolons part the answers to successive requests: the first goes to the preload, the
    // second to the press. In the last row neither request gets a video.
    for (Case c : {Case{"HummerBtn", "nofill;fill,reward", true}, Case{"HummerBtn", "nofill;fill,noreward", false},
                   Case{"BoomBtn", "nofill;fill,reward", true}, Case{"BoomBtn", "nofill;nofill", false}}) {
        SCOPED_TRACE(std::string(c.button) + " " + c.script);
        // The framework has already set up the first row. Later rows renew the scene by hand, and
        // the framework's own TearDown ends the last one.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // Set before the scene is built, since the preload at start-up uses up the script's first
        // answer.
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=") + c.script);
        buildEmpty();
        VornNative::Analytics::AnalyticsWrapper::Instance().Init();
        step(2);
        // Both stocks must be empty, or the press would spend a prop instead of asking for a
        // video.
        record().HummerNub = 0;
        record().BoomNub = 0;
        DataManager::Instance().lastAdsTime = "";
        const bool hammer = std::string(c.button) == "HummerBtn";
        press(hudButton(c.button)->getComponent<eng::ui::PushButton>());
        stepSeconds(1.0);
        EXPECT_EQ(hammer ? props().isInShow : static_cast<bool>(BlockManager::Instance->BandProp), c.gets);
        EXPECT_EQ(record().HummerNub + record().BoomNub, 0) << "the video's prop is used, not stocked";
        EXPECT_EQ(DataManager::Instance().lastAdsTime.empty(), !c.gets);
        // "show" is expected even when no video is found, so it marks the request; "succes"
        // follows only with a reward.
        const std::vector<std::string> want = c.gets ? std::vector<std::string>{"show", "succes"}
                                                     : std::vector<std::string>{"show"};
        EXPECT_EQ(adsPos(hammer ? "Hummer" : "Boom"), want);
    }
}

// A video that ends when its prop is no longer allowed banks the prop.
TEST_F(Hammer, AVideoEndingWhenItsPropIsNotAllowedPutsItInStock) {
    buildEmpty();
    eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=1");
    record().HummerNub = 0;
    record().BoomNub = 0;
    pressHammer();
    // Called directly, this takes nothing from stock, so the 1 found later comes from the video
    // alone.
    props().ShowHummer();  // a hammer started while the video plays
    stepSeconds(2.0);
    EXPECT_EQ(record().HummerNub, 1);
    EXPECT_EQ(stored().HummerNub, 1);
    EXPECT_EQ(hud()->HummerNub_Txt->text(), "1");
    // Together with the 2 s before, this outlasts the hammer's run of about 3.5 s, so the bomb's
    // half starts with no hammer in play.
    stepSeconds(2.0);

    pressBomb();
    BlockManager::Instance->GetBoom();  // a bomb put in while the video plays
    stepSeconds(2.0);
    EXPECT_EQ(record().BoomNub, 1);
    EXPECT_EQ(stored().BoomNub, 1);
    EXPECT_EQ(rewards::PropUses().banked, 2);
    EXPECT_EQ(eng::findObjectsOfType<PropBlock>().size(), 1u) << "never a second bomb in play";
}

TEST_F(Hammer, TheButtonsDoNothingWhileTheLevelIsBeingWon) {
    buildEmpty();
    record().HummerNub = 1;
    record().BoomNub = 1;
    // Each prop has one in stock, so only this flag can be what stops the presses.
    GameManager::Instance->isInWining = true;
    pressHammer();
    pressBomb();
    EXPECT_FALSE(props().isInShow);
    EXPECT_FALSE(BlockManager::Instance->BandProp);
    EXPECT_EQ(record().HummerNub, 1);
    EXPECT_EQ(record().BoomNub, 1);
}

}  // namespace

namespace {

// Nothing in the game calls these; they still do what they say.
TEST_F(Hammer, TheStrikeAndTheRetreatStartOnTheirOwn) {
    buildEmpty();
    // Goes straight to the strike without the raise, and has to set isInShow itself.
    props().UnderHumer();
    EXPECT_TRUE(props().isInShow);
    stepSeconds(0.15);
    EXPECT_EQ(blasts().size(), 1u) << "struck 0.1 s later";
    EXPECT_EQ(props().HummerAni->Current(), "under");
    stepSeconds(1.6);
    EXPECT_FALSE(props().isInShow);

    record().HummerNub = 1;
    pressHammer();
    stepSeconds(0.7);
    props().CancelHum();
    EXPECT_EQ(props().HummerAni->Current(), "back");
    // About 4.3 s have now passed since the first blast, which lasts 3 s. A strike by the
    // cancelled hammer would have come 2 s after its press and its blast would still be here.
    stepSeconds(2.0);
    EXPECT_TRUE(blasts().empty()) << "a cancelled hammer strikes nothing (the first blast has gone)";
    EXPECT_FALSE(props().isInShow);
}

}  // namespace
