// The bot answers the reward windows as a player would, and its tally of what
// it was offered and chose matches what the game credited.
#include <gtest/gtest.h>

#include "core/autoplay/autoplay_bot.h"
#include "core/autoplay/bot_tally.h"
#include "cycle_fixture.h"
#include "ui/rewards/reward_popups/reward_grants.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/window_close.h"

namespace cycletest {
namespace {

class RewardPopupBot : public CycleTest {
protected:
    // Looked up afresh at each call, because a test that runs TearDown and SetUp between its cases
    // gets a new scene, and a pointer kept from the old one must not be used in it.
    static UIGetReward* window() { return eng::findObjectOfType<UIGetReward>(true); }
    static const autoplay::BotTally& tally() { return autoplay::BotTally::Get(); }
};

TEST_F(RewardPopupBot, ItClaimsACoinOfferByItsChoiceAndTalliesWhatWasCredited) {
    struct Case {
        const char* name;
        float doubleShare;
        const char* video;  // after the failed preload
        double coins;
        int videos;
    };
    // The third case chooses the video as the first does, but its script gives none, so the bot
    // has to fall back on the decline and ends with 1000.
    const Case cases[] = {
        {"video", 1.0f, "fill,reward", 2000, 1},
        {"decline", 0.0f, "fill,reward", 1000, 0},
        {"failed video, then the decline", 1.0f, "nofill", 1000, 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        // gtest has already run SetUp for the first case. Later ones renew the fixture themselves,
        // as the totals below are compared from zero and not as differences.
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // Set before build, so that the preload takes the leading "nofill" and the press then gets
        // the case's own entry: "nofill;fill,reward" fails once and pays the second time.
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") + c.video);
        build(6);
        autoplay::BotSettings s;
        s.doubleShare = c.doubleShare;
        autoplay::AutoplayBot::Install(s);
        step();
        VornUtils::UIManager::Instance->OpenWindow<UIGetReward>([](UIGetReward* w) {
            // The two callbacks pay different sums, 2000 for the video and 1000 for the decline,
            // so the credited total shows which of them ran and that it ran once.
            w->Init(0, 1000, -1, [] { rewards::PayMinigameCoins(2000); }, [] { rewards::PayMinigameCoins(1000); },
                    false);
        });
        step();
        const eng::ui::Label* decline = rewards::ButtonLabel(window()->noBtn->gameObject());
        float alphaAtAnswer = -1;
        // The opacity is sampled in each frame that still waits, so after the answer the variable
        // holds the last value before it; -1 would mean the window was not seen waiting.
        ASSERT_TRUE(stepUntil([&] {
            if (!window()->IsAwaitingAnswer()) return true;
            alphaAtAnswer = decline->color().a;
            return false;
        }, 8.0)) << "answered";
        stepSeconds(1.0);
        EXPECT_DOUBLE_EQ(stats().minigameCoins, c.coins);
        EXPECT_DOUBLE_EQ(tally().minigameCoins, c.coins);
        // Counts videos asked for, paid or not: the failed one in the third case is still 1.
        EXPECT_EQ(stats().rewardedVideos, c.videos);
        if (c.coins == 1000) {
            EXPECT_GT(alphaAtAnswer, 0.5f) << "declined only once its label could be read";
        }
    }
}

TEST_F(RewardPopupBot, ItLetsAnAutomaticOfferClaimItselfAndAnswersTheSignInWindow) {
    build(6);
    autoplay::AutoplayBot::Install();
    step();
    VornUtils::UIManager::Instance->OpenWindow<UIGetReward>(
        [](UIGetReward* w) { w->Init(1, 2, 3, [] { rewards::GrantChips(3, 2); }, nullptr, true); });
    stepSeconds(2.8);
    EXPECT_TRUE(window()->IsAwaitingAnswer()) << "the bot presses nothing in automatic mode";
    EXPECT_EQ(stats().interstitials, 0);
    ASSERT_TRUE(stepUntil([] { return !shown(window()); }, 2.0));
    EXPECT_EQ(stats().chipsCredited, 2);
    EXPECT_EQ(tally().chips, 2);

    int closed = 0;
    VornUtils::UIManager::Instance->OpenWindow<UIGetDailyReward>([&closed](UIGetDailyReward* w) {
        w->Init(0, 1, 7, 10, [&closed] {
            ++closed;
            rewards::GrantChips(7, 10);
        });
    });
    UIGetDailyReward* daily = eng::findObjectOfType<UIGetDailyReward>(true);
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(stepUntil([&] { return !shown(daily); }, 4.0)) << "the bot pressed its button";
    step();
    EXPECT_EQ(closed, 1);
    // The 2 chips of the automatic offer plus the 10 of the sign-in window; the tally must reach
    // the same 12.
    EXPECT_EQ(stats().chipsCredited, 12);
    EXPECT_EQ(tally().chips, 12);
}

}  // namespace
}  // namespace cycletest
