// Windows that cover play, one over another: a window asked for while another
// pops out waits until that one is gone, the window opened last is on top,
// and a press reaches the window on top. Answered as a player does, by
// pointer presses on the buttons.
#include "core/autoplay/autoplay_bot.h"
#include "cycle_fixture.h"
#include "ui/rewards/window_close.h"

namespace cycletest {
namespace {

class WindowOrder : public CycleTest {
protected:
    static VornUtils::UIManager* ui() { return VornUtils::UIManager::Instance.get(); }
    static VornUtils::IModalWindow* top() { return ui()->TopModalWindow(); }

    // The HUD's countdown runs out now: a settled cube outside the zone, one frame left.
    static void loseNow() {
        eng::GameObject* go = BlockManager::TakeBlock(PoolType::Level_0);
        ASSERT_NE(go, nullptr);
        go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
        go->transform()->setPosition({0.0f, 0.0f, 6.5f});
        BlockCtrl* cube = BlockCtrl::Of(go);
        cube->ResetData();
        cube->Standing();
        cube->isFistCollision = true;
        UIGameWnd::Instance()->loseTimer = 0.01f;
    }
    // Whichever button answers the bonus at once: the claim, or the double.
    static const eng::Component* bonusAnswer() {
        UILevelDone* w = reward();
        return shown(w->getBtn.get()) ? static_cast<const eng::Component*>(w->getBtn.get()) : w->doubleGetBtn.get();
    }
    static void openBonus() {
        announce(GameSave::Data().Level - 1);
        ASSERT_TRUE(stepUntil([] { return reward()->IsAwaitingAnswer(); }, 1.0));
        stepSeconds(0.6);  // popped in
    }
};

TEST_F(WindowOrder, ALossDuringTheBonusOutAnimationOpensWhenTheBonusIsGoneAndTakesThePress) {
    build(6);
    openBonus();
    press(bonusAnswer());
    ASSERT_FALSE(reward()->IsAwaitingAnswer()) << "the bonus was answered by the press";
    ASSERT_TRUE(shown(reward())) << "and pops out";
    loseNow();
    step();
    EXPECT_FALSE(lose()->IsOpen()) << "the loss waits while the bonus pops out";
    EXPECT_EQ(ui()->PendingOpens(), 1);

    ASSERT_TRUE(stepUntil([] { return lose()->IsOpen(); }, 1.5));
    EXPECT_FALSE(shown(reward())) << "it opened once the bonus was gone";
    EXPECT_EQ(top(), static_cast<VornUtils::IModalWindow*>(lose()));
    stepSeconds(0.6);
    press(lose()->overagainBtn.get());
    EXPECT_EQ(stats().startOvers, 1) << "the press reached the lose window";
    EXPECT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 2.0));
}

// The loss is on screen (it does not pause); a merge under it opens a bonus,
// which is drawn over it and takes the presses until it is answered.
TEST_F(WindowOrder, ABonusOpenedOverTheLossIsOnTopAndAnsweredFirst) {
    build(6);
    lose()->gameObject()->transform()->setAsLastSibling();  // made last, as after an earlier loss
    loseNow();
    ASSERT_TRUE(stepUntil([] { return lose()->IsAwaitingAnswer(); }, 0.5));
    stepSeconds(0.6);
    openBonus();
    ASSERT_EQ(top(), static_cast<VornUtils::IModalWindow*>(reward()));
    const int openings = lose()->Openings();

    // A press where the bonus's answer is reaches the bonus, not the loss beneath.
    press(bonusAnswer());
    EXPECT_FALSE(reward()->IsAwaitingAnswer());
    EXPECT_EQ(stats().startOvers + stats().continues, 0);
    ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 1.5));
    EXPECT_EQ(top(), static_cast<VornUtils::IModalWindow*>(lose()));
    EXPECT_TRUE(lose()->IsAwaitingAnswer());
    EXPECT_EQ(lose()->Openings(), openings) << "the same loss, not opened again";
    press(lose()->overagainBtn.get());
    EXPECT_EQ(stats().startOvers, 1);
}

// The same, answered by the bot: it waits for the bonus to go, then answers
// the loss, and never leaves a window waiting.
TEST_F(WindowOrder, TheBotAnswersTheWindowOnTopThenTheOneBeneath) {
    build(6);
    autoplay::BotSettings s;
    s.continueShare = 0.0f;
    autoplay::AutoplayBot::Install(s);
    lose()->gameObject()->transform()->setAsLastSibling();
    loseNow();
    ASSERT_TRUE(stepUntil([] { return lose()->IsAwaitingAnswer(); }, 0.5));
    announce(5);
    ASSERT_TRUE(stepUntil([] { return reward()->IsAwaitingAnswer(); }, 1.0));
    ASSERT_EQ(top(), static_cast<VornUtils::IModalWindow*>(reward()));
    EXPECT_TRUE(stepUntil([] { return !reward()->IsAwaitingAnswer(); }, 5.0)) << "the bonus was answered";
    EXPECT_TRUE(lose()->IsAwaitingAnswer()) << "the loss beneath took no press meanwhile";
    EXPECT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 5.0)) << "then the loss was answered";
    EXPECT_EQ(stats().startOvers, 1);
}

}  // namespace
}  // namespace cycletest
