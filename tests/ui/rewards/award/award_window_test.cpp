/*
 * Checks the award window, which picks one of three free plays at random and then hands over to
 * the window of that play. One test repeats the opening to measure the spread of the draw, one
 * overwrites the drawn index to walk through wheel, slots and ticket, and one reaches the window
 * through an opened box. Time moves only when a test steps it, so the checks sit just before and
 * just after each expected delay.
 */
#include <gtest/gtest.h>

#include "core/props/award_box.h"
#include "core/props/prop_manager.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/award/ui_award_wnd.h"
#include "core/props/props_fixture.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/slots/ui_slots_wnd.h"
#include "ui/rewards/ticket/scratch_painter.h"
#include "ui/rewards/ticket/ui_ticket.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {

using propstest::PropsTest;

class AwardWindow : public PropsTest {
protected:
    void buildQuiet() {
        build(6);
        PropManager::Instance->StopFlyTimer();
    }
    static UIAwardWnd* award() { return eng::findObjectOfType<UIAwardWnd>(true); }
    static void open() { OpenAwardWindow(); }
    template <class T>
    static T* shownWindow() {
        // The search also returns inactive windows, so a window that exists but is hidden must be
        // ruled out by its active state.
        T* w = eng::findObjectOfType<T>(true);
        return w && w->gameObject()->activeInHierarchy() ? w : nullptr;
    }
};

TEST_F(AwardWindow, EachFreePlayIsDrawnAThirdOfTheTime) {
    buildQuiet();
    int counts[3] = {};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        open();
        UIAwardWnd* w = award();
        ASSERT_TRUE(w);
        ASSERT_GE(w->awardIndex, 0);
        ASSERT_LE(w->awardIndex, 2);
        EXPECT_EQ(w->frameIndex->index(), w->awardIndex);
        ++counts[w->awardIndex];
        // The loop never steps time, so the opening's pending sequences are dropped here before
        // the same window is opened for the next draw.
        eng::stopAllSequences(w);
        w->gameObject()->setActive(false);
    }
    // A third each, within five standard deviations (about 26 draws each).
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, 130);
}

// Shown 1.5 s, then the chosen window opens with its start hidden and, 0.5 s
// later, plays once for free; the award window pops out; the chosen window
// pays and closes as usual.
TEST_F(AwardWindow, ItHandsOverToTheChosenPlayWhichRunsOnceForFree) {
    struct Case {
        int play;
        const char* name;
    };
    bool first = true;
    for (Case c : {Case{0, "wheel"}, Case{1, "slots"}, Case{2, "ticket"}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first case and runs TearDown after the last,
        // so only the cases between need a rebuild by hand.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        buildQuiet();
        eng::audio::clearRecording();
        const int videosBefore = stats().rewardedVideos;
        open();
        UIAwardWnd* w = award();
        ASSERT_TRUE(w && w->IsOpen());
        // Replaces the random draw while the window is still showing. This relies on the hand-over
        // reading the index when the delay ends; the picture is set too so that both agree.
        w->awardIndex = c.play;
        w->frameIndex->index(c.play);
        EXPECT_TRUE(GameRoot::IsGamePaused);
        EXPECT_EQ(eng::audio::recordedPlays("openBox"), 1);
        stepSeconds(1.45);
        EXPECT_FALSE(shownWindow<UIPrize>() || shownWindow<UISlotsWnd>() || shownWindow<UITicket>())
            << "nothing chosen before 1.5 s";
        stepSeconds(0.1);
        switch (c.play) {
            case 0: {
                UIPrize* wheel = shownWindow<UIPrize>();
                ASSERT_TRUE(wheel);
                EXPECT_FALSE(wheel->startBtn->gameObject()->activeSelf());
                // Brings the clock to 2.05 s after opening, just past the free start expected at
                // 1.5 + 0.5 s.
                stepSeconds(0.5);
                EXPECT_TRUE(wheel->IsSpinning()) << "the free spin";
                break;
            }
            case 1: {
                UISlotsWnd* slots = shownWindow<UISlotsWnd>();
                ASSERT_TRUE(slots);
                EXPECT_FALSE(slots->startBtn->activeSelf());
                stepSeconds(0.5);
                EXPECT_TRUE(slots->isInRollAni) << "the free roll";
                break;
            }
            default: {
                UITicket* ticket = shownWindow<UITicket>();
                ASSERT_TRUE(ticket);
                EXPECT_FALSE(ticket->GetBtn->gameObject()->activeSelf());
                stepSeconds(0.5);
                EXPECT_TRUE(ticket->scratchPainter->isGaming) << "unlocked for free: the cover takes strokes";
                break;
            }
        }
        EXPECT_EQ(stats().rewardedVideos, videosBefore) << "no video for a free play";
        // The window counts as closed as soon as it has handed over, while its object stays active
        // until the out-animation ends.
        EXPECT_FALSE(w->IsOpen());
        EXPECT_TRUE(stepUntil([w] { return !w->gameObject()->activeInHierarchy(); }, 1.0)) << "it really closes";
        EXPECT_EQ(VornUtils::UIManager::Instance->TopModalWindow() == w, false);
    }
}

// A freshly launched cube opens a landed box: 1.3 s later the award window opens.
TEST_F(AwardWindow, AnOpenedBoxOpensIt) {
    buildQuiet();
    GameManager::Instance->InGameAwardBox = 1;
    AwardBox* box = droppedBox();
    ASSERT_TRUE(box);
    hitByFreshCube(box);
    // 1.25 s and then 1.35 s bracket the expected 1.3 s.
    stepSeconds(1.25);
    // The window may not exist yet at this point, hence the null check before asking whether it is
    // open.
    EXPECT_FALSE(award() && award()->IsOpen());
    stepSeconds(0.1);
    ASSERT_TRUE(award());
    EXPECT_TRUE(award()->IsOpen());
    EXPECT_EQ(GameManager::Instance->InGameAwardBox, 0);
}

}  // namespace
