// The sign-in reward window in "Main": its title and reward, and one answer per
// opening whatever the presses.
#include <gtest/gtest.h>

#include "cycle_fixture.h"
#include "framework/i18n/i18n.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"

namespace cycletest {
namespace {

using VornUtils::I18n::I18N;
using VornUtils::I18n::LanguageCode;

class DailyReward : public CycleTest {
protected:
    // Hides the base fixture's window<T>() template within this class; hideNew() in the base still
    // uses the template.
    static UIGetDailyReward* window() { return eng::findObjectOfType<UIGetDailyReward>(true); }
    static UIGetDailyReward* open(int day, int type, int id, int amount, std::function<void()> done) {
        // The arguments are captured by value, so the initialiser does not depend on this
        // function's parameters still being alive when it runs.
        VornUtils::UIManager::Instance->OpenWindow<UIGetDailyReward>(
            [=](UIGetDailyReward* w) { w->Init(day, type, id, amount, done); });
        step();
        return window();
    }
};

TEST_F(DailyReward, ShowsTheDayFromOneAndTheReward) {
    build(6);
    struct Case {
        LanguageCode lang;
        // The day counts from zero while the title counts from one: day 4 must read "Tag 5".
        int day, type, id, amount;
        const char* title;
        const char* chipLine;  // empty: coins
        const char* coinText;
        int image, icon;
    };
    // The coin row passes id 0 yet expects icon 7, the same icon as chip 7. The icon alone
    // therefore cannot tell coins from that chip; the image index and the chip line do.
    const Case cases[] = {
        {LanguageCode::EN, 0, 1, 7, 10, "Day 1 Sign-in Reward", "iPhone 12 Puzzle + 10", nullptr, 1, 7},
        {LanguageCode::ZH, 0, 1, 7, 10, "第1天 签到奖励", "iPhone 12 碎片 + 10", nullptr, 1, 7},
        {LanguageCode::TW, 2, 1, 2, 3, "第3 簽到獎勵", "Oculus Quest 2 碎片 + 3", nullptr, 1, 2},
        {LanguageCode::DE, 4, 0, 0, 500, "Tag 5 Anmeldebonus", nullptr, "+500", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        I18N::Instance().setLanguage(c.lang);
        UIGetDailyReward* w = open(c.day, c.type, c.id, c.amount, {});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->titleTx->text(), c.title);
        EXPECT_EQ(w->imageIndex->index(), c.image);
        EXPECT_EQ(w->AwardIconIndex->index(), c.icon);
        EXPECT_EQ(shown(w->chipNumText.get()), c.chipLine != nullptr);
        EXPECT_EQ(w->chipBg->activeInHierarchy(), c.chipLine != nullptr);
        if (c.chipLine) {
            EXPECT_EQ(w->chipNumText->text(), c.chipLine);
        } else {
            EXPECT_EQ(findBelow(w->imageIndex->transform(), "Num")->getComponent<eng::ui::Label>()->text(), c.coinText);
        }
        EXPECT_FALSE(GameRoot::IsGamePaused) << "the sign-in window does not pause";
        press(w->buttonGet.get());
        // The window is shared by all cases, so it must be fully hidden before the next one opens.
        // Opening it during the out-animation is a different situation, tested below.
        ASSERT_TRUE(stepUntil([] { return !shown(window()); }, 2.0));
    }
}

// Pressed twice, the second time during the out-animation: the close action runs once, after it.
TEST_F(DailyReward, OneAnswerPerOpeningRunsTheCloseActionOnceAfterTheWindowHasGone) {
    build(6);
    int closed = 0;
    UIGetDailyReward* w = open(0, 1, 7, 10, [&closed] { ++closed; });
    stepSeconds(0.6);
    press(w->buttonGet.get());
    EXPECT_EQ(closed, 0) << "not before the out-animation has ended";
    EXPECT_FALSE(w->IsAwaitingAnswer());
    press(w->buttonGet.get());
    // Calls the handler directly as well, so the single answer has to be enforced by the window
    // itself and not just by the button ignoring input.
    w->OnClickGetBtn();
    ASSERT_TRUE(stepUntil([] { return !shown(window()); }, 2.0));
    step();
    EXPECT_EQ(closed, 1);
    // A further second gives a duplicate close action time to show up.
    stepSeconds(1.0);
    EXPECT_EQ(closed, 1);

    // Opened again: the new opening has its own answer.
    int again = 0;
    open(1, 1, 3, 2, [&again] { ++again; });
    stepSeconds(0.6);
    press(w->buttonGet.get());
    press(w->buttonGet.get());
    ASSERT_TRUE(stepUntil([] { return !shown(window()); }, 2.0));
    step();
    // The first opening's action must not run again when the second opening is answered.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(again, 1);

    // Opened again during the out-animation: the answered opening's action still runs, once.
    int first = 0, second = 0;
    open(2, 1, 4, 1, [&first] { ++first; });
    stepSeconds(0.6);
    press(w->buttonGet.get());
    ASSERT_TRUE(w->popAnimate->IsClosing());
    // Init is called on the window itself while it is closing. No frame is stepped before the next
    // check, so the earlier action has to run inside this call.
    w->Init(3, 1, 4, 1, [&second] { ++second; });
    EXPECT_EQ(first, 1);
    // Time enough for the interrupted out-animation to have ended; its end must neither answer the
    // new opening nor run the new action.
    stepSeconds(0.6);
    EXPECT_TRUE(w->IsAwaitingAnswer()) << "the new opening waits for its own answer";
    EXPECT_EQ(second, 0);
    press(w->buttonGet.get());
    ASSERT_TRUE(stepUntil([] { return !shown(window()); }, 2.0));
    step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace cycletest
