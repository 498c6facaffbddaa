/*
 * Resets the arena while props are under way and checks what goes, what returns to stock and what
 * stays. A bomb that has not gone off and a hammer that has not struck are given back, while toys,
 * their timer and unopened boxes are removed. A box already hit keeps its award, which waits until
 * no other window is open. Each test brings a prop to a chosen stage, resets, and then often steps
 * on to show that nothing left over acts later.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "props_fixture.h"
#include "ui/rewards/award/ui_award_wnd.h"

namespace {

using propstest::PropsTest;

class PropReset : public PropsTest {
protected:
    static void resetArena() {
        BlockManager::Instance->ResetData();
        // The step lets the reset take effect before a test looks at the scene.
        step();
    }
};

TEST_F(PropReset, ABombNotYetGoneOffIsTakenAwayAndGivenBack) {
    enum class When { Coming, Held, Flying, GoneOff };
    struct Case {
        When when;
        int stockAfter;
        const char* name;
    };
    for (Case c : {Case{When::Coming, 1, "coming into the launcher"}, Case{When::Held, 1, "held"},
                   Case{When::Flying, 1, "flying"}, Case{When::GoneOff, 0, "gone off"}}) {
        // Each row gets a fresh scene from its own SetUp and TearDown, inside the pair the
        // framework runs around the whole test, so both must bear being repeated.
        SetUp();
        buildEmpty();
        record().BoomNub = 1;
        press(hudButton("BoomBtn")->getComponent<eng::ui::PushButton>());
        ASSERT_EQ(record().BoomNub, 0) << c.name;
        if (c.when != When::Coming) {
            ASSERT_TRUE(stepUntil([] { return BlockManager::Instance->HaveBoomIn; }, 2.0));
        }
        if (c.when == When::Flying || c.when == When::GoneOff) BlockManager::Instance->PutFiller();
        if (c.when == When::Flying) step(3);
        // 2.2 s is past the 2 s fuse, so the bomb is spent and must not be given back.
        if (c.when == When::GoneOff) stepSeconds(2.2);
        // Counted before the reset because the row whose bomb has gone off already has a blast in
        // the scene.
        const std::size_t blastsBefore = blasts().size();
        resetArena();
        EXPECT_TRUE(eng::findObjectsOfType<PropBlock>(true).empty()) << c.name;
        EXPECT_EQ(blasts().size(), blastsBefore) << c.name << ": taken away without a blast";
        EXPECT_EQ(stored().BoomNub, c.stockAfter) << c.name;
        EXPECT_FALSE(BlockManager::Instance->HaveBoomIn);
        EXPECT_FALSE(BlockManager::Instance->BandProp);
        TearDown();
    }
}

TEST_F(PropReset, AHammerThatHasNotStruckRetreatsAndIsGivenBack) {
    struct Case {
        double resetAt;
        int stockAfter;
    };
    // The strike comes about 2 s after the press: a reset at 1.0 gives the hammer back, one at 2.2
    // finds it used.
    for (Case c : {Case{1.0, 1}, Case{2.2, 0}}) {
        SetUp();
        buildEmpty();
        record().HummerNub = 1;
        press(hudButton("HummerBtn")->getComponent<eng::ui::PushButton>());
        stepSeconds(c.resetAt);
        resetArena();
        EXPECT_EQ(stored().HummerNub, c.stockAfter) << c.resetAt;
        if (c.stockAfter == 1) {
            EXPECT_FALSE(PropManager::Instance->isInShow);
            EXPECT_FALSE(PropManager::Instance->Hummer->activeSelf());
            // Runs to 3 s after the press, past the moment the strike was due.
            stepSeconds(2.0);
            EXPECT_TRUE(blasts().empty()) << "no strike after the reset";
        }
        TearDown();
    }
}

TEST_F(PropReset, TheToyItsTimerAndBoxesNotHitGoAndTheCounterIsZero) {
    buildEmpty();
    PropManager& props = *PropManager::Instance;
    props.StartFlyTimer();
    props.CreatFlyToy();
    props.CreatFlyToy();
    // A toy drops its box between 1.5 and 2.5 s and flies for 3 s, so the reset meets both toys in
    // flight and loose boxes.
    stepSeconds(2.6);  // one box dropped at least
    GameManager::Instance->InGameAwardBox = 2;
    resetArena();
    EXPECT_FALSE(props.IsFlyTimerRunning());
    EXPECT_TRUE(eng::findObjectsOfType<AwardBox>(true).empty());
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0);
    // Longer than the timer's ten seconds, so a timer still running would have launched a toy.
    stepSeconds(11.0);
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0) << "the stopped timer launches no toy";
}

// A box hit just before the level is won: the reset empties the arena, the box
// keeps its award, the counter stays at 0 and the award waits for the windows.
TEST_F(PropReset, ABoxAlreadyHitKeepsItsAwardWhichWaitsForTheWindows) {
    buildEmpty();
    GameManager::Instance->InGameAwardBox = 1;
    AwardBox* box = droppedBox();
    ASSERT_TRUE(box);
    hitByFreshCube(box);
    ASSERT_TRUE(box->open_dirty);
    resetArena();
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0);
    // A window waiting for its answer is open meanwhile.
    VornUtils::UIManager::Instance->OpenWindow<UILoseWnd>([](UILoseWnd* w) { w->Init(); });
    eng::log::clearCaptured();
    // The box goes 1.3 s after its hit, within this wait. The counter is 0 already, so its going
    // must not take it to -1.
    stepSeconds(2.0);
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0) << "never below 0";
    auto awardOpen = [] {
        UIAwardWnd* w = eng::findObjectOfType<UIAwardWnd>(true);
        return w && w->IsOpen();
    };
    EXPECT_FALSE(awardOpen()) << "not over a window";
    lose()->CloseForWin();
    EXPECT_TRUE(stepUntil(awardOpen, 3.0));
}

}  // namespace
