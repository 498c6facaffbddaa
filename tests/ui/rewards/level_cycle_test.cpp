// One level after another in "Main": a win celebrated by the target window,
// its reward claimed by a press, the next level begun; and the arena held
// still under a pausing window.
#include <gtest/gtest.h>

#include "core/autoplay/autoplay_bot.h"
#include "cycle_fixture.h"
#include "ui/rewards/window_close.h"

namespace cycletest {
namespace {

class LevelCycle : public CycleTest {
protected:
    // Wins the level on screen and runs to the open reward window.
    void winAndReachTheReward() {
        const int openings = reward()->Openings();
        announce(GameSave::Data().Level);
        ASSERT_TRUE(stepUntil([&] { return reward()->Openings() > openings && reward()->IsAwaitingAnswer(); }, 4.0));
        stepSeconds(0.6);  // popped in
    }
};

TEST_F(LevelCycle, TheTargetWindowEmptiesTheArenaAndHandsOverToTheRewardWhenItHasGone) {
    build(4);
    ASSERT_FALSE(cubesInPlay().empty());
    announce(4);
    UITarDoneWnd* tar = targetWindow();
    ASSERT_TRUE(shown(tar));
    EXPECT_EQ(GameSave::Data().Level, 5) << "the next level is stored in the win frame";
    EXPECT_TRUE(cubesInPlay().empty()) << "the arena is emptied in the win frame";
    EXPECT_TRUE(GameManager::Instance->isInWining);
    EXPECT_FALSE(shown(reward()));

    stepSeconds(UITarDoneWnd::kHandOverSeconds - 0.1);
    EXPECT_TRUE(GameManager::Instance->isInWining);
    EXPECT_FALSE(shown(reward()));
    stepSeconds(0.15);
    EXPECT_FALSE(GameManager::Instance->isInWining) << "cleared when the celebration ends";
    // Out-animation under way: still not the reward.
    EXPECT_FALSE(shown(reward()));
    ASSERT_TRUE(stepUntil([] { return shown(reward()); }, 2.0));
    EXPECT_FALSE(shown(targetWindow())) << "the reward opens only once the target window has gone";
    EXPECT_TRUE(reward()->isLevelUp);
    EXPECT_TRUE(GameRoot::IsGamePaused);
}

// Merges still under way when the level is won announce their tiers during the
// hand-over: neither the old target nor the new level's target counts.
TEST_F(LevelCycle, TargetTiersAnnouncedDuringTheHandOverWinNothingMore) {
    build(6);
    announce(6);
    ASSERT_EQ(GameSave::Data().Level, 7);
    stepSeconds(0.5);
    ASSERT_TRUE(GameManager::Instance->isInWining);
    announce(6);  // the old target: one below the new level's
    announce(7);  // the new level's target
    EXPECT_EQ(GameSave::Data().Level, 7);
    EXPECT_EQ(targetWindow()->Openings(), 1);
    EXPECT_EQ(stats().levelsWon, 1);
    EXPECT_FALSE(shown(reward())) << "no bonus under the target window";

    ASSERT_TRUE(stepUntil([] { return reward()->IsAwaitingAnswer(); }, 4.0));
    EXPECT_TRUE(reward()->isLevelUp);
    EXPECT_EQ(reward()->Openings(), 1);
    EXPECT_EQ(targetWindow()->Openings(), 1);
}

TEST_F(LevelCycle, TwoWinsInOneSceneEachEndWithTheNextLevelBegun) {
    build(4);
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        const float greenBefore = GameSave::Data().USDCoin;
        winAndReachTheReward();
        const float green = CsvManager::Instance->GetGreenCoinAddNumByLevel(level + 1);
        ASSERT_TRUE(shown(reward()->getBtn.get()));
        press(reward()->getBtn.get());
        ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 2.0));
        stepSeconds(0.75);
        EXPECT_EQ(GameSave::Data().Level, level + 1);
        EXPECT_FALSE(GameRoot::IsGamePaused);
        EXPECT_FALSE(GameManager::Instance->isInWining);
        EXPECT_NEAR(GameSave::Data().USDCoin, greenBefore + green, 1e-4) << "the level's green coins, once";
        EXPECT_TRUE(BlockManager::Instance->haveBlockInHolder) << "a cube is presented";
        // Only the opening cubes: each is of a tier below the new target.
        const std::vector<BlockCtrl*> cubes = cubesInPlay();
        EXPECT_FALSE(cubes.empty());
        for (BlockCtrl* c : cubes) EXPECT_LT(static_cast<int>(c->Tier()), level + 1);
    }
    EXPECT_EQ(stats().levelsWon, 2);
    EXPECT_EQ(stats().levelRewards, 2) << "one reward a win";
    EXPECT_EQ(stats().levelRewardsRepeated, 0);
}

TEST_F(LevelCycle, TwoQuickPressesOnTheClaimPayOnceAndBeginOneLevel) {
    build(4);
    winAndReachTheReward();
    const float before = GameSave::Data().USDCoin;
    const eng::Vec2 p = placeOf(reward()->getBtn.get());
    for (int i = 0; i < 2; ++i) {
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
    }
    int begun = 0;
    VornEvents::GlobalEvent::Addlistener<eng::GameObject*>(VornEvents::GlobalEvents::OnWindowClose, this, "count",
                                                           [&](eng::GameObject* const&) { ++begun; });
    stepSeconds(2.0);
    EXPECT_NEAR(GameSave::Data().USDCoin, before + CsvManager::Instance->GetGreenCoinAddNumByLevel(5), 1e-4);
    EXPECT_EQ(GameSave::Data().Level, 5);
    EXPECT_LE(begun, 1) << "resumed once";
    EXPECT_EQ(reward()->Openings(), 1);
    EXPECT_EQ(stats().levelRewards, 1);
    EXPECT_EQ(stats().levelRewardsRepeated, 0);
    VornEvents::GlobalEvent::Removelistener(VornEvents::GlobalEvents::OnWindowClose, this, "count");
}


TEST_F(LevelCycle, WinningLevelTenLightsTheTaskDotAndWinningElevenDoesNot) {
    for (auto [level, lit] : {std::pair{10, true}, {11, false}}) {
        SCOPED_TRACE(level);
        if (level == 11) {
            TearDown();
            SetUp();
        }
        build(level);
        UIGameWnd* hud = UIGameWnd::Instance();
        hud->pointIma->setActive(false);
        announce(10);
        EXPECT_EQ(GameSave::Data().Level, level + 1);
        EXPECT_EQ(hud->pointIma->activeSelf(), lit);
    }
}


// The bot answers each window by pointer presses on its buttons.
class BotAnswers : public CycleTest {
protected:
    // The opacity `label` had in the last frame `window` waited for its answer
    // (-1 when it never waited); fails when no answer comes within `seconds`.
    static float alphaWhenAnswered(const VornUtils::IModalWindow* window, const eng::ui::Label* label, double seconds) {
        float alpha = -1.0f;
        EXPECT_TRUE(stepUntil([&] {
            if (!window->IsAwaitingAnswer()) return true;
            alpha = label->color().a;
            return false;
        }, seconds)) << "no answer";
        return alpha;
    }
};

TEST_F(BotAnswers, ItAnswersEveryBonusFormAndTheLoseWindowAndNeverShootsUnderThem) {
    build(6);
    autoplay::AutoplayBot::Install();
    step();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        GameSave::Data().Coin = 0;
        reward()->Init(false);
        const float num = reward()->num;
        const bool coins = shown(reward()->doubleGetBtn.get());
        const int shots = autoplay::AutoplayBot::Shots();
        ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 4.0)) << "the bot answered";
        EXPECT_EQ(autoplay::AutoplayBot::Shots(), shots) << "no shot under the window";
        // The bonus, once or doubled (merges may pay a little on top once play goes on).
        if (coins) {
            EXPECT_GE(GameSave::Data().Coin, num);
        }
        stepSeconds(0.5);
    }
    const int answered = stats().continues + stats().startOvers;
    lose()->Init();
    ASSERT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 10.0)) << "the bot answered the loss";
    EXPECT_EQ(stats().continues + stats().startOvers, answered + 1);
}

// The double's decline is a bare label that fades in from 2 s: before that
// there is nothing on screen to press, so the bot, like a player, waits for it.
TEST_F(BotAnswers, ItDeclinesTheDoubleOnlyOnceItsLabelShows) {
    build(6);
    autoplay::BotSettings never;
    never.doubleShare = 0.0f;
    autoplay::AutoplayBot::Install(never);
    step();
    for (int i = 0; i < 200 && !shown(reward()->doubleGetBtn.get()); ++i) {
        reward()->gameObject()->setActive(false);
        reward()->Init(false);
    }
    ASSERT_TRUE(shown(reward()->doubleGetBtn.get())) << "a coin bonus";
    const eng::ui::Label* decline = rewards::ButtonLabel(reward()->doubleGetNoBtn->gameObject());
    ASSERT_NE(decline, nullptr);
    const float coins = GameSave::Data().Coin;
    EXPECT_GT(alphaWhenAnswered(reward(), decline, 5.0), 0.5f) << "the label was readable when the bot pressed it";
    EXPECT_GE(GameSave::Data().Coin, coins + reward()->num) << "declined: the bonus once";
}

// The start-over button fades in from 3 s, body and label: the bot, like a
// player, presses it only once it shows.
TEST_F(BotAnswers, ItStartsOverOnlyOnceTheButtonShows) {
    build(6);
    autoplay::BotSettings never;
    never.continueShare = 0.0f;
    autoplay::AutoplayBot::Install(never);
    step();
    lose()->Init();
    const eng::ui::Label* label = rewards::ButtonLabel(lose()->overagainBtn->gameObject());
    ASSERT_NE(label, nullptr);
    EXPECT_GT(alphaWhenAnswered(lose(), label, 6.0), 0.5f) << "the button showed when the bot pressed it";
    EXPECT_EQ(stats().startOvers, 1);
}

TEST_F(LevelCycle, ALevelWonWhileTheLoseWindowIsOpenClosesIt) {
    build(4);
    lose()->Init();
    step();
    ASSERT_TRUE(lose()->IsAwaitingAnswer());
    announce(4);
    stepSeconds(1.0);
    EXPECT_FALSE(lose()->IsOpen());
    EXPECT_EQ(stats().startOvers + stats().continues, 0) << "closed without an answer of its own";
    EXPECT_EQ(GameSave::Data().Level, 5);
}

// A flying cube stops where it is under a bonus window and goes on after it.
TEST_F(LevelCycle, UnderABonusWindowAFlyingCubeHoldsItsPoseAndVelocity) {
    build(5);
    GameSave::Data().Coin = 0;
    eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(1));
    ASSERT_NE(go, nullptr);
    go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
    go->transform()->setPosition({0.0f, 0.5f, -5.5f});
    BlockCtrl* cube = go->getComponent<BlockCtrl>();
    cube->target = BlockManager::Instance->_publock->BlockTarget;
    cube->ResetData();
    cube->Activation();
    stepSeconds(0.1);
    auto* body = go->getComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const eng::Vec3 velocity = body->velocity();
    ASSERT_GT(velocity.magnitude(), 0.5f) << "the cube flies";

    reward()->Init(false);
    const eng::Vec3 held = go->transform()->position();
    stepSeconds(1.0);
    EXPECT_LT((go->transform()->position() - held).magnitude(), 1e-4f) << "no pull, no field, no contact moves it";

    press(shown(reward()->doubleGetBtn.get()) ? reward()->doubleGetBtn.get() : reward()->getBtn.get());
    ASSERT_TRUE(stepUntil([] { return !GameRoot::IsGamePaused; }, 2.0));
    step();
    EXPECT_GT((go->transform()->position() - held).magnitude(), 1e-3f) << "it flies on after the window";
}

// Two equal cubes pressed together merge only once the window has closed,
// so no level is won under a reward window.
TEST_F(LevelCycle, EqualCubesTouchingUnderABonusWindowMergeOnlyAfterItCloses) {
    build(5);
    GameSave::Data().Coin = 0;
    auto put = [](eng::Vec3 at) {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(0));
        go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
        go->transform()->setPosition(at);
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        c->ResetData();
        c->FreeMagent();
        return c;
    };
    const auto count = [] {
        int n = 0;
        for (BlockCtrl* c : cubesInPlay()) n += c->Tier() == static_cast<PoolType>(0) && !c->isBecompound;
        return n;
    };
    const int before = count();
    reward()->Init(false);
    put({-3.0f, 0.5f, 3.0f});
    put({-2.2f, 0.5f, 3.0f});
    EXPECT_EQ(count(), before + 2);
    stepSeconds(1.5);
    EXPECT_EQ(count(), before + 2) << "no merge under the window";

    press(shown(reward()->doubleGetBtn.get()) ? reward()->doubleGetBtn.get() : reward()->getBtn.get());
    ASSERT_TRUE(stepUntil([] { return !GameRoot::IsGamePaused; }, 2.0));
    EXPECT_TRUE(stepUntil([&] { return count() <= before; }, 3.0)) << "they merge once it has closed";
}

}  // namespace
}  // namespace cycletest
