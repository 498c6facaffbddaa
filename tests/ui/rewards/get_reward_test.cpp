// The generic reward window in "Main", answered by pointer presses: each way
// of claiming pays once, through the offer's own actions, and the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "cycle_fixture.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/rewards/reward_popups/reward_grants.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/window_close.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"

namespace cycletest {
namespace {

constexpr int kCoins = 10000;
constexpr int kPrize = 5;

class GetReward : public CycleTest {
protected:
    void build(int level = 6) {
        CycleTest::build(level);
        GameSave::Data().Coin = 0;
        GameSave::Data().prizeChipNum = std::vector<int>(9, 0);
    }
    static UIGetReward* window() { return eng::findObjectOfType<UIGetReward>(true); }

    // A coin offer as the mini-games make it: doubled with the video, single without.
    static void openCoins(int num = kCoins) {
        VornUtils::UIManager::Instance->OpenWindow<UIGetReward>([num](UIGetReward* w) {
            w->Init(0, num, -1, [num] { rewards::PayMinigameCoins(2.0f * num); },
                    [num] { rewards::PayMinigameCoins(static_cast<float>(num)); }, false);
        });
    }
    // A chip offer, granted automatically.
    static void openChips(int num, int prize = kPrize) {
        VornUtils::UIManager::Instance->OpenWindow<UIGetReward>([num, prize](UIGetReward* w) {
            w->Init(1, num, prize, [num, prize] { rewards::GrantChips(prize, num); }, nullptr, true);
        });
    }
    static void pressTwice(const eng::Component* button) {
        press(button);
        press(button);
    }
    static float noAlpha() {
        const eng::ui::Label* l = rewards::ButtonLabel(window()->noBtn->gameObject());
        return l ? l->color().a : -1.0f;
    }
    static int chips() { return GameSave::Data().prizeChipNum[kPrize]; }
};

// Every way an offer is claimed, each paying once in the stored record.
TEST_F(GetReward, EachClaimPaysOnceThroughItsOwnOfferAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* video;  // the rewarded network's answers after the failed preload
        float coins;        // credited in the end
        int chips;
        int interstitials, videos;
        int taps;  // "UiTap" of the claim without a video
    };
    const Case cases[] = {
        {"video paid", "fill,reward", 2.0f * kCoins, 0, 0, 1, 0},
        {"video failed, then the decline", "nofill", kCoins, 0, 1, 1, 1},
        {"decline", "fill,reward", kCoins, 0, 1, 0, 1},
        {"decline while the video plays", "fill,reward", kCoins, 0, 1, 1, 1},
        {"automatic", "", 0, 3, 0, 0, 0},
        {"decline during automatic", "", 0, 3, 1, 0, 1},
        {"second Init while one is open", "fill,reward", kCoins, 3, 1, 0, 1},
        {"second Init during the out-animation", "fill,reward", kCoins, 3, 1, 0, 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") + c.video);
        if (name == "decline while the video plays") eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=2");
        build();
        const double saved = GameSave::Data().Coin;
        const bool second = name.starts_with("second Init");
        if (c.chips && !second) {
            openChips(c.chips);
        } else {
            openCoins();
        }
        step();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(GameRoot::IsGamePaused);
        stepSeconds(0.6);

        if (name == "video paid") {
            pressTwice(window()->getBtn.get());
            stepUntil([] { return !window()->IsVideoPending(); }, 5.0);
            window()->ClickNoBtn();  // a later answer pays nothing
        } else if (name == "video failed, then the decline") {
            press(window()->getBtn.get());
            ASSERT_TRUE(stepUntil([] { return !window()->IsVideoPending(); }, 5.0));
            EXPECT_TRUE(window()->IsAwaitingAnswer()) << "a failed video leaves both buttons";
            EXPECT_EQ(GameSave::Data().Coin, saved);
            pressTwice(window()->noBtn.get());
        } else if (name == "decline") {
            pressTwice(window()->noBtn.get());
            window()->ClickGetBtn();
        } else if (name == "decline while the video plays") {
            press(window()->getBtn.get());
            ASSERT_TRUE(window()->IsVideoPending());
            // The advert covers the window: the other answer comes by code, as a win's would.
            window()->ClickNoBtn();
            ASSERT_TRUE(stepUntil([] { return !window()->IsVideoPending(); }, 5.0));
        } else if (name == "automatic") {
            EXPECT_FALSE(shown(window()->getBtn.get()));
            stepSeconds(2.0);
            EXPECT_EQ(chips(), 0) << "granted at 3 s, not before";
        } else if (name == "decline during automatic") {
            // Pressed at 0.6 s: the grant is taken now, and the timer has nothing left to pay,
            // also when it ends before the window has finished closing.
            stepSeconds(2.3);
            press(window()->noBtn.get());
            EXPECT_EQ(chips(), 3);
        } else if (name == "second Init while one is open") {
            openChips(c.chips);  // the manager hands it to the open window: queued
            step();
            EXPECT_EQ(window()->QueuedOffers(), 1);
            EXPECT_EQ(window()->Index(), 0) << "the coin offer stays on screen";
            pressTwice(window()->noBtn.get());
            EXPECT_FLOAT_EQ(GameSave::Data().Coin, saved + kCoins) << "the coin offer's own decline";
            ASSERT_TRUE(stepUntil([] { return window()->IsOpen() && window()->Index() == 1; }, 2.0));
            EXPECT_TRUE(GameRoot::IsGamePaused);
            EXPECT_EQ(chips(), 0);
        } else if (name == "second Init during the out-animation") {
            press(window()->noBtn.get());
            ASSERT_TRUE(window()->popAnimate->IsClosing());
            // Straight to the window, not through the manager (which would wait for the close).
            window()->Init(1, 3, kPrize, [] { rewards::GrantChips(kPrize, 3); }, nullptr, true);
            EXPECT_EQ(window()->Index(), 0) << "the closing offer is not swapped";
            ASSERT_TRUE(stepUntil([] { return window()->IsOpen() && window()->Index() == 1; }, 2.0));
            EXPECT_EQ(chips(), 0);
        }
        stepSeconds(4.0);
        EXPECT_FALSE(window()->IsOpen());
        EXPECT_FALSE(shown(window())) << "closed";
        EXPECT_FALSE(GameRoot::IsGamePaused) << "the game goes on";
        // Paid once, stored.
        GameSave::Load();
        EXPECT_FLOAT_EQ(GameSave::Data().Coin, saved + c.coins);
        EXPECT_EQ(chips(), c.chips);
        EXPECT_DOUBLE_EQ(stats().minigameCoins, c.coins);
        EXPECT_EQ(stats().chipsCredited, c.chips);
        EXPECT_EQ(stats().interstitials, c.interstitials);
        EXPECT_EQ(stats().rewardedVideos, c.videos);
        EXPECT_EQ(eng::audio::recordedPlays("UiTap"), c.taps);
    }
}

TEST_F(GetReward, CoinModeBarsCountTheHeldCoinsAgainstTheFirstCard) {
    build();
    GameSave::Data().Coin = 250000;  // half the first card's price
    openCoins(kCoins);
    step();
    UIGetReward* w = window();
    EXPECT_EQ(w->barTex->text(), "250000/500000");
    EXPECT_FLOAT_EQ(w->YellowBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(w->jinduBar->fillAmount(), 0.52f);
    EXPECT_EQ(w->imageIndex->index(), 0);
    EXPECT_EQ(w->AwardIconIndex->index(), UIGetReward::kCoinIcon);
    EXPECT_FALSE(shown(w->chipNumText.get()));
    EXPECT_FALSE(w->chipBg->activeInHierarchy());
    eng::GameObject* amount = findBelow(w->imageIndex->transform(), "Num");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getComponent<eng::ui::Label>()->text(), "+10000");
    // The decline works at once and reads from 3 s to 4 s.
    EXPECT_FLOAT_EQ(noAlpha(), 0.0f);
    stepSeconds(2.9);
    EXPECT_FLOAT_EQ(noAlpha(), 0.0f);
    stepSeconds(1.2);
    EXPECT_FLOAT_EQ(noAlpha(), 1.0f);
}

TEST_F(GetReward, ChipLineReadsOnePieceWhileTheAfterBarCountsThemAll) {
    build();
    GameSave::Data().prizeChipNum[kPrize] = 33;
    openChips(3);
    step();
    UIGetReward* w = window();
    EXPECT_EQ(w->chipNumText->text(), "iPad Air Puzzle + 1");
    EXPECT_EQ(w->barTex->text(), "33/99");
    EXPECT_FLOAT_EQ(w->YellowBar->fillAmount(), 33.0f / 99.0f);
    EXPECT_FLOAT_EQ(w->jinduBar->fillAmount(), 36.0f / 99.0f);
    EXPECT_EQ(w->imageIndex->index(), 1);
    EXPECT_EQ(w->AwardIconIndex->index(), kPrize);
    EXPECT_TRUE(w->chipBg->activeInHierarchy());
    EXPECT_TRUE(shown(w->chipNumText.get()));
}

// Automatic mode hides the video claim while open; the next coin offer has it again.
TEST_F(GetReward, AutomaticModeHidesTheVideoClaimOnlyWhileOpen) {
    build();
    openChips(1);
    step();
    EXPECT_FALSE(shown(window()->getBtn.get()));
    stepSeconds(4.0);
    ASSERT_FALSE(window()->IsOpen());
    openCoins();
    step();
    EXPECT_TRUE(shown(window()->getBtn.get()));
}

// A video whose answer comes after the window was taken down from outside pays nothing.
TEST_F(GetReward, AVideoAnsweringAfterTheWindowWentAwayPaysNothing) {
    eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=2");
    build();
    openCoins();
    stepSeconds(0.6);
    press(window()->getBtn.get());
    ASSERT_TRUE(window()->IsVideoPending());
    window()->gameObject()->setActive(false);
    EXPECT_FALSE(GameRoot::IsGamePaused);
    stepSeconds(4.0);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 0.0f);
    EXPECT_DOUBLE_EQ(stats().minigameCoins, 0.0);
}

// The video claim reports "show" at the press and "succes" once the video paid.
TEST_F(GetReward, TheVideoClaimReportsShowThenSuccessOnlyWhenTheVideoPaid) {
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid ? "paid" : "no fill");
        TearDown();
        SetUp();
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") +
                                              (paid ? "fill,reward" : "nofill"));
        build();
        VornNative::Analytics::AnalyticsWrapper::Instance().Init();
        step(2);
        openCoins();
        stepSeconds(0.6);
        press(window()->getBtn.get());
        stepSeconds(1.0);
        const std::vector<std::string> steps = adsPos("UIGetReward");
        EXPECT_EQ(steps, paid ? (std::vector<std::string>{"show", "succes"}) : (std::vector<std::string>{"show"}));
        EXPECT_EQ(DataManager::Instance().SecondsSinceAdsTime() < 60, paid) << "the video's time is stamped when it paid";
    }
}

}  // namespace
}  // namespace cycletest
