// The prize wheel in "Main": its draw, its spin frame by frame, where it comes
// to rest, what each segment pays, the full-record rule, its videos and its
// close, and the HUD's spin button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/tween/tween.h"
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

using Prize = WheelTest;

TEST_F(Prize, EachDrawAtTheEdgesOfTheRunningSumsLandsOnItsSegment) {
    build(6);
    openWheel();
    struct Case {
        int r, segment;
    };
    // Running sums of 80, 519, 80, 80, 1, 80, 80, 80: 80, 599, 679, 759, 760, 840, 920, 1000.
    const Case cases[] = {{0, 0},   {79, 0},  {80, 1},  {598, 1}, {599, 2}, {678, 2}, {679, 3}, {758, 3},
                          {759, 4}, {760, 5}, {839, 5}, {840, 6}, {919, 6}, {920, 7}, {999, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        scriptDraws({c.r});
        EXPECT_EQ(wheel()->GetAward(), c.segment);
        EXPECT_EQ(wheel()->awardIndex, c.segment);
    }
    // Weights that leave part of the range unclaimed give segment 0 there.
    wheel()->probabArry = {100, 100, 100, 100, 100, 100, 100, 100};
    scriptDraws({799, 800, 999});
    EXPECT_EQ(wheel()->GetAward(), 7);
    EXPECT_EQ(wheel()->GetAward(), 0);
    EXPECT_EQ(wheel()->GetAward(), 0);
}

// The seeded stream's draws match the weights, and a full record only ever
// lands on the empty segment or the last chip prize, half and half. The bound
// is five standard deviations of each count.
TEST_F(Prize, TheWeightsAndTheFullRecordRuleHoldOverManySeededDraws) {
    build(6);
    openWheel();
    constexpr int kDraws = 200000;
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full record" : "ordinary record");
        GameSave::Data().isFull = full;
        std::array<int, wheel::kSegments> counts{};
        for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(wheel()->GetAward())];
        for (int s = 0; s < wheel::kSegments; ++s) {
            SCOPED_TRACE(s);
            double p = wheel::kWeightsAtCreation[static_cast<std::size_t>(s)] / 1000.0;
            if (full) p = (s == wheel::kEmptySegment || s == wheel::kLastChipSegment) ? 0.5 : 0.0;
            const double expected = kDraws * p;
            const double bound = 5 * std::sqrt(kDraws * p * (1 - p));
            EXPECT_NEAR(counts[static_cast<std::size_t>(s)], expected, bound);
        }
        if (!full) {
            EXPECT_GT(counts[wheel::kEmptySegment], 0) << "the empty segment is drawn now and then";
        }
    }
}

TEST_F(Prize, EverySegmentComesToRestUnderThePointerAfterSevenTurnsAndItsShare) {
    build(6);
    for (int s = 0; s < wheel::kSegments; ++s) {
        SCOPED_TRACE(s);
        openWheel();
        scriptDraws({drawFor(s)});
        wheel()->CheckReward(false);
        ASSERT_TRUE(wheel()->IsSpinning());
        EXPECT_NEAR(discAngle(), 22.5, 1e-3) << "a spin starts at 22.5°";
        double turned = 0;
        for (double t : followSpin()) turned += t;
        ASSERT_FALSE(wheel()->IsSpinning());
        EXPECT_NEAR(turned, 2520 + 45 * s, 1e-2);
        EXPECT_NEAR(discAngle(), 22.5 + 45 * s, 1e-3);
        EXPECT_EQ(segmentUnderPointer(), s);
        // Let it pay and close before the next opening.
        ASSERT_TRUE(finishSpin());
    }
}

// 5°, 10° … 40° a step, 45° a step for 30 + s steps, 44° … 9°, 8° … 1°, each
// step's turn drawn over its three frames: every frame moves the disc.
TEST_F(Prize, TheDiscMovesInEveryFrameAcceleratingCruisingAndEasingOut) {
    build(6);
    openWheel();
    const int s = 7;
    scriptDraws({drawFor(s)});
    wheel()->CheckReward(false);
    const std::vector<double> turns = followSpin();
    const int steps = 8 + 30 + s + 36 + 8;
    ASSERT_EQ(turns.size(), static_cast<std::size_t>(steps * 3)) << "0.05 s steps of three frames";
    double total = 0;
    for (std::size_t f = 0; f < turns.size(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_GT(turns[f], 0.1) << "the disc moves in every frame of the spin";
        total += turns[f];
        const std::size_t step = f / 3;
        if (f % 3 != 0) {
            EXPECT_NEAR(turns[f], turns[f - 1], 1e-3) << "even within a step";
            continue;
        }
        if (step == 0) continue;
        const double before = turns[f - 1];
        if (step < 8) {
            EXPECT_GT(turns[f], before + 1) << "accelerating";
        } else if (step < 8 + 30 + s) {
            EXPECT_NEAR(turns[f], 15.0, 1e-3) << "cruising at 45° a step";
        } else {
            EXPECT_LT(turns[f], before) << "easing out";
        }
    }
    EXPECT_NEAR(total, 2835, 1e-2);
    EXPECT_NEAR(turns.front(), 5.0 / 3, 1e-3);
    EXPECT_NEAR(turns.back(), 1.0 / 3, 1e-3);
    EXPECT_NEAR(discAngle(), 22.5 + 315, 1e-3);
}

TEST_F(Prize, TheRimLampsBlinkAndTheSpinSoundFadesThenStopsBeforeTheCreep) {
    build(6);
    openWheel();
    scriptDraws({drawFor(2)});
    wheel()->CheckReward(false);
    eng::AudioEmitter& sound = wheel()->roteteSouce->emitter();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.loop());
    EXPECT_NEAR(sound.volume(), 0.8f, 1e-4f);
    int blinks = 0;
    bool lit = wheel()->aniBg->activeSelf();
    float quietest = 1;
    double stoppedAt = -1;
    const double start = eng::Time::time();
    while (wheel()->IsSpinning()) {
        step();
        if (wheel()->aniBg->activeSelf() != lit) {
            lit = !lit;
            ++blinks;
        }
        if (sound.isPlaying()) quietest = std::min(quietest, sound.volume());
        else if (stoppedAt < 0) stoppedAt = eng::Time::time() - start;
    }
    EXPECT_GT(blinks, 20) << "the lamps blink through the spin";
    EXPECT_NEAR(quietest, 0.08f, 1e-3f) << "36 drops of 0.02";
    // The creep's eight steps (8° .. 1°) come after the sound has stopped.
    const double spin = (8 + 30 + 2 + 36 + 8) * 0.05;
    EXPECT_NEAR(stoppedAt, spin - 7 * 0.05, 0.02);
    EXPECT_FALSE(sound.isPlaying());
}

// What each segment hands the reward window, and what its answer pays: the
// coin segment once declined, twice after a video; chips by themselves.
TEST_F(Prize, EachSegmentShowsItsPrizeInTheRewardWindowAndPaysIt) {
    build(6);
    GameSave::Data().Coin = 0;
    const int coinStep = DataManager::Instance().coinAddNum();
    struct Case {
        int segment;
        bool video;
        int index, chip;  // what the reward window shows; index -1: no window
        int coinsPaid;    // in coin steps
    };
    const Case cases[] = {{0, false, 1, 1, 0}, {1, false, 0, -1, 1}, {1, true, 0, -1, 2}, {2, false, 1, 2, 0},
                          {3, false, 1, 3, 0}, {4, false, -1, -1, 0}, {5, false, 1, 4, 0}, {6, false, 1, 5, 0},
                          {7, false, 1, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment << (c.video ? " with the video" : ""));
        openWheel();
        const GameSave::SaveData before = GameSave::Data();
        const rewards::CycleStats statsBefore = stats();
        const int amount = wheel()->numArry[static_cast<std::size_t>(c.segment)];
        const int openingsBefore = rewardWindow() ? rewardWindow()->Openings() : 0;
        scriptDraws({drawFor(c.segment)});
        wheel()->CheckReward(false);
        followSpin();
        stepSeconds(1.0);  // the highlight's lap and the half second before the hand-over
        if (c.index < 0) {
            EXPECT_FALSE(rewardOpen()) << "nothing won, no reward window";
        } else {
            ASSERT_TRUE(rewardOpen());
            EXPECT_EQ(rewardWindow()->Openings(), openingsBefore + 1);
            EXPECT_EQ(rewardWindow()->Index(), c.index);
            EXPECT_EQ(rewardWindow()->Num(), amount);
            EXPECT_EQ(rewardWindow()->ChipIndex(), c.chip);
            EXPECT_EQ(rewardWindow()->IsNoAds(), c.index == 1) << "chips are granted by themselves";
        }
        ASSERT_TRUE(finishSpin(c.video));
        EXPECT_EQ(stats().spins, statsBefore.spins + 1);
        for (int p = 0; p < static_cast<int>(before.prizeChipNum.size()); ++p) {
            const int added = GameSave::Data().prizeChipNum[static_cast<std::size_t>(p)] -
                              before.prizeChipNum[static_cast<std::size_t>(p)];
            EXPECT_EQ(added, p == c.chip ? amount : 0) << "prize " << p;
        }
        EXPECT_EQ(stats().chipsCredited - statsBefore.chipsCredited, c.chip >= 0 ? amount : 0);
        if (c.segment == wheel::kCoinSegment) {
            EXPECT_EQ(amount, coinStep) << "the coin segment shows the coin step";
        }
        EXPECT_EQ(GameSave::Data().Coin - before.Coin, c.coinsPaid * coinStep);
        EXPECT_EQ(stats().minigameCoins - statsBefore.minigameCoins, c.coinsPaid * coinStep);
        GameSave::Data().Coin = 0;
    }
}

// With a full record the draw is replaced: the disc stops on what is paid.
TEST_F(Prize, AFullRecordStopsTheDiscOnTheSegmentItPays) {
    struct Case {
        int coin, rest, prize;
    };
    for (const Case& c : {Case{0, wheel::kEmptySegment, -1}, Case{1, wheel::kLastChipSegment, 6}}) {
        SCOPED_TRACE(c.coin);
        TearDown();
        SetUp();
        GameSave::Data().isFull = true;
        build(6);
        openWheel();
        const std::vector<int> chipsBefore = GameSave::Data().prizeChipNum;
        const double coinsBefore = GameSave::Data().Coin;
        // The coin segment drawn, then the full record's half-and-half draw.
        scriptDraws({drawFor(wheel::kCoinSegment), c.coin});
        wheel()->CheckReward(false);
        followSpin();
        EXPECT_EQ(segmentUnderPointer(), c.rest);
        EXPECT_EQ(wheel()->awardIndex, c.rest);
        stepSeconds(1.0);
        EXPECT_EQ(rewardOpen(), c.prize >= 0);
        if (rewardOpen()) {
            EXPECT_EQ(rewardWindow()->ChipIndex(), c.prize) << "the window shows what is paid";
            EXPECT_EQ(rewardWindow()->Num(), wheel()->numArry[wheel::kLastChipSegment]);
        }
        ASSERT_TRUE(finishSpin());
        EXPECT_EQ(GameSave::Data().Coin, coinsBefore) << "no coins";
        for (std::size_t p = 0; p < chipsBefore.size(); ++p)
            EXPECT_EQ(GameSave::Data().prizeChipNum[p] - chipsBefore[p],
                      static_cast<int>(p) == c.prize ? wheel()->numArry[wheel::kLastChipSegment] : 0);
    }
}

TEST_F(Prize, TheSpinButtonAsksForAVideoAndOnlyASuccessSpins) {
    struct Case {
        const char* script;
        bool spins;
    };
    bool first = true;
    for (const Case& c : {Case{"fill,reward", true}, Case{"nofill", false}, Case{"fill,noreward", false}}) {
        SCOPED_TRACE(c.script);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The first request is the preload at start-up; it fails, so the press asks anew.
        eng::Settings::shared().applyOverride(std::string("sim.ads.rewarded.script=nofill;") + c.script);
        build(6);
        openWheel();
        press(wheel()->startBtn.get());
        stepUntil([] { return !wheel()->IsVideoPending(); }, 40.0);
        EXPECT_EQ(wheel()->IsSpinning(), c.spins);
        EXPECT_EQ(wheel()->SpinsThisOpening(), c.spins ? 1 : 0);
        if (c.spins) {
            EXPECT_FALSE(wheel()->startBtn->gameObject()->activeSelf()) << "hidden while it spins";
            EXPECT_FALSE(wheel()->startBtnSine->enabled()) << "its pulse stopped";
            EXPECT_EQ(wheel()->startBtnGreyOut->factor(), 1.0f) << "and greyed";
            EXPECT_FALSE(wheel()->closeBtn->isInteractable()) << "no close while it spins";
            EXPECT_FALSE(wheel()->IsAwaitingAnswer());
            continue;
        }
        // Nothing granted: the window stays open to answer, and its close closes it.
        EXPECT_TRUE(wheel()->IsAwaitingAnswer());
        EXPECT_EQ(wheel()->startBtnGreyOut->factor(), 0.0f);
        float smallest = 2, largest = 0;
        for (int f = 0; f < 90; ++f, step()) {
            smallest = std::min(smallest, wheel()->startBtn->transform()->localScale().x);
            largest = std::max(largest, wheel()->startBtn->transform()->localScale().x);
        }
        EXPECT_GT(largest - smallest, 0.05f) << "the spin button pulses while it waits";
        EXPECT_TRUE(GameRoot::IsGamePaused);
        eng::audio::clearRecording();
        press(wheel()->closeBtn.get());
        EXPECT_TRUE(stepUntil([] { return !wheel()->gameObject()->activeSelf(); }, 2.0));
        EXPECT_FALSE(GameRoot::IsGamePaused);
        EXPECT_EQ(eng::audio::recordedPlays("UiTap"), 1);
        EXPECT_EQ(eng::audio::recordedPlays("mybgm"), 1);
        EXPECT_EQ(stats().spins, 0);
    }
}

// The award box's free spin: the spin button hidden before it is shown again
// once the wheel has paid and closed itself, and play goes on.
TEST_F(Prize, AfterItsPayTheWheelClosesItselfAndShowsItsSpinButtonAgain) {
    build(6);
    openWheel();
    EXPECT_TRUE(GameRoot::IsGamePaused);
    wheel()->startBtn->gameObject()->setActive(false);
    scriptDraws({drawFor(wheel::kEmptySegment)});
    wheel()->CheckReward(false);
    followSpin();
    eng::audio::clearRecording();
    // The highlight runs one lap around the rim, eight steps of 45°, and ends where it began.
    eng::Transform* highlight = wheel()->selectBg->transform();
    const eng::Vec3 from = highlight->position();
    const float startTurn = highlight->localEulerAngles().z;
    stepSeconds(0.06);
    EXPECT_TRUE(wheel()->selectBg->activeSelf());
    EXPECT_NEAR(turnBetween(startTurn, highlight->localEulerAngles().z), -45.0, 1e-3) << "its first step, clockwise";
    stepSeconds(0.35);
    EXPECT_NEAR(turnBetween(startTurn, highlight->localEulerAngles().z), 0.0, 1e-3) << "a full lap";
    EXPECT_NEAR((highlight->position() - from).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(eng::audio::recordedPlays("addAward"), 1);
    // The 0.5 s before the hand-over, then most of the second before the close.
    stepSeconds(0.5 + 0.9);
    EXPECT_TRUE(wheel()->IsOpen()) << "a second passes before it closes";
    ASSERT_TRUE(stepUntil([] { return !wheel()->gameObject()->activeSelf(); }, 1.0));
    EXPECT_TRUE(wheel()->startBtn->gameObject()->activeSelf());
    EXPECT_TRUE(wheel()->startBtnSine->enabled()) << "pulsing again";
    EXPECT_EQ(wheel()->startBtnGreyOut->factor(), 0.0f);
    EXPECT_TRUE(wheel()->closeBtn->isInteractable());
    EXPECT_FALSE(GameRoot::IsGamePaused);
    EXPECT_EQ(eng::audio::recordedPlays("mybgm"), 1);
    EXPECT_EQ(stats().spins, 1);
}

// The HUD's wheel button: the press's punch and a second one, a click, the wheel.
TEST_F(Prize, TheHudSpinButtonPunchesTwiceClicksAndOpensTheWheel) {
    build(6);
    eng::GameObject* button = findBelow(UIGameWnd::Instance()->transform(), "spinbtn");
    ASSERT_NE(button, nullptr);
    eng::Transform* t = button->transform();
    eng::audio::clearRecording();
    press(button->getComponent<eng::ui::PushButton>());
    EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 1);
    EXPECT_EQ(eng::audio::recordedPlays("spinbgm"), 1);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_TRUE(wheel()->IsOpen());
    EXPECT_TRUE(GameRoot::IsGamePaused);
    float smallest = t->localScale().x, largest = smallest;
    stepUntil([&] {
        smallest = std::min(smallest, t->localScale().x);
        largest = std::max(largest, t->localScale().x);
        return !eng::tween::isTweening(t);
    }, 1.0);
    EXPECT_LT(smallest, 0.97f) << "it gave way";
    EXPECT_GT(largest, 1.01f) << "and swelled with the second punch";
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f) << "and came back to its size";
    EXPECT_NEAR(t->localScale().y, 1.0f, 1e-4f);
    EXPECT_EQ(wheel()->coinNumTex->text(), std::to_string(DataManager::Instance().coinAddNum()));
}

// The coin segment pays the coin step of the balance at each opening.
TEST_F(Prize, TheCoinSegmentFollowsTheBalanceAtEachOpening) {
    build(6);
    std::vector<std::string> shown;
    for (const float coins : {0.0f, 5e6f}) {
        SCOPED_TRACE(coins);
        GameSave::Data().Coin = coins;
        openWheel();
        const std::string step = std::to_string(DataManager::Instance().coinAddNum());
        EXPECT_EQ(wheel()->numArry[wheel::kCoinSegment], DataManager::Instance().coinAddNum());
        EXPECT_EQ(wheel()->coinNumTex->text(), step);
        EXPECT_EQ(findBelow(wheel()->content->transform(), "Segment1")
                      ->getComponentInChildren<eng::ui::Label>(true)->text(), step);
        shown.push_back(step);
        press(wheel()->closeBtn.get());
        ASSERT_TRUE(stepUntil([] { return !wheel()->gameObject()->activeSelf(); }, 2.0));
    }
    EXPECT_NE(shown[0], shown[1]) << "a richer player is offered a smaller step";
}

}  // namespace
}  // namespace wheeltest
