// The chip exchange in "Main", reached by the HUD's buttons: the sign-in over
// days, one save for a gift's mark and its chips, free chips by video, tasks
// and the red dots.
#include <gtest/gtest.h>

#include "chip_exchange_fixture.h"
#include "ui/redeem/chip_tables.h"

namespace chiptest {
namespace {

// Each row writes a past sign-in into the record, opens the window by the named button, takes the
// gift if a daily window shows it, and compares the whole record. The same button is then pressed
// again on the same day, when nothing further may be paid.
TEST_F(ChipExchangeTest, TheSignInOverDays) {
    struct Case {
        const char* name;
        int signDays;
        std::optional<int> lastSignedDaysAgo;  // none: never signed
        const char* button;
        int signDaysAfter;
        // prize is also the index into prizeChipNum, so a row with prize 3 and amount 10 expects
        // element 3 to grow by 10 and the other elements to stay as they were.
        int prize, amount;  // the gift paid (amount 0: none)
        bool dailyWindow;   // shown in the sign-in reward window
    };
    // Three signed days and a last sign-in yesterday become 4 and pay 10 chips of prize 3, while 7
    // signed days start a new cycle at 1. Any date other than today counts as a new day: after a
    // gap of five days, or with a stored date of tomorrow, the count goes from 2 to 3 without a
    // reset.
    const Case cases[] = {
        {"new player", 0, std::nullopt, "dailyBtn", 1, 7, 10, false},
        {"mid-cycle", 3, 1, "dailyBtn", 4, 3, 10, true},
        {"after day 7", 7, 1, "dailyBtn", 1, 7, 10, false},
        {"second opening on one day", 2, 0, "dailyBtn", 2, 0, 0, false},
        {"a later date, days skipped", 2, 5, "dailyBtn", 3, 2, 15, true},
        {"an earlier date, the clock set back", 2, -1, "dailyBtn", 3, 2, 15, true},
        {"opened as the exchange", 2, 1, "chipBtn", 2, 0, 0, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first row. Later rows need a new scene and
        // record, and the SetUp made here is matched by the framework's TearDown after the last
        // row.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        GameSave::SaveData& d = GameSave::Data();
        d.signDays = c.signDays;
        // The sign turns days ago into an offset from 4 January 2027: 5 gives 30 December 2026,
        // and -1 gives 5 January 2027, a day ahead of the pinned clock.
        if (c.lastSignedDaysAgo) d.lastSignDate = today.addDays(-*c.lastSignedDaysAgo).toText();
        build(12);
        // Copied after build(), so chips that building the scene might add are not taken for part
        // of the gift.
        const std::vector<int> before = d.prizeChipNum;
        UIGameWnd* hud = UIGameWnd::Instance();
        // An empty optional compares unequal to 0, so the new player expects the dot lit, like the
        // rows signed on another date. Only the row signed today expects it dark.
        EXPECT_EQ(hud->signPointIma->activeSelf(), c.lastSignedDaysAgo != 0);

        UIChipExchangeWnd* w = openBy(c.button);
        ASSERT_TRUE(open(w));
        EXPECT_TRUE(GameRoot::IsGamePaused);
        // This has to stop the test on a mismatch, because the block below reads through daily().
        ASSERT_EQ(open(daily()), c.dailyWindow);
        if (c.dailyWindow) {
            EXPECT_EQ(daily()->ItemId(), c.prize);
            EXPECT_EQ(daily()->Amount(), c.amount);
            EXPECT_TRUE(announced.empty()) << "announced when its window closes";
            press(daily()->buttonGet.get());
            ASSERT_TRUE(stepUntil([] { return !open(daily()); }, 2.0));
            step();
        }
        std::vector<int> expected = before;
        if (c.amount > 0) expected[static_cast<std::size_t>(c.prize)] += c.amount;
        EXPECT_EQ(d.prizeChipNum, expected);
        EXPECT_EQ(d.signDays, c.signDaysAfter);
        EXPECT_EQ(stats().signIns, c.amount > 0 ? 1 : 0);
        if (c.amount > 0) {
            EXPECT_TRUE(today.sameDay(GameSave::ReadTime(d.lastSignDate)));
            EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{c.prize, c.amount}}));
        } else {
            EXPECT_TRUE(announced.empty());
        }
        // The day list: days signed in this cycle wear the mark, the rest their prize.
        for (int day = 0; day < chips::kSignCycleDays; ++day)
            EXPECT_EQ(dayIcon(day), day < c.signDaysAfter ? UIChipExchangeWnd::kClaimedMark
                                                          : chips::kGiftPieces[static_cast<std::size_t>(day)].prize)
                << "day " << day + 1;
        // The std::string makes this a comparison of text, not of two char pointers. The chipBtn
        // row last signed yesterday and the exchange button does not sign, so its dot stays lit.
        EXPECT_EQ(hud->signPointIma->activeSelf(), c.button == std::string("chipBtn")) << "out once signed";
        closeExchange();
        EXPECT_FALSE(GameRoot::IsGamePaused);

        // Opened again the same way on the same day: nothing more.
        openBy(c.button);
        EXPECT_FALSE(open(daily()));
        EXPECT_EQ(d.prizeChipNum, expected);
    }
}

// The stored record, read after every frame from the press to the windows'
// close, holds the day's mark exactly when it holds the gift's chips.
TEST_F(ChipExchangeTest, TheGiftsMarkAndChipsAreStoredInOneSave) {
    // One day signed yesterday means that the press must store signDays 2 and 12 chips of prize 1,
    // the two values that check() looks for.
    GameSave::Data().signDays = 1;
    GameSave::Data().lastSignDate = today.addDays(-1).toText();
    build(12);
    GameSave::Save();
    int framesMarked = 0, framesPaid = 0;
    // A save made between the two changes would show up here as one flag true and the other false,
    // for example signDays 2 with 0 chips. This works only if it runs right after single frames.
    auto check = [&] {
        const nlohmann::json r = stored();
        const bool marked = r.value("signDays", 0) == 2;
        const bool paid = storedChips(r, 1) == 12;
        EXPECT_EQ(marked, paid) << "signDays " << r.value("signDays", 0) << ", chips " << storedChips(r, 1);
        framesMarked += marked;
        framesPaid += paid;
    };
    const eng::Vec2 p = placeOf(hudButton("dailyBtn"));
    // The pointer is driven by hand instead of through press(), so that the record can be read
    // after the very frame that handles the press.
    eng::input::injectPointerDown(p);
    step();
    check();
    eng::input::injectPointerUp(p);
    for (int i = 0; i < 60; ++i) {
        step();
        check();
    }
    ASSERT_TRUE(open(daily()));
    const eng::Vec2 get = placeOf(daily()->buttonGet.get());
    eng::input::injectPointerDown(get);
    step();
    eng::input::injectPointerUp(get);
    while (open(daily())) {
        step();
        check();
    }
    closeExchange();
    check();
    // If neither value ever reached the store, marked and paid would agree as false on every
    // frame, so at least one marked frame is required.
    EXPECT_GT(framesMarked, 0);
    EXPECT_EQ(stored().value("signDays", 0), 2);
}

TEST_F(ChipExchangeTest, AFreeChipsMarkAndChipAreStoredInOneSave) {
    eng::Settings::shared().applyOverride("sim.ads.rewarded.script=nofill;fill,reward");
    build(12);
    GameSave::Save();
    UIChipExchangeWnd* w = openBy("chipBtn");
    ASSERT_TRUE(open(w));
    const eng::Vec2 p = placeOf(freeChip(0));
    eng::input::injectPointerDown(p);
    step();
    eng::input::injectPointerUp(p);
    int framesPaid = 0;
    // Runs on after the payment until the reward window has gone, so its closing frames are
    // checked too. The limit of 360 frames ends the loop if no chip is ever paid.
    for (int i = 0; i < 6 * 60 && (framesPaid == 0 || open(reward())); ++i) {
        step();
        const nlohmann::json r = stored();
        // The marks are indexed by button from 0 and the chips by prize number from 1, so button 0
        // goes with element 1 of prizeChipNum.
        const bool marked = r.contains("IsGetChipAryy") && r["IsGetChipAryy"][0].get<int>() == 1;
        const bool paid = storedChips(r, 1) == 1;
        EXPECT_EQ(marked, paid);
        framesPaid += paid;
    }
    EXPECT_GT(framesPaid, 0);
    // The loop can also end at its frame limit, and this tells that case from a window that really
    // closed.
    EXPECT_FALSE(open(reward()));
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(stats().freeChips, 1);
    EXPECT_EQ(stats().chipsCredited, 1);
}

TEST_F(ChipExchangeTest, AFreeChipIsGreyedUntilALaterDayAndAFailedVideoPaysNothing) {
    eng::Settings::shared().applyOverride("sim.ads.rewarded.script=nofill;fill,playfail;fill,reward");
    build(12);
    UIChipExchangeWnd* w = openBy("chipBtn");
    for (int k = 0; k < chips::kFreeChipPrizes; ++k) {
        EXPECT_TRUE(freeChip(k)->isInteractable()) << k;
        EXPECT_EQ(freeChipGrey(k), 0.0f) << k;
    }
    // Prize 3 (the third button): the first video fails.
    press(freeChip(2));
    // Waits for the pending state to end and not for a reward window, since a failed video opens
    // none.
    ASSERT_TRUE(stepUntil([&] { return !w->IsVideoPending(); }, 5.0));
    EXPECT_TRUE(open(w)) << "a failed video leaves the window";
    EXPECT_FALSE(open(reward()));
    EXPECT_EQ(GameSave::Data().prizeChipNum[3], 0);
    EXPECT_EQ(GameSave::Data().IsGetChipAryy[2], 0);
    // The failure must not use up the day's chip, as the same button is pressed again below.
    EXPECT_TRUE(freeChip(2)->isInteractable());

    press(freeChip(2));
    ASSERT_TRUE(stepUntil([] { return open(reward()); }, 5.0));
    EXPECT_EQ(reward()->ChipIndex(), 3);
    EXPECT_TRUE(reward()->IsNoAds());
    ASSERT_TRUE(stepUntil([] { return !open(reward()) && !open(exchange()); }, 6.0));
    EXPECT_EQ(GameSave::Data().prizeChipNum[3], 1);
    EXPECT_FALSE(GameRoot::IsGamePaused) << "resumed when the reward window has gone";

    struct Visit {
        int day;
        bool greyed;
    };
    // Days count from the fixture's today. Two visits on the day of payment find prize 3 greyed,
    // which shows that reopening does not free it, and the visit on 5 January finds it offered
    // again.
    for (const Visit v : {Visit{0, true}, Visit{0, true}, Visit{1, false}}) {
        SCOPED_TRACE(v.day);
        pinDay(v.day);
        openBy("chipBtn");
        EXPECT_EQ(freeChipGrey(2), v.greyed ? 1.0f : 0.0f);
        EXPECT_EQ(freeChip(2)->isInteractable(), !v.greyed);
        EXPECT_EQ(freeChipGrey(0), 0.0f) << "the other prizes stay offered";
        press(freeChip(2));  // greyed: nothing happens
        // w dates from the first opening, so the test relies on the window being hidden and shown
        // again, not destroyed, between visits.
        EXPECT_EQ(w->IsVideoPending() || open(reward()), !v.greyed);
        // The press has just begun a new attempt. Leaving here, before it pays, keeps the count
        // below at the single chip of the first day.
        if (!v.greyed) break;
        closeExchange();
    }
    EXPECT_EQ(GameSave::Data().prizeChipNum[3], 1) << "paid once a day";
}

TEST_F(ChipExchangeTest, TasksOpenAtTheirThresholdsWithTheRedDot) {
    build(12);
    struct Case {
        int level;
        int openTasks;  // tasks 0 .. openTasks - 1 may be claimed
    };
    // The rows stand on both sides of a threshold: level 10 opens nothing and 11 opens task 0, 14
    // still has one task and 15 has two, 50 has ten and 51 has eleven. Level 1000 shows that the
    // count stops there.
    const Case cases[] = {{10, 0}, {11, 1}, {14, 1}, {15, 2}, {50, 10}, {51, 11}, {1000, 11}};
    UIGameWnd* hud = UIGameWnd::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One scene serves all rows, so the HUD and the window must read the level anew each time
        // instead of keeping the one they were built with.
        GameSave::Data().Level = c.level;
        // Put out first, so that a lit dot comes from OnFreshPoint at this level and is not left
        // over from the row before.
        hud->pointIma->setActive(false);
        hud->OnFreshPoint();
        EXPECT_EQ(hud->pointIma->activeSelf(), c.openTasks > 0);
        openBy("chipBtn");
        for (int i = 0; i < chips::kTaskCount; ++i) {
            EXPECT_EQ(taskButton(i)->isInteractable(), i < c.openTasks) << "task " << i;
            const float grey = taskButton(i)->gameObject()->getComponent<eng::ui::GreyOut>()->factor();
            EXPECT_EQ(grey, i < c.openTasks ? 0.0f : 1.0f) << "task " << i;
        }
        closeExchange();
    }
}

TEST_F(ChipExchangeTest, ATaskIsPaidOnceHoweverOftenTheWindowOpens) {
    build(15);
    UIGameWnd* hud = UIGameWnd::Instance();
    for (int i = 0; i < 3; ++i) {
        // The visits go by chipBtn, dailyBtn and chipBtn, so the day's sign-in is settled before
        // the chips are counted.
        openBy(i % 2 ? "dailyBtn" : "chipBtn");
        if (open(daily())) {
            press(daily()->buttonGet.get());
            stepSeconds(0.8);
        }
        closeExchange();
    }
    // Taken after the sign-in, whose chips and announcement would otherwise mix with those of the
    // task.
    const std::vector<int> before = GameSave::Data().prizeChipNum;
    announced.clear();
    openBy("chipBtn");
    // Level 15 opens tasks 0 and 1. Task 1 pays 10 chips of prize 2, and a paid claim closes the
    // exchange, which the wait below relies on.
    press(taskButton(1));
    ASSERT_TRUE(stepUntil([] { return !open(exchange()); }, 2.0));
    step();
    EXPECT_EQ(GameSave::Data().prizeChipNum[2], before[2] + 10);
    EXPECT_TRUE(GameSave::Data().taskRecordArry[1]);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 10}}));
    EXPECT_TRUE(hud->pointIma->activeSelf()) << "task 0 still waits";

    for (int i = 0; i < 3; ++i) {
        UIChipExchangeWnd* w = openBy("chipBtn");
        EXPECT_FALSE(taskButton(1)->isInteractable());
        EXPECT_EQ(taskButton(1)->gameObject()->getComponent<VornUtils::UISwitchChild>()->index(), 1) << "claimed look";
        press(taskButton(1));
        w->ClickTaskBtn(1);  // even a call from code pays nothing more
        // A refused claim leaves the window open, unlike a paid one.
        EXPECT_TRUE(open(w));
        closeExchange();
    }
    EXPECT_EQ(GameSave::Data().prizeChipNum[2], before[2] + 10);
    EXPECT_EQ(stats().tasksClaimed, 1);

    openBy("chipBtn");
    press(taskButton(0));
    ASSERT_TRUE(stepUntil([] { return !open(exchange()); }, 2.0));
    step();
    EXPECT_FALSE(hud->pointIma->activeSelf()) << "out once every open task is paid";
}

// The target window lights the task dot by the same rule, at the levels a task opens.
TEST_F(ChipExchangeTest, TheTargetWindowLightsTheTaskDotOnlyForAnUnpaidTask) {
    struct Case {
        int levelWon;
        int paidUpTo;  // tasks 0 .. this are paid (-1: none)
        bool lit;
    };
    // Winning level 10 leads to level 11, where task 0 opens, so the dot depends on whether it is
    // paid. Winning 14 leads to 15 and looks at task 1 in the same way. Winning 11 leads to 12,
    // where no task opens, so the dot stays dark although task 0 is unpaid.
    const Case cases[] = {{10, -1, true}, {10, 0, false}, {14, 0, true}, {14, 1, false}, {18, 10, false}, {11, -1, false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.levelWon << ", paid to " << c.paidUpTo);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        for (int i = 0; i <= c.paidUpTo; ++i) GameSave::Data().taskRecordArry[static_cast<std::size_t>(i)] = true;
        build(c.levelWon);
        UIGameWnd* hud = UIGameWnd::Instance();
        // Clears whatever build() left, so the check sees only what the target window does.
        hud->pointIma->setActive(false);
        announce(10);
        EXPECT_EQ(GameSave::Data().Level, c.levelWon + 1);
        EXPECT_EQ(hud->pointIma->activeSelf(), c.lit);
    }
}

TEST_F(ChipExchangeTest, TheSignInDotFollowsTheDayWhileTheGameRuns) {
    GameSave::Data().lastSignDate = today.addDays(-1).toText();
    build(12);
    UIGameWnd* hud = UIGameWnd::Instance();
    EXPECT_TRUE(hud->signPointIma->activeSelf());
    openBy("dailyBtn");
    // The first gift of a cycle is paid without this window, so its absence is no failure.
    if (open(daily())) {
        press(daily()->buttonGet.get());
        stepSeconds(0.8);
    }
    EXPECT_FALSE(hud->signPointIma->activeSelf()) << "out when the gift is taken";
    closeExchange();
    // Frames run on with the clock still on the signed day, and they must not light the dot again.
    stepSeconds(1.0);
    EXPECT_FALSE(hud->signPointIma->activeSelf());
    // Midnight passes while the game runs.
    eng::platform::setClockOverride(eng::DateTime{2027, 1, 4, 23, 59, 59, 0});
    step();
    EXPECT_FALSE(hud->signPointIma->activeSelf());
    // Two seconds after the last pinned time the date is new. One frame has to be enough to light
    // the dot, with no window opened and no button pressed.
    eng::platform::setClockOverride(eng::DateTime{2027, 1, 5, 0, 0, 1, 0});
    step();
    EXPECT_TRUE(hud->signPointIma->activeSelf()) << "back on the new day";
}

}  // namespace
}  // namespace chiptest
