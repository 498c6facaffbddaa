// The level reward window in both forms, the lose window and the HUD's
// countdown and red dots, in "Main", answered by pointer presses.
#include <gtest/gtest.h>

#include <optional>

#include "core/props/prop_manager.h"
#include "cycle_fixture.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/datetime.h"
#include "engine/ui/label.h"
#include "framework/utils/my_random.h"
#include "framework/widgets/ui_roll_number.h"
#include "framework/widgets/ui_switch_child.h"
#include <fstream>
#include <nlohmann/json.hpp>

#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"
#include "ui/rewards/ui_level_up.h"
#include "ui/rewards/ui_tar_level_wnd.h"
#include "ui/rewards/window_close.h"

namespace cycletest {
namespace {

// A missing label reads as empty text, so a comparison fails with a message instead of the test
// crashing.
std::string textOf(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : std::string(); }
// Gives -1 for a missing button or label, a value no opacity takes, so it cannot pass for a
// transparent label at 0.
float alphaOf(const eng::Component* button) {
    const eng::ui::Label* l = button ? rewards::ButtonLabel(button->gameObject()) : nullptr;
    return l ? l->color().a : -1.0f;
}

class RewardWindow : public CycleTest {
protected:
    // Opens the in-level bonus until its draw is of the wanted kind.
    void openBonus(bool green) {
        // By the weights tested below a draw is green with a chance of 0.17, so 200 draws without
        // one are as good as impossible (0.83 to the power of 200 is below 1e-15).
        for (int i = 0; i < 200; ++i) {
            reward()->Init(false);
            // The kind is read off the amount's text: green amounts begin with "+$", coin amounts
            // with "+" and a digit.
            const bool isGreen = textOf(reward()->numTex).starts_with("+$");
            if (isGreen == green) {
                // Time for the window to pop in before it is pressed. Callers that check the
                // timeline must count these 0.6 s as already gone.
                stepSeconds(0.6);
                return;
            }
            // Hidden without an answer, so an unwanted draw pays nothing and the next Init is a
            // new opening.
            reward()->gameObject()->setActive(false);
        }
        // FAIL leaves this helper but not the test that called it, which goes on with its next
        // line.
        FAIL() << "no " << (green ? "green" : "coin") << " bonus in 200 draws";
    }
    // Pressed twice: a second answer must change nothing.
    static void pressTwice(const eng::Component* button) {
        // Taken once, before the first press, so that the second lands on the same spot even when
        // the button has begun to move or has gone.
        const eng::Vec2 p = placeOf(button);
        for (int i = 0; i < 2; ++i) {
            eng::input::injectPointerDown(p);
            step();
            eng::input::injectPointerUp(p);
            step();
        }
    }
};

TEST_F(RewardWindow, EachFormShowsItsAmountAndItsButtons) {
    build(6);
    struct Case {
        const char* name;
        bool levelUp, green, tutorialDone;
        const char* prefix;
        // Expected visibility of getBtn, getBtnInGuide, doubleGetBtn and doubleGetNoBtn, in this
        // order.
        bool get, inGuide, dbl, decline;
    };
    const Case cases[] = {
        {"level complete", true, true, true, "+$", true, false, false, false},
        {"level complete in the tutorial", true, true, false, "+$", false, true, false, false},
        {"green bonus", false, true, true, "+$", true, false, false, false},
        {"coin bonus", false, false, true, "+10000", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the window opens: with the tutorial unfinished, the level-complete
        // form shows getBtnInGuide in place of getBtn.
        GameSave::Data().completTutorial = c.tutorialDone;
        // An empty balance lies in the lowest band, which fixes the coin bonus at the +10000 of
        // the table above.
        GameSave::Data().Coin = 0;
        if (c.levelUp) {
            reward()->Init(true);
            stepSeconds(0.6);
            // The amount comes from the level table at the current level, 6 here because of
            // build(6), and is shown with two decimals.
            EXPECT_EQ(textOf(reward()->numTex),
                      fmt::format("+${:.2f}", CsvManager::Instance->GetGreenCoinAddNumByLevel(6)));
            EXPECT_EQ(reward()->titleGrid->index(), 0);
        } else {
            openBonus(c.green);
            EXPECT_EQ(reward()->titleGrid->index(), 1);
            // Child 0 of the coin switch belongs to the green bonus, child 1 to the coin bonus.
            EXPECT_EQ(reward()->coinGrid->index(), c.green ? 0 : 1);
        }
        EXPECT_TRUE(textOf(reward()->numTex).starts_with(c.prefix)) << textOf(reward()->numTex);
        EXPECT_EQ(shown(reward()->getBtn.get()), c.get);
        EXPECT_EQ(shown(reward()->getBtnInGuide.get()), c.inGuide);
        EXPECT_EQ(shown(reward()->doubleGetBtn.get()), c.dbl);
        EXPECT_EQ(shown(reward()->doubleGetNoBtn.get()), c.decline);
        EXPECT_FALSE(shown(reward()->noBtn.get())) << "the plain decline stays hidden";
        EXPECT_TRUE(GameRoot::IsGamePaused);
        // Closing without a button must release the pause too; the next frame is enough for it.
        reward()->gameObject()->setActive(false);
        step();
        EXPECT_FALSE(GameRoot::IsGamePaused);
    }
}

TEST_F(RewardWindow, TheDoubleDeclineFadesInFromTwoToThreeSeconds) {
    build(6);
    openBonus(false);  // opened 0.6 s ago
    // 0.6 + 1.3 = 1.9 s after opening, just short of the fade's start at 2 s.
    stepSeconds(1.3);
    EXPECT_FLOAT_EQ(alphaOf(reward()->doubleGetNoBtn.get()), 0.0f);
    // Now 2.5 s, half way through the fade. The wide bounds leave room for its curve and for frame
    // rounding.
    stepSeconds(0.6);
    const float mid = alphaOf(reward()->doubleGetNoBtn.get());
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    // Now 3.1 s, past the end of the fade.
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(alphaOf(reward()->doubleGetNoBtn.get()), 1.0f);
}

TEST_F(RewardWindow, TheCoinStepFollowsTheBalanceBands) {
    build(6);
    // Both sides of each band edge: the edge value itself already belongs to the smaller step, so
    // 299999 still draws +10000 and 300000 draws +5000. A float holds these whole numbers exactly.
    const std::pair<float, const char*> bands[] = {
        {299999.0f, "+10000"}, {300000.0f, "+5000"}, {399999.0f, "+5000"}, {400000.0f, "+1000"},
        {449999.0f, "+1000"},  {450000.0f, "+100"},  {479999.0f, "+100"},  {480000.0f, "+10"},
    };
    for (auto [coins, label] : bands) {
        SCOPED_TRACE(coins);
        // Set before the draw, because the step is chosen from the balance at the moment the bonus
        // is drawn.
        GameSave::Data().Coin = coins;
        openBonus(false);
        EXPECT_EQ(textOf(reward()->numTex), label);
        // Left unanswered, so that no payout moves the balance set for the next band.
        reward()->gameObject()->setActive(false);
    }
}

// Draws straight from DrawBonus without opening the window, which makes a sample large enough to
// check the weights cheap.
TEST_F(RewardWindow, BonusDrawsAreMostlyCoinsAndEachGreenAmountAtItsWeight) {
    build(6);
    GameSave::Data().Coin = 0;
    // A fixed seed gives the same sequence in every run, so the tolerances below cannot fail now
    // and then by chance.
    VornUtils::MyRandom::Instance().SetSeed(7);
    std::map<float, int> seen;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++seen[UILevelDone::DrawBonus()];
    // One coin amount and seven green ones from 0.02 to 0.08. Checked before the lookups below,
    // since operator[] would add a missing amount to the map and so change its size.
    EXPECT_EQ(seen.size(), 8u);
    // The weights add up to one: 0.83 for coins, 0.05 for the smallest green amount and six times
    // 0.02 for the others. An amount of weight 0.02 is drawn about 400 times in 20000, and its
    // tolerance of 0.005 allows 100 either way.
    EXPECT_NEAR(seen[10000.0f] / double(kDraws), 0.83, 0.015);
    EXPECT_NEAR(seen[0.02f] / double(kDraws), 0.05, 0.006);
    for (float g : {0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f}) EXPECT_NEAR(seen[g] / double(kDraws), 0.02, 0.005) << g;
}

// Each answer pays once (a second press does nothing), asks for its advert
// and lets the game go on.
TEST_F(RewardWindow, EachAnswerPaysOnceWithItsAdvertAndResumes) {
    build(6);
    struct Case {
        const char* name;
        bool green;
        int button;  // 0 claim, 1 double, 2 decline the double, 3 plain decline
        // Factors of the drawn amount expected in each currency: a doubled bonus of 10000 has a
        // coin factor of 2 and must credit 20000.
        float coinsTimesNum, greenTimesNum;
        int interstitials, videos;
    };
    const Case cases[] = {
        {"claim a green bonus", true, 0, 0, 1, 0, 0},
        {"double a coin bonus", false, 1, 2, 0, 0, 1},
        {"decline the double", false, 2, 1, 0, 1, 0},
        {"plain decline", true, 3, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both balances start from zero, so what is found afterwards is the payout alone; the
        // empty coin balance also keeps the step at 10000.
        GameSave::Data().Coin = 0;
        GameSave::Data().USDCoin = 0;
        // A video was just watched: the claim wants no interstitial.
        DataManager::Instance().MarkAdsTime();
        openBonus(c.green);
        // Read before the press, while the window still holds the amount of this opening.
        const float num = reward()->num;
        // The cases share one scene and the counters run on, so each case compares differences.
        const int interstitials = stats().interstitials, videos = stats().rewardedVideos;
        const int taps = eng::audio::recordedPlays("UiTap");
        const size_t cubes = cubesInPlay().size();
        // In the order of Case::button, which indexes this array.
        eng::ui::PushButton* buttons[] = {reward()->getBtn.get(), reward()->doubleGetBtn.get(),
                                          reward()->doubleGetNoBtn.get(), reward()->noBtn.get()};
        if (c.button == 3) reward()->noBtn->gameObject()->setActive(true);  // hidden in every form
        pressTwice(buttons[c.button]);
        ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 2.0));
        // A few more frames after the window has gone, so that a late second credit or advert
        // would still be counted.
        stepSeconds(0.3);
        EXPECT_NEAR(GameSave::Data().Coin, c.coinsTimesNum * num, 1e-3);
        EXPECT_NEAR(GameSave::Data().USDCoin, c.greenTimesNum * num, 1e-5);
        EXPECT_EQ(stats().interstitials - interstitials, c.interstitials);
        EXPECT_EQ(stats().rewardedVideos - videos, c.videos);
        EXPECT_FALSE(GameRoot::IsGamePaused);
        // A bonus in mid-level must not move the level on, whichever button answers it.
        EXPECT_EQ(GameSave::Data().Level, 6);
        if (c.button == 3) {
            // Two presses but one tap sound: the second was ignored as a whole, not just its
            // payout.
            EXPECT_EQ(eng::audio::recordedPlays("UiTap") - taps, 1);
            EXPECT_EQ(cubesInPlay().size(), cubes) << "the arena is not set up again";
        }
    }
}

// The double and its decline let the arena move during the out-animation; a
// merge held under the window may then open the next bonus (a new calendar
// minute at level 10 and up) while this one is still popping out. That bonus
// opens once the last one is gone, and waits for its answer.
TEST_F(RewardWindow, ABonusOpenedWhileTheLastOneIsPoppingOutShowsAndWaits) {
    build(10);
    // Holds the wall clock still, so the calendar minute changes when the test says so and not by
    // chance in between.
    eng::platform::setClockOverride(eng::DateTime::now());
    DataManager::Instance().MarkAdsTime();
    openBonus(false);
    // 0.6 + 1.9 = 2.5 s after opening, so the fade is still running when the decline is pressed
    // and could carry over into the next opening.
    stepSeconds(1.9);  // the decline label is fading in
    press(reward()->doubleGetNoBtn.get());
    ASSERT_FALSE(GameRoot::IsGamePaused) << "the decline resumes at the press";
    ASSERT_TRUE(shown(reward())) << "still popping out";
    // 61 s reach another calendar minute from whatever second the clock was held at.
    eng::platform::setClockOverride(eng::DateTime::now().addSeconds(61));
    const int openings = reward()->Openings();
    // A tier below the target of level 10, so this is a merge that can bring a bonus and not a
    // win.
    announce(8);
    EXPECT_EQ(reward()->Openings(), openings) << "it waits while the last one pops out";
    ASSERT_TRUE(stepUntil([&] { return reward()->Openings() == openings + 1; }, 1.0));
    stepSeconds(0.6);
    // A fade left over from the last opening would have made the label visible by now; 0 shows
    // that the timeline began anew.
    EXPECT_FLOAT_EQ(alphaOf(reward()->doubleGetNoBtn.get()), 0.0f) << "the last opening's fade does not go on";
    // 1.5 s into the new opening: an end of the old out-animation reaching this window late would
    // have hidden it by now.
    stepSeconds(0.9);
    EXPECT_TRUE(shown(reward()));
    EXPECT_TRUE(reward()->IsAwaitingAnswer());
    EXPECT_TRUE(GameRoot::IsGamePaused);
    // The kind of this second bonus is left to the draw, so the test answers with whichever button
    // the form shows.
    eng::ui::PushButton* answer = shown(reward()->getBtn.get()) ? reward()->getBtn.get() : reward()->doubleGetNoBtn.get();
    const float coins = GameSave::Data().Coin, green = GameSave::Data().USDCoin;
    press(answer);
    EXPECT_TRUE(stepUntil([] { return !shown(reward()); }, 2.0));
    // The sum of both balances grows whether the bonus was green or in coins.
    EXPECT_GT(GameSave::Data().Coin + GameSave::Data().USDCoin, coins + green) << "the second bonus is paid";
    EXPECT_FALSE(GameRoot::IsGamePaused);
    // Hands the wall clock back, so that later code does not run at the held time.
    eng::platform::setClockOverride(std::nullopt);
}

TEST_F(RewardWindow, ThePlainDeclineOfTheLevelCompleteFormStillBeginsTheNextLevel) {
    // The win at level 4 stores level 5 and brings the window up in its level-complete form, with
    // no direct Init.
    build(4);
    announce(4);
    ASSERT_TRUE(stepUntil([] { return reward()->IsAwaitingAnswer(); }, 4.0));
    stepSeconds(0.6);
    const float green = GameSave::Data().USDCoin;
    // The window keeps this button hidden, so the test shows it before pressing.
    reward()->noBtn->gameObject()->setActive(true);
    press(reward()->noBtn.get());
    ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 2.0));
    // Time for the next level to be laid out and its first cube to be put in the holder.
    stepSeconds(0.75);
    EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, green) << "nothing credited";
    EXPECT_EQ(GameSave::Data().Level, 5);
    EXPECT_TRUE(BlockManager::Instance->haveBlockInHolder);
    EXPECT_FALSE(cubesInPlay().empty());
}

// The claim's interstitial: level above 7 and 180 s on the monotonic clock
// since the last advert time, whatever the wall clock did meanwhile.
TEST_F(RewardWindow, TheClaimAdvertWaitsOneHundredAndEightySecondsOnTheMonotonicClock) {
    struct Case {
        int level;
        std::optional<double> since;  // none: never written
        int wallShiftDays;
        bool advert;
    };
    // 180 s is inclusive: 179.0 and 179.9 give no advert, 180.0 does. Shifts of the wall clock by
    // days in either direction change nothing, level 7 gets none even after 500 s, and a time
    // never written counts as long ago.
    const Case cases[] = {
        {8, 179.0, 0, false}, {8, 180.0, 0, true},   {8, 179.0, 3, false}, {8, 180.0, -3, true},
        {7, 500.0, 0, false}, {8, std::nullopt, 0, true}, {12, 179.9, -400, false},
    };
    build(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " since " << c.since.value_or(-1) << " wall "
                                        << c.wallShiftDays);
        GameSave::Data().Level = c.level;
        DataManager& data = DataManager::Instance();
        // -1 is the state before any advert; it also wipes what the previous case marked.
        data.lastAdsMonotonic = -1;
        eng::platform::setClockOverride(eng::DateTime::now());
        if (c.since) {
            data.MarkAdsTime();
            // Moved by hand after the mark, so the distance is exactly the case's value. The
            // frames run by openBonus must not add to it: 179.9 s plus their 0.6 s would already
            // pass the limit.
            monotonic += *c.since;
        }
        eng::platform::setClockOverride(eng::DateTime::now().addSeconds(std::int64_t{c.wallShiftDays} * 86400));
        // A green bonus, because the claim button is shown in that form and not for coins.
        openBonus(true);
        const int before = stats().interstitials;
        press(reward()->getBtn.get());
        // Checked straight after the press: the advert is asked for at the claim, not when the
        // window has gone.
        EXPECT_EQ(stats().interstitials - before, c.advert ? 1 : 0);
        ASSERT_TRUE(stepUntil([] { return !shown(reward()); }, 2.0));
        eng::platform::setClockOverride(std::nullopt);
    }
}

class LoseWindow : public CycleTest {};

TEST_F(LoseWindow, ItsTimelineLeavesTheGameRunningAndStartOverWorksAtOnce) {
    build(9);
    lose()->Init();
    step();
    EXPECT_FALSE(GameRoot::IsGamePaused) << "the lose window does not pause";
    EXPECT_FALSE(lose()->thanskBtn->activeSelf());
    EXPECT_FLOAT_EQ(alphaOf(lose()->overagainBtn.get()), 0.0f);
    // About 2.8 s after opening, before the decline group appears at 3 s; the next step takes it
    // to 3.1 s.
    stepSeconds(2.8);
    EXPECT_FALSE(lose()->thanskBtn->activeSelf());
    stepSeconds(0.3);
    EXPECT_TRUE(lose()->thanskBtn->activeSelf()) << "the decline group at 3 s";
    // 4.1 s after opening, when the label's fade from 3 to 4 s is over.
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(alphaOf(lose()->overagainBtn.get()), 1.0f) << "the start-over label opaque by 4 s";
}

TEST_F(LoseWindow, StartOverIsPressableAtOnceAndStoresTheResetRecordAtOnce) {
    build(9);
    GameSave::Data().NowCore = 123;
    lose()->Init();
    // Long before the label starts to fade in at 3 s: the button takes a press while it is still
    // transparent.
    stepSeconds(0.3);
    press(lose()->overagainBtn.get());
    // The live record is set aside and blanked before loading, so the level checked next can only
    // come from storage. It is put back afterwards, and the rest of the test runs on the record
    // the game was using.
    GameSave::SaveData live = GameSave::Data();
    GameSave::Data() = GameSave::SaveData{};
    GameSave::Load();
    // A start over at level 9 goes back to level 7.
    EXPECT_EQ(GameSave::Data().Level, 7) << "stored at the press";
    GameSave::Data() = live;
    ASSERT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 2.0));
    EXPECT_EQ(GameSave::Data().Level, 7);
    EXPECT_EQ(stats().startOvers, 1);
    EXPECT_EQ(stats().interstitials, 1);
    stepSeconds(0.75);
    EXPECT_TRUE(BlockManager::Instance->haveBlockInHolder);
}

// Of the four scripts just the video that fills and pays continues the level. No fill, a failed
// playback and a video without its reward leave the loss unanswered, and the start over must then
// still work.
TEST_F(LoseWindow, ContinueAnswersByTheVideo) {
    struct Case {
        const char* script;
        bool continues;
    };
    bool first = true;
    for (const Case& c : {Case{"fill,reward", true}, Case{"nofill", false}, Case{"fill,playfail", false},
                          Case{"fill,noreward", false}}) {
        SCOPED_TRACE(c.script);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The first request is the preload at start-up; it fails, so the press asks anew.
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") + c.script);
        // Built after the override, since the preload during start-up already takes the first
        // entry of the script.
        build(9);
        lose()->Init();
        stepSeconds(0.5);
        eng::GameObject* cont = findBelow(lose()->transform(), "Ad_ContinueBtn");
        ASSERT_NE(cont, nullptr);
        press(cont->getComponent<eng::ui::PushButton>());
        // The results of these two waits are ignored on purpose: after a failed video the window
        // stays open, the second wait runs out after 2 s, and the expectations below judge the
        // state.
        stepUntil([] { return !lose()->IsVideoPending(); }, 40.0);
        stepUntil([] { return !lose()->IsOpen(); }, 2.0);
        EXPECT_EQ(stats().continues, c.continues ? 1 : 0);
        EXPECT_EQ(lose()->IsOpen(), !c.continues) << "a failed video leaves the window to answer";
        EXPECT_EQ(GameSave::Data().Level, 9) << "a continue plays the same level";
        if (!c.continues) {
            // The other way on still works.
            press(lose()->overagainBtn.get());
            EXPECT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 2.0));
            EXPECT_EQ(GameSave::Data().Level, 7);
        }
    }
}

// A video that answers after the window was closed (a win meanwhile) changes nothing.
TEST_F(LoseWindow, AVideoAnsweringLateAfterTheWindowClosedDoesNothing) {
    // Keeps the video on screen for a while, which leaves time to close the window before it
    // answers.
    eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=3");
    build(9);
    lose()->Init();
    stepSeconds(0.5);
    press(findBelow(lose()->transform(), "Ad_ContinueBtn")->getComponent<eng::ui::PushButton>());
    ASSERT_TRUE(lose()->IsVideoPending());
    // Closes the window as a win would but without winning, so no level change or emptied arena
    // blurs the cube count below.
    lose()->CloseForWin();
    const size_t cubes = cubesInPlay().size();
    // The pending state outlives the window: the late answer still has to arrive and clear it,
    // without continuing.
    ASSERT_TRUE(stepUntil([] { return !lose()->IsVideoPending(); }, 40.0));
    stepSeconds(0.5);
    EXPECT_EQ(stats().continues, 0);
    EXPECT_FALSE(lose()->IsOpen());
    EXPECT_EQ(cubesInPlay().size(), cubes) << "the level was not set up again";
}



// The video answers in the frame after it is asked for; a start over or a win
// in between has answered the loss already, and the window is still popping
// out when the video pays. It must not continue (and set the level up) again.
TEST_F(LoseWindow, AVideoPayingAfterAnotherAnswerInTheSameOpeningDoesNothing) {
    for (const bool startOver : {true, false}) {
        SCOPED_TRACE(startOver ? "start over" : "a win");
        // Renewed in both passes, the first included, so each starts with its counters at zero.
        TearDown();
        SetUp();
        build(9);
        lose()->Init();
        stepSeconds(0.5);
        press(findBelow(lose()->transform(), "Ad_ContinueBtn")->getComponent<eng::ui::PushButton>());
        // Guards the order the test depends on: the other answer below has to come before the
        // video's.
        ASSERT_TRUE(lose()->IsVideoPending());
        if (startOver) {
            press(lose()->overagainBtn.get());
        } else {
            announce(9);
        }
        ASSERT_FALSE(lose()->IsAwaitingAnswer());
        ASSERT_TRUE(stepUntil([] { return !lose()->IsVideoPending(); }, 2.0));
        // Without this the test would prove nothing new, since a video that answers after closing
        // is covered by the test above.
        ASSERT_TRUE(lose()->IsOpen()) << "the video answered while the window was still up";
        EXPECT_EQ(stats().continues, 0);
        EXPECT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 2.0));
        step(2);
        if (startOver) {
            EXPECT_EQ(GameSave::Data().Level, 7);
            EXPECT_EQ(stats().startOvers, 1);
            // One opening cube for each filled entry of CreatModel0; a second layout on top of the
            // first would raise the number of cubes above this count.
            size_t spots = 0;
            for (const auto& spot : BlockManager::Instance->CreatModel0) spots += spot ? 1 : 0;
            EXPECT_EQ(cubesInPlay().size(), spots) << "the level was laid out once";
        } else {
            // The win moved level 9 on to 10. A continue coming after it would have laid out cubes
            // in the arena, which the win left empty.
            EXPECT_EQ(GameSave::Data().Level, 10);
            EXPECT_EQ(stats().levelsWon, 1);
            EXPECT_TRUE(cubesInPlay().empty()) << "no level set up under the target window";
        }
    }
}

// The adverts' analytics: "show" at the press, "succes" once the video paid.
class AdvertAnalytics : public CycleTest {};

TEST_F(AdvertAnalytics, TheDoubleAndTheContinueReportShowThenSuccess) {
    build(6);
    // Started before the first advert press, so that both events of each advert can be recorded.
    VornNative::Analytics::AnalyticsWrapper::Instance().Init();
    step(2);
    GameSave::Data().Coin = 0;
    // Draws again until a coin bonus comes, the form that has the double button.
    for (int i = 0; i < 200 && !shown(reward()->doubleGetBtn.get()); ++i) {
        reward()->gameObject()->setActive(false);
        reward()->Init(false);
    }
    stepSeconds(0.6);
    press(reward()->doubleGetBtn.get());
    stepSeconds(1.0);
    // The order counts, and the second word is compared as the game spells it.
    EXPECT_EQ(adsPos("UILevelDone"), (std::vector<std::string>{"show", "succes"}));

    lose()->Init();
    stepSeconds(0.5);
    press(findBelow(lose()->transform(), "Ad_ContinueBtn")->getComponent<eng::ui::PushButton>());
    stepUntil([] { return !lose()->IsOpen(); }, 3.0);
    EXPECT_EQ(adsPos("UILoseWnd"), (std::vector<std::string>{"show", "succes"}));
}

// Opened by nothing in the game yet: the tests open them.
class LevelUpWindow : public CycleTest {};

TEST_F(LevelUpWindow, ItsRewardFollowsTheCoinTableCutNearTheFirstCard) {
    build(6);
    UILevelUp* w = VornUtils::UIManager::Instance->GetWindow<UILevelUp>(std::string("UILevelUp"));
    ASSERT_NE(w, nullptr);
    // The edges do not all fall the same way: 100000 still gives 5000 and 100001 gives 3000, while
    // 450000 and 475000 themselves already take the smaller amount. From 475000 on the reward is
    // 0, still shown as "+0".
    const std::pair<float, const char*> cases[] = {
        {0, "+5000"},      {100000, "+5000"}, {100001, "+3000"}, {449999, "+500"},
        {450000, "+100"},  {474999, "+100"},  {475000, "+0"},    {900000, "+0"},
    };
    for (auto [coins, label] : cases) {
        SCOPED_TRACE(coins);
        GameSave::Data().Coin = coins;
        // The callback may be empty here because the button is not pressed in this test. The label
        // shows the level passed plus one, 3 as "4".
        w->Init(3, {});
        EXPECT_EQ(textOf(w->coinNubTxt), label);
        EXPECT_EQ(textOf(w->LevelNubTxt), "4");
        EXPECT_TRUE(GameRoot::IsGamePaused);
        w->gameObject()->setActive(false);
        // The window is hidden past its button, so its closing is announced by hand before the
        // next case opens it again.
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, w->gameObject());
    }
}

TEST_F(LevelUpWindow, ItsButtonResumesRunsTheCallbackAndPaysOnce) {
    build(6);
    UILevelUp* w = VornUtils::UIManager::Instance->GetWindow<UILevelUp>(std::string("UILevelUp"));
    GameSave::Data().Coin = 0;
    int called = 0;
    w->Init(1, [&] { ++called; });
    stepSeconds(0.6);
    eng::GameObject* b = findBelow(w->transform(), "CloseBtn");
    ASSERT_NE(b, nullptr);
    // The place is kept from before the first press; the second press hits it while the window is
    // on its way out and must not run the callback or pay again.
    const eng::Vec2 p = placeOf(b->getComponent<eng::ui::PushButton>());
    for (int i = 0; i < 2; ++i) {
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
    }
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 5000.0f);
    EXPECT_FALSE(GameRoot::IsGamePaused);
    EXPECT_EQ(eng::audio::recordedPlays("UiTap"), 1);
    EXPECT_EQ(eng::audio::recordedPlays("WinSound"), 1);
}

TEST_F(LevelUpWindow, TheLevelStartWindowBeginsTheLevelTheFirstTimeOnly) {
    build(6);
    UITarLevelWnd* w = VornUtils::UIManager::Instance->GetWindow<UITarLevelWnd>(std::string("UITarLevelWnd"));
    ASSERT_NE(w, nullptr);
    // Removes the cubes that build laid out, so that those counted later can only come from this
    // window's button.
    BlockManager::Instance->ResetData();
    step();
    ASSERT_TRUE(cubesInPlay().empty());
    eng::GameObject* b = findBelow(w->transform(), "Begin_Btn");
    ASSERT_NE(b, nullptr);
    stepSeconds(0.6);
    press(b->getComponent<eng::ui::PushButton>());
    stepSeconds(0.6);
    const size_t opening = cubesInPlay().size();
    EXPECT_GT(opening, 0u) << "the level began";
    EXPECT_FALSE(shown(w));
    // Shown again by activation alone, so the window must remember that it has begun the level
    // already.
    w->gameObject()->setActive(true);
    stepSeconds(0.6);
    press(b->getComponent<eng::ui::PushButton>());
    stepSeconds(0.6);
    EXPECT_EQ(cubesInPlay().size(), opening) << "not begun twice";
    // Two sounds mean that the second press did reach the button, so the equal cube count is not
    // due to a missed press.
    EXPECT_GE(eng::audio::recordedPlays("btn_click"), 2);
}


// The currency bar in "Main": a credit is stored at once and shown a second
// later, at the total of that moment.
class CurrencyBarShown : public CycleTest {
protected:
    // A missing roll or label gives an empty text, which fails the comparison instead of crashing.
    static std::string shownText(VornUtils::UIRollNumber* roll) {
        const auto* l = roll ? roll->gameObject()->getComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : std::string();
    }
};

TEST_F(CurrencyBarShown, OverlappingCreditsAreStoredAtOnceAndShownLaterAtTheTotal) {
    // Set before build, so the bar comes up with this total and has nothing to roll towards.
    GameSave::Data().Coin = 12340;
    build(6);
    UIMoneyWnd* bar = window<UIMoneyWnd>();
    ASSERT_NE(bar, nullptr);
    step();
    EXPECT_EQ(shownText(bar->_uiRollCoinNub.get()), "12,340") << "whole, grouped";
    // Drops the sounds of start-up, so the count at the end belongs to these credits.
    eng::audio::clearRecording();
    bar->AddCoin(100);
    stepSeconds(0.5);
    bar->AddCoin(50);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 12490.0f) << "both stored before either is shown";
    // Half a second after the first credit the bar still aims at the old total, although the
    // record is already 150 higher.
    EXPECT_FLOAT_EQ(bar->_uiRollCoinNub->targetValue(), 12340.0f);
    // 1.1 s after the first credit and 0.6 s after the second: just the first catch-up is due, yet
    // it goes to 12490 and not to 12440.
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->_uiRollCoinNub->targetValue(), 12490.0f) << "the first catch-up goes to the total of its moment";
    stepSeconds(3.0);
    EXPECT_EQ(shownText(bar->_uiRollCoinNub.get()), "12,490");
    EXPECT_GE(eng::audio::recordedPlays("gold_get"), 1) << "the coins arrived";
}

TEST_F(CurrencyBarShown, GreenCoinsShowTwoDecimalsAndSoundAtOnceAndOnArrival) {
    GameSave::Data().USDCoin = 0;
    build(6);
    UIMoneyWnd* bar = window<UIMoneyWnd>();
    eng::audio::clearRecording();
    bar->AddGreenCoin(0.1f);
    // The second credit comes in the same frame. Both have to sound and add up, and the shown
    // $0.30 hides the float's rounding of 0.1 + 0.2.
    bar->AddGreenCoin(0.2f);
    EXPECT_EQ(eng::audio::recordedPlays("gold_get"), 2) << "at once, each";
    EXPECT_EQ(eng::audio::recordedPlays("Getd"), 0);
    stepSeconds(4.0);
    EXPECT_GE(eng::audio::recordedPlays("Getd"), 1) << "on arrival";
    EXPECT_EQ(shownText(bar->_uiRollGreenNub.get()), "$0.30");
}

TEST_F(CurrencyBarShown, TheCashOutButtonsAreGreyedAndDoNothing) {
    build(6);
    UIMoneyWnd* bar = window<UIMoneyWnd>();
    for (const char* name : {"TXbarBtn", "GreenTXBtn"}) {
        SCOPED_TRACE(name);
        eng::GameObject* b = findBelow(bar->transform(), name);
        ASSERT_NE(b, nullptr);
        // A copy of the record before the press, to show that the press took no coins.
        const GameSave::SaveData before = GameSave::Data();
        press(b->getComponent<eng::ui::PushButton>());
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(GameSave::Data().Coin, before.Coin);
        EXPECT_FALSE(GameRoot::IsGamePaused) << "no window opened";
    }
}

class GameHud : public CycleTest {
protected:
    // A settled cube held outside the play zone.
    static BlockCtrl* cubeOutside() {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(9));
        go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
        // Two units beyond the zone's radius, clear of the edge, so that no rounding puts it
        // inside.
        go->transform()->setPosition({BlockManager::kZoneRadius + 2.0f, 0.5f, 0.0f});
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        c->ResetData();
        // Set after ResetData, so that the reset cannot undo it.
        c->isFistCollision = true;
        // Forces and contacts do not move a kinematic body, so the cube stays where a test puts
        // it.
        if (auto* body = go->getComponent<eng::Rigidbody>()) body->setKinematic(true);
        return c;
    }
};

TEST_F(GameHud, TheLoseCountdownOpensTheLoseWindowOnceAndIsResetByACubeComingBack) {
    build(6);
    BlockCtrl* out = cubeOutside();
    stepSeconds(10.0);
    EXPECT_EQ(lose()->Openings(), 0);
    out->transform()->setPosition({-2.0f, 0.5f, -4.0f});  // back inside
    // Two frames inside give the countdown the chance to notice the cube and start over.
    step(2);
    out->transform()->setPosition({BlockManager::kZoneRadius + 2.0f, 0.5f, 0.0f});
    // 24.5 s of play in all but 14.5 s since the cube left again: a countdown that had not been
    // reset would have ended at 15 s.
    stepSeconds(14.5);
    EXPECT_EQ(lose()->Openings(), 0) << "the countdown began again when the cube came back";
    // 15.2 s outside without a break, just past the 15 s countdown.
    stepSeconds(0.7);
    EXPECT_EQ(lose()->Openings(), 1);
    stepSeconds(5.0);
    EXPECT_EQ(lose()->Openings(), 1) << "once";
}

// The lose window does not pause: cubes keep moving under it, and one that
// rolls back in and out again must not open the loss a second time (that
// would restart its timeline and drop a continue video already under way).
TEST_F(GameHud, ACountdownEndingAgainWhileTheLossIsShownOpensNoSecondOne) {
    // Longer than the second countdown of 15 s, so the video is still under way when that one
    // ends.
    eng::Settings::shared().applyOverride("sim.ads.headless_screen_time=20");
    build(9);
    BlockCtrl* out = cubeOutside();
    ASSERT_TRUE(stepUntil([] { return lose()->IsOpen(); }, 16.0));
    stepSeconds(0.5);
    press(findBelow(lose()->transform(), "Ad_ContinueBtn")->getComponent<eng::ui::PushButton>());
    ASSERT_TRUE(lose()->IsVideoPending());
    out->transform()->setPosition({-2.0f, 0.5f, -4.0f});  // back inside
    step(2);
    out->transform()->setPosition({BlockManager::kZoneRadius + 2.0f, 0.5f, 0.0f});
    // Past the 15 s in which a new countdown would end; one opening and one loss show that it had
    // no effect.
    stepSeconds(15.5);
    EXPECT_EQ(lose()->Openings(), 1);
    EXPECT_EQ(stats().losses, 1);
    EXPECT_TRUE(lose()->thanskBtn->activeSelf()) << "the timeline went on";
    ASSERT_TRUE(stepUntil([] { return !lose()->IsVideoPending(); }, 40.0));
    EXPECT_TRUE(stepUntil([] { return !lose()->IsOpen(); }, 2.0)) << "the watched video continues";
    EXPECT_EQ(stats().continues, 1);
}

TEST_F(GameHud, APausingWindowStopsTheLoseCountdown) {
    build(6);
    cubeOutside();
    stepSeconds(10.0);
    reward()->Init(false);
    // Longer than the whole countdown, so it would have ended under the window if it had gone on
    // there.
    stepSeconds(20.0);
    EXPECT_EQ(lose()->Openings(), 0);
    reward()->gameObject()->setActive(false);
    // 10 + 4.8 = 14.8 s of unpaused play, just short of the limit; the next 0.4 s pass it. The
    // countdown stopped under the window and was not reset.
    stepSeconds(4.8);
    EXPECT_EQ(lose()->Openings(), 0);
    stepSeconds(0.4);
    EXPECT_EQ(lose()->Openings(), 1);
}


TEST_F(GameHud, EachMergeScoresIsStoredAndShowsItsComboLabelAndPraise) {
    build(6);
    UIGameWnd* hud = UIGameWnd::Instance();
    // Pins the score to four points a combo step, whatever core level the stored record has.
    hud->coreLevel = 1;
    const int before = hud->nowNub;
    struct Case {
        int combo;
        int praiseLo, praiseHi;  // -1: none
    };
    // A single merge brings no praise, a combo of three one of the entries 0 to 2, a combo of five
    // one of 3 to 6. Ranges are checked because the entry within them is not fixed.
    for (const Case& c : {Case{1, -1, -1}, Case{3, 0, 2}, Case{5, 3, 6}}) {
        SCOPED_TRACE(c.combo);
        const int score = hud->nowNub;
        const size_t labels = hud->GuiTransfom->transform()->childCount();
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{0, 0.5f, 0}, c.combo);
        EXPECT_EQ(hud->nowNub, score + 4 * c.combo) << "four a combo step below core level 10";
        // Loads into a blank record so that the score compared is the stored one, then gives the
        // live record back.
        GameSave::SaveData live = GameSave::Data();
        GameSave::Data() = GameSave::SaveData{};
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().NowCore, hud->nowNub) << "saved at the merge";
        GameSave::Data() = live;
        EXPECT_EQ(hud->GuiTransfom->transform()->childCount(), labels + 1) << "a floating label";
        EXPECT_EQ(hud->comboNub_Txt->text(), "X" + std::to_string(c.combo));
        EXPECT_TRUE(hud->ComboObj->activeSelf());
        // Noted before the combo display runs out, so that a combo without praise can be shown to
        // have left it alone.
        const int praise = hud->LastPraise();
        stepSeconds(UIGameWnd::kComboShowSeconds + 0.1);
        EXPECT_FALSE(hud->ComboObj->activeSelf());
        if (c.praiseLo < 0) {
            EXPECT_EQ(hud->LastPraise(), praise);
        } else {
            EXPECT_GE(hud->LastPraise(), c.praiseLo);
            EXPECT_LE(hud->LastPraise(), c.praiseHi);
        }
        stepSeconds(1.5);
        EXPECT_EQ(hud->GuiTransfom->transform()->childCount(), labels) << "the label is gone after its flight";
    }
    // 4 * (1 + 3 + 5) = 36 over the three merges.
    EXPECT_EQ(hud->nowNub, before + 36);
}

// The listed steps are 4 below core level 10 and half the level from there on, rounded down, so 10
// and 11 both give 5. The listed targets fit 200 + 5 * (core * core / 2): for 3 that is 200 + 5 *
// 4 = 220, for 10 it is 200 + 5 * 50 = 450.
TEST_F(GameHud, ScoreStepsAndTargetsAtTheirEdges) {
    for (auto [core, step] : {std::pair{1, 4}, {9, 4}, {10, 5}, {11, 5}, {20, 10}})
        EXPECT_EQ(UIGameWnd::ScoreStep(core), step) << core;
    // Integer halving before the factor: 3 * 3 / 2 = 4.
    for (auto [core, target] : {std::pair{1, 200}, {2, 210}, {3, 220}, {10, 450}})
        EXPECT_EQ(UIGameWnd::TargetFor(core), target) << core;
}

TEST_F(GameHud, TheTaskDotFollowsTheUnlockedTasks) {
    build(6);
    UIGameWnd* hud = UIGameWnd::Instance();
    ASSERT_NE(hud, nullptr);
    const int tasks = static_cast<int>(GameSave::Data().taskRecordArry.size());
    struct Case {
        int level;
        int doneUpTo;  // tasks 0 .. this are done (-1: none)
        std::optional<bool> dot;  // none: left as it was
    };
    // The first task opens at level 11 and the second at 15; at 1000 they are all open. The dot
    // shows while an open task is not done: with task 0 done it is off at 14 and on at 15.
    const Case cases[] = {
        {10, -1, std::nullopt}, {11, -1, true}, {11, 0, false}, {14, 0, false},
        {15, 0, true},          {15, 1, false}, {1000, tasks - 1, false}, {1000, tasks - 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " done to " << c.doneUpTo);
        GameSave::Data().Level = c.level;
        for (int i = 0; i < tasks; ++i) GameSave::Data().taskRecordArry[static_cast<size_t>(i)] = i <= c.doneUpTo;
        // Checked from both starting states, because a dot that is switched off and one that is
        // left alone look the same when it was off before.
        hud->pointIma->setActive(false);
        hud->OnFreshPoint();
        EXPECT_EQ(hud->pointIma->activeSelf(), c.dot.value_or(false));
        hud->pointIma->setActive(true);
        hud->OnFreshPoint();
        EXPECT_EQ(hud->pointIma->activeSelf(), c.dot.value_or(true)) << "untouched when no task is open yet";
    }
}

TEST_F(GameHud, TheSignInDotShowsUntilTodaysSignIn) {
    eng::DateTime day = eng::DateTime::now();
    // Noon keeps both dates far from midnight, so a day less of 86400 s gives yesterday's date.
    day.hour = 12;
    for (bool signedToday : {false, true}) {
        SCOPED_TRACE(signedToday);
        if (signedToday) {
            TearDown();
            SetUp();
        }
        // Clock and stored date are set before build, as the HUD must find them when it comes up.
        eng::platform::setClockOverride(day);
        GameSave::Data().lastSignDate = (signedToday ? day : day.addSeconds(-86400)).toText();
        build(6);
        UIGameWnd* hud = UIGameWnd::Instance();
        step();
        EXPECT_EQ(hud->signPointIma->activeSelf(), !signedToday);
    }
}

}  // namespace
}  // namespace cycletest
