// The bot answers the prize wheel through the pointer, as a player would:
// spin once (a video's worth), wait while the disc turns, leave the reward
// window to its own answerer, close the wheel when a failed video leaves it open.
#include <gtest/gtest.h>

#include "core/autoplay/autoplay_bot.h"
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

class PrizeBot : public WheelTest {
protected:
    // The bot's hands from now on; the pointer is theirs.
    static void startBot() {
        autoplay::BotSettings s;
        s.minigameEvery = 0;  // the test opens the wheel
        s.doubleShare = 1.0f;
        autoplay::AutoplayBot::Install(s);
        step();
    }
    void setUp(const char* video) {
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") + video);
        build(6);
    }
};

TEST_F(PrizeBot, ItSpinsOnceAndTheWheelPaysAndClosesOrItClosesTheWheelAfterAFailedVideo) {
    struct Case {
        const char* video;
        int spins;
        int closedByButton;  // "UiTap" of the close button
    };
    bool first = true;
    for (const Case& c : {Case{"fill,reward", 1, 0}, Case{"nofill", 0, 1}}) {
        SCOPED_TRACE(c.video);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        setUp(c.video);
        press(findBelow(UIGameWnd::Instance()->transform(), "spinbtn")->getComponent<eng::ui::PushButton>());
        ASSERT_NE(wheel(), nullptr) << "the HUD's button opened the wheel";
        ASSERT_TRUE(wheel()->IsOpen());
        scriptDraws({drawFor(3)});  // chips, which claim themselves
        startBot();
        eng::audio::clearRecording();
        int spinningFrames = 0;
        ASSERT_TRUE(stepUntil([&] {
            spinningFrames += wheel()->IsSpinning() ? 1 : 0;
            return !wheel()->gameObject()->activeSelf();
        }, 40.0)) << "the wheel was answered and closed";
        EXPECT_EQ(stats().spins, c.spins);
        EXPECT_EQ(wheel()->SpinsThisOpening(), c.spins);
        EXPECT_EQ(spinningFrames > 0, c.spins > 0);
        EXPECT_EQ(eng::audio::recordedPlays("UiTap"), c.closedByButton);
        EXPECT_FALSE(GameRoot::IsGamePaused) << "play goes on";
    }
}

// The award box's free spin: no spin button, and nothing for the bot to press
// until the wheel has paid and closed itself.
TEST_F(PrizeBot, ItLeavesAFreeSpinToRunAndPressesNothingOnTheWheel) {
    setUp("fill,reward");
    openWheel();
    startBot();
    wheel()->startBtn->gameObject()->setActive(false);
    scriptDraws({drawFor(3)});
    wheel()->CheckReward(false);
    eng::audio::clearRecording();
    const std::vector<int> chips = GameSave::Data().prizeChipNum;
    ASSERT_TRUE(stepUntil([] { return !wheel()->gameObject()->activeSelf(); }, 20.0));
    EXPECT_EQ(stats().spins, 1);
    EXPECT_EQ(GameSave::Data().prizeChipNum[3] - chips[3], wheel()->numArry[3]) << "the chips claimed themselves";
    EXPECT_EQ(eng::audio::recordedPlays("UiTap"), 0) << "the close button was not pressed";
    EXPECT_TRUE(wheel()->startBtn->gameObject()->activeSelf()) << "shown again for the next opening";
}

}  // namespace
}  // namespace wheeltest
