// The bot at the slot machine, by pointer presses only: one roll per
// opening (the free roll, or the video roll when only that shows), hands off
// while the reels turn, the reward window left to itself, then the close.
#include <gtest/gtest.h>

#include "core/autoplay/autoplay_bot.h"
#include "core/autoplay/bot_settings.h"
#include "slots_fixture.h"

namespace cycletest {
namespace {

class SlotsBot : public SlotsTest {
protected:
    void SetUp() override {
        SlotsTest::SetUp();
        // The preload at start-up fails; the bot's video then plays and pays.
        eng::Settings::shared().applyOverride("sim.ads.rewarded.script=nofill;fill,reward");
        build();
        autoplay::BotSettings s;
        s.minigameEvery = 0;  // the test opens the machine
        autoplay::AutoplayBot::Install(s);
    }
    void noWinNext() {
        slots()->SlotsProbability = {100, 0, 0, 0, 0};
        inject({1, 0, 2, 3});
    }
};

TEST_F(SlotsBot, RollsOnceByTheFreeRollThenClosesTheMachine) {
    openFromHud();
    noWinNext();
    ASSERT_TRUE(stepUntil([] { return slots()->RollsThisOpening() == 1; }, 3.0)) << "the free roll pressed";
    const double rolled = eng::Time::time();
    EXPECT_EQ(plays("UiTap"), 0);
    ASSERT_TRUE(stepUntil([] { return !slots()->IsOpen(); }, 10.0));
    EXPECT_GE(eng::Time::time() - rolled, UISlotsWnd::kNoWinSpin[2]) << "not before the reels stopped";
    EXPECT_EQ(plays("UiTap"), 1) << "closed by its close button";
    EXPECT_EQ(stats().rolls, 1);
    EXPECT_EQ(stats().rewardedVideos, 0) << "no video roll after the free one";
    EXPECT_FALSE(GameRoot::IsGamePaused);
}

TEST_F(SlotsBot, AWinIsLeftToTheRewardWindowAndTheMachineClosesItself) {
    openFromHud();
    inject({80});  // a chip of prize 4, granted by the reward window after 3 s
    ASSERT_TRUE(stepUntil([] { return slots()->RollsThisOpening() == 1; }, 3.0));
    ASSERT_TRUE(stepUntil([] { return !slots()->IsOpen(); }, 12.0));
    EXPECT_EQ(plays("UiTap"), 0) << "the hand-over closed it";
    ASSERT_TRUE(stepUntil([] { return !rewardWindow()->IsOpen(); }, 5.0));
    EXPECT_EQ(GameSave::Data().prizeChipNum[4], 1);
    EXPECT_EQ(stats().rolls, 1);
}

// Opened with only one roll to press, or with none: the bot presses what
// shows, or waits for the roll an award box starts, and never rolls twice.
TEST_F(SlotsBot, PressesTheRollThatShowsOrWaitsForTheAwardBoxsRoll) {
    struct Case {
        const char* name;
        bool videoShown;
        bool awardRolls;
        int videos;
    };
    bool first = true;
    for (const Case& c : {Case{"only the video roll shows", true, false, 1},
                          Case{"an award box rolls for free", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        VornUtils::UIManager::Instance->OpenWindow<UISlotsWnd>([](UISlotsWnd* w) { w->Init(); });
        slots()->startBtn->setActive(false);
        slots()->AdBtnObj->setActive(c.videoShown);
        noWinNext();
        if (c.awardRolls) {
            stepSeconds(0.5);
            slots()->OnClickRoll(false);
        }
        ASSERT_TRUE(stepUntil([] { return !slots()->IsOpen(); }, 40.0));
        EXPECT_EQ(stats().rolls, 1);
        EXPECT_EQ(stats().rewardedVideos, c.videos);
        EXPECT_EQ(plays("UiTap"), 1);
    }
}

}  // namespace
}  // namespace cycletest
