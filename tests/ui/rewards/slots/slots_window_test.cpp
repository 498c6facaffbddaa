// The slot machine in "Main", rolled by pointer presses: the weighted draw,
// the win's timeline through the reward window, no-win stops, the guards
// while the reels run, a draw no weight passes, and rolls, sounds and
// buttons staying with the opening that started them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "slots_fixture.h"

namespace cycletest {
namespace {

constexpr std::array<int, 5> kOnlyNoWin{100, 0, 0, 0, 0};

TEST_F(SlotsTest, TheHudButtonPunchesTwiceClicksAndOpensTheMachineOverAPausedGame) {
    build();
    eng::GameObject* button = hudButton("slotsbtn");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(buttonOf(button)->isInteractable());
    press(buttonOf(button));
    EXPECT_EQ(plays("btn_click"), 1);
    EXPECT_EQ(eng::tween::kill(button->transform()), 2) << "the press's punch and the slots button's own";
    ASSERT_NE(slots(), nullptr);
    EXPECT_TRUE(slots()->IsOpen());
    EXPECT_TRUE(GameRoot::IsGamePaused);
    EXPECT_EQ(music(), "marvisk_main_spuwe6y");
    EXPECT_TRUE(shown(slots()->startBtn.get()->getComponent<eng::ui::PushButton>())) << "a free roll from the HUD";
    EXPECT_FALSE(slots()->AdBtnObj->activeSelf()) << "the video roll only after a roll";
    EXPECT_EQ(VornUtils::UIManager::Instance->TopModalWindow(), static_cast<VornUtils::IModalWindow*>(slots()));
}

// r from 1 to 100 against the running sums: the first sum above r wins.
TEST_F(SlotsTest, TheDrawPicksTheFirstRunningSumAboveIt) {
    build();
    openFromHud();
    struct Case {
        std::vector<int> weights;
        int r, outcome;
    };
    const std::vector<int> creation(UISlotsWnd::kCreationWeights.begin(), UISlotsWnd::kCreationWeights.end());
    const Case cases[] = {
        // Sums 1, 65, 110, 112, 115: r never reaches 110.
        {creation, 1, 1},  {creation, 64, 1}, {creation, 65, 2}, {creation, 100, 2},
        // Sums 10, 30, 60, 100, 100.
        {{10, 20, 30, 40, 0}, 1, 0},   {{10, 20, 30, 40, 0}, 9, 0},   {{10, 20, 30, 40, 0}, 10, 1},
        {{10, 20, 30, 40, 0}, 29, 1},  {{10, 20, 30, 40, 0}, 30, 2},  {{10, 20, 30, 40, 0}, 59, 2},
        {{10, 20, 30, 40, 0}, 60, 3},  {{10, 20, 30, 40, 0}, 99, 3},
        {{10, 20, 30, 40, 0}, 100, UISlotsWnd::kNothing},
        {{0, 0, 0, 0, 101}, 100, 4},   {{0, 0, 0, 0, 0}, 1, UISlotsWnd::kNothing},
        {{}, 50, UISlotsWnd::kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("r {} of [{}]", c.r, fmt::join(c.weights, ", ")));
        inject({c.r});
        EXPECT_EQ(slots()->Rand(c.weights), c.outcome);
    }
}

// Many seeded rolls: each outcome's share within 4.5 standard deviations of
// its chance, and never an outcome the weights cannot give. isFull turns the
// coins and the first chip prize into losses.
TEST_F(SlotsTest, RollsFollowTheWeightsAndIsFullTurnsOutcomesOneAndTwoIntoLosses) {
    build();
    openFromHud();
    const std::vector<int> creation(UISlotsWnd::kCreationWeights.begin(), UISlotsWnd::kCreationWeights.end());
    const std::vector<int> even{20, 20, 20, 20, 20};
    struct Case {
        std::vector<int> weights;
        bool full;
        std::map<int, double> chance;  // every other outcome never comes
    };
    const Case cases[] = {
        {creation, false, {{1, 0.64}, {2, 0.36}}},
        {creation, true, {{0, 1.0}}},
        {even, false, {{0, 0.19}, {1, 0.2}, {2, 0.2}, {3, 0.2}, {4, 0.2}, {UISlotsWnd::kNothing, 0.01}}},
        {even, true, {{0, 0.59}, {3, 0.2}, {4, 0.2}, {UISlotsWnd::kNothing, 0.01}}},
    };
    constexpr int kRolls = 3000;
    int seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("[{}] isFull {}", fmt::join(c.weights, ", "), c.full));
        VornUtils::MyRandom::Instance().SetSeed(seed++);
        GameSave::Data().isFull = c.full;
        slots()->SlotsProbability = c.weights;
        std::map<int, int> seen;
        for (int i = 0; i < kRolls; ++i) ++seen[slots()->Roll()];
        for (const auto& [outcome, count] : seen)
            EXPECT_TRUE(c.chance.count(outcome)) << "outcome " << outcome << " came " << count << " times";
        for (const auto& [outcome, p] : c.chance) {
            const double share = static_cast<double>(seen[outcome]) / kRolls;
            EXPECT_NEAR(share, p, 4.5 * std::sqrt(p * (1 - p) / kRolls) + 1e-9) << "outcome " << outcome;
        }
    }
}

// Each win, pressed from the HUD: lamps, reel stops, the reward window, the
// sounds and the close, then the prize paid by the reward window.
TEST_F(SlotsTest, AWinRunsItsTimelineAndTheRewardWindowPaysIt) {
    struct Case {
        std::vector<int> weights;
        int r, outcome;
    };
    const std::vector<int> creation(UISlotsWnd::kCreationWeights.begin(), UISlotsWnd::kCreationWeights.end());
    const Case cases[] = {{creation, 1, 1}, {creation, 80, 2}, {{0, 0, 0, 50, 50}, 1, 3}, {{0, 0, 0, 50, 50}, 50, 4}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("outcome {}", c.outcome));
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        build();
        openFromHud();
        slots()->SlotsProbability = c.weights;
        inject({c.r});
        const int icon = c.outcome - 1;
        const int coinStep = DataManager::Instance().coinAddNum();
        eng::audio::clearRecording();
        pressStart();
        const double t0 = eng::Time::time();
        EXPECT_EQ(slots()->LastOutcome(), c.outcome);
        EXPECT_TRUE(slots()->isInRollAni);
        EXPECT_EQ(slots()->switchChild->index(), 1);
        EXPECT_TRUE(loopPlaying());
        EXPECT_EQ(plays("putslots"), 1);
        EXPECT_FALSE(slots()->AdBtnObj->activeSelf());
        EXPECT_FALSE(slots()->startBtn->activeSelf()) << "the free roll is spent";
        EXPECT_EQ(lamps(), std::vector<int>{0});

        struct Stop {
            double at;
            int stops;
            std::vector<int> lamps;
        };
        for (const Stop& s : {Stop{2.9, 0, {0}}, Stop{3.1, 1, {1}}, Stop{4.9, 1, {1}}, Stop{5.1, 2, {2, 3}},
                             Stop{7.9, 2, {2, 3}}}) {
            SCOPED_TRACE(s.at);
            at(t0, s.at);
            EXPECT_EQ(reelStops(), s.stops);
            EXPECT_EQ(lamps(), s.lamps);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(spinning(reels()[static_cast<std::size_t>(i)]), i >= s.stops) << "reel " << i;
                if (i < s.stops) {
                    EXPECT_EQ(middleCell(reels()[static_cast<std::size_t>(i)]), icon);
                }
            }
            EXPECT_TRUE(loopPlaying());
            EXPECT_EQ(rewardWindow() && rewardWindow()->IsOpen(), false);
        }
        at(t0, 8.1);
        EXPECT_EQ(reelStops(), 3);
        for (UIIconScroll* reel : reels()) EXPECT_EQ(middleCell(reel), icon);
        EXPECT_EQ(lamps(), (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(loopPlaying());
        EXPECT_EQ(plays("addAward"), 1);
        EXPECT_TRUE(slots()->AdBtnObj->activeSelf());
        EXPECT_FALSE(slots()->isInRollAni);
        EXPECT_EQ(slots()->switchChild->index(), 0);
        EXPECT_EQ(stats().rolls, 1);
        ASSERT_NE(rewardWindow(), nullptr);
        ASSERT_TRUE(rewardWindow()->IsOpen());
        const bool coins = c.outcome == 1;
        EXPECT_EQ(rewardWindow()->Index(), coins ? 0 : 1);
        EXPECT_EQ(rewardWindow()->Num(), coins ? coinStep : 1);
        EXPECT_EQ(rewardWindow()->ChipIndex(), coins ? -1 : UISlotsWnd::kChipPrizes[c.outcome - 2]);
        EXPECT_EQ(rewardWindow()->IsNoAds(), !coins);

        at(t0, 9.4);
        EXPECT_TRUE(slots()->IsOpen());
        at(t0, 9.6);
        EXPECT_FALSE(slots()->IsOpen());
        EXPECT_EQ(music(), "mybgm");
        // One pause flag: the machine's resume clears it under the reward window.
        EXPECT_FALSE(GameRoot::IsGamePaused);
        EXPECT_TRUE(rewardWindow()->IsOpen());
        stepSeconds(0.6);
        EXPECT_FALSE(slots()->gameObject()->activeSelf());

        if (coins) {
            press(rewardWindow()->noBtn.get());
            EXPECT_FLOAT_EQ(GameSave::Data().Coin, static_cast<float>(coinStep));
            EXPECT_FLOAT_EQ(static_cast<float>(stats().minigameCoins), static_cast<float>(coinStep));
        } else {
            stepSeconds(UIGetReward::kAutoClaimDelay + 0.2);
            const int prize = UISlotsWnd::kChipPrizes[c.outcome - 2];
            GameSave::Data() = GameSave::SaveData{};
            GameSave::Load();
            EXPECT_EQ(GameSave::Data().prizeChipNum[prize], 1) << "stored";
            EXPECT_EQ(stats().chipsCredited, 1);
        }
        EXPECT_EQ(stats().rolls, 1);
    }
}

// A video doubles the coins: the reward window's video claim pays 2 x the step.
TEST_F(SlotsTest, TheCoinWinsVideoClaimPaysDouble) {
    build();
    openFromHud();
    inject({1});
    const int coinStep = DataManager::Instance().coinAddNum();
    pressStart();
    stepSeconds(8.2);
    ASSERT_TRUE(rewardWindow() && rewardWindow()->IsOpen());
    press(rewardWindow()->getBtn.get());
    ASSERT_TRUE(stepUntil([] { return !rewardWindow()->IsOpen(); }, 3.0));
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 2.0f * static_cast<float>(coinStep));
}

// Whatever three equal icons the no-win draw makes, one reel is moved on by
// one, and the machine closes 1 s into the roll leaving nothing running.
TEST_F(SlotsTest, ANoWinNeverStopsOnThreeEqualIconsAndThreeEqualDrawsCloseTheMachine) {
    for (int icon = 0; icon < 4; ++icon) {
        for (int reel = 0; reel < 3; ++reel) {
            SCOPED_TRACE(fmt::format("three {} drawn, reel {} moved on", icon, reel));
            TearDown();
            SetUp();
            build();
            openFromHud();
            slots()->SlotsProbability.assign(kOnlyNoWin.begin(), kOnlyNoWin.end());
            inject({1, icon, icon, icon, reel});
            pressStart();
            const double t0 = eng::Time::time();
            std::array<int, 3> want{icon, icon, icon};
            want[static_cast<std::size_t>(reel)] = icon + 1;
            EXPECT_EQ(slots()->LastOutcome(), 0);
            EXPECT_EQ(slots()->LastIcons(), want);
            at(t0, 0.9);
            EXPECT_TRUE(slots()->IsOpen());
            EXPECT_TRUE(loopPlaying());
            at(t0, 1.1);
            EXPECT_FALSE(slots()->IsOpen());
            EXPECT_FALSE(loopPlaying()) << "the roll cut short leaves no loop";
            for (UIIconScroll* r : reels()) EXPECT_FALSE(spinning(r));
            EXPECT_FALSE(GameRoot::IsGamePaused);
            EXPECT_EQ(music(), "mybgm");
            EXPECT_EQ(stats().rolls, 1);
            at(t0, 6.0);
            EXPECT_FALSE(slots()->gameObject()->activeSelf());
            EXPECT_EQ(plays("addAward"), 0);
            EXPECT_EQ(reelStops(), 0);
            EXPECT_TRUE(slots()->startBtn->activeSelf()) << "back to its scene state";
            EXPECT_FALSE(slots()->AdBtnObj->activeSelf());
        }
    }
}

// A no-win of different icons stops its reels at 3, 4 and 5 s on them and
// leaves the machine open with the video roll.
TEST_F(SlotsTest, ANoWinStopsOnItsIconsAndOffersTheVideoRoll) {
    build();
    openFromHud();
    slots()->SlotsProbability.assign(kOnlyNoWin.begin(), kOnlyNoWin.end());
    inject({1, 2, 0, 2});
    pressStart();
    const double t0 = eng::Time::time();
    const std::array<int, 3> want{2, 0, 2};
    EXPECT_EQ(slots()->LastIcons(), want);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        at(t0, UISlotsWnd::kNoWinSpin[static_cast<std::size_t>(i)] - 0.1);
        EXPECT_EQ(reelStops(), i);
        EXPECT_TRUE(spinning(reels()[static_cast<std::size_t>(i)]));
        at(t0, UISlotsWnd::kNoWinSpin[static_cast<std::size_t>(i)] + 0.1);
        EXPECT_EQ(reelStops(), i + 1);
        EXPECT_EQ(middleCell(reels()[static_cast<std::size_t>(i)]), want[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(plays("addAward"), 1);
    EXPECT_FALSE(loopPlaying());
    EXPECT_TRUE(slots()->IsOpen());
    EXPECT_TRUE(shown(buttonOf(slots()->AdBtnObj.get())));
    EXPECT_FALSE(slots()->startBtn->activeSelf());
    EXPECT_EQ(stats().rolls, 1);
    EXPECT_TRUE(lamps().empty());
    EXPECT_EQ(rewardWindow(), nullptr);
}

// Seeded losses (isFull with the creation weights): never three equal icons
// drawn, and those that rest never show three equal on the middle line.
TEST_F(SlotsTest, SeededLossesNeverShowThreeEqualIcons) {
    build();
    openFromHud();
    GameSave::Data().isFull = true;
    VornUtils::MyRandom::Instance().SetSeed(7);
    int moved = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(slots()->Roll(), 0);
        const std::array<int, 3> icons = slots()->LastIcons();
        EXPECT_FALSE(icons[0] == icons[1] && icons[1] == icons[2]) << i;
        for (int v : icons) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 4);
        }
        moved += std::count(icons.begin(), icons.end(), 4) > 0 ? 1 : 0;
    }
    EXPECT_GT(moved, 0) << "three 3s drawn now and then show a 4";
    stepSeconds(5.2);
    const std::array<int, 3> last = slots()->LastIcons();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(middleCell(reels()[static_cast<std::size_t>(i)]), last[static_cast<std::size_t>(i)]);
}

// While the reels run: the close, the free roll (as an award box calls it)
// and the video roll all do nothing.
TEST_F(SlotsTest, PressesDuringARollDoNothing) {
    build();
    openFromHud();
    slots()->SlotsProbability.assign(kOnlyNoWin.begin(), kOnlyNoWin.end());
    inject({1, 0, 1, 2});
    pressStart();
    const double t0 = eng::Time::time();
    at(t0, 1.0);
    eng::audio::clearRecording();
    const int videos = stats().rewardedVideos;
    press(buttonOf(findBelow(slots()->transform(), "CloseBtn")));
    EXPECT_TRUE(slots()->IsOpen());
    EXPECT_EQ(plays("UiTap"), 0);
    slots()->OnClickRoll(false);
    slots()->OnClickRoll(true);
    EXPECT_EQ(slots()->RollsThisOpening(), 1);
    EXPECT_EQ(plays("putslots"), 0);
    EXPECT_EQ(stats().rewardedVideos, videos);
    EXPECT_FALSE(slots()->IsVideoPending());
    at(t0, 5.2);
    EXPECT_EQ(reelStops(), 3) << "the roll ran on untouched";
    press(buttonOf(findBelow(slots()->transform(), "CloseBtn")));
    EXPECT_EQ(plays("UiTap"), 1);
    EXPECT_FALSE(slots()->IsOpen());
    EXPECT_FALSE(GameRoot::IsGamePaused);
}

// No running sum passes the draw: the roll ends at once, pays nothing and says why.
TEST_F(SlotsTest, ADrawNoWeightPassesEndsTheRollAndPaysNothing) {
    build();
    openFromHud();
    slots()->SlotsProbability = {1, 1, 1, 1, 1};
    inject({50});
    eng::log::clearCaptured();
    pressStart();
    EXPECT_EQ(slots()->LastOutcome(), UISlotsWnd::kNothing);
    EXPECT_EQ(plays("putslots"), 1);
    EXPECT_FALSE(loopPlaying());
    EXPECT_FALSE(slots()->isInRollAni);
    EXPECT_TRUE(shown(buttonOf(slots()->AdBtnObj.get())));
    EXPECT_EQ(stats().rolls, 1);
    bool said = false;
    for (const auto& e : eng::log::captured())
        said |= e.context == "UISlotsWnd" && e.message.find("[1, 1, 1, 1, 1]") != std::string::npos &&
                e.message.find("50") != std::string::npos;
    EXPECT_TRUE(said) << "the weights and the draw are logged";
    stepSeconds(9);
    EXPECT_EQ(reelStops(), 0);
    EXPECT_EQ(plays("addAward"), 0);
    EXPECT_EQ(rewardWindow(), nullptr);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 0.0f);
    EXPECT_EQ(GameSave::Data().prizeChipNum, std::vector<int>(9, 0));
    EXPECT_TRUE(slots()->IsOpen());
    // And the machine still closes.
    press(buttonOf(findBelow(slots()->transform(), "CloseBtn")));
    EXPECT_FALSE(slots()->IsOpen());
}

// The video roll after a no-win: a paid video rolls again, any failure rolls nothing.
TEST_F(SlotsTest, TheVideoRollRollsOnlyAfterAPaidVideo) {
    struct Case {
        const char* script;
        bool rolls;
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
        build();
        openFromHud();
        slots()->SlotsProbability.assign(kOnlyNoWin.begin(), kOnlyNoWin.end());
        inject({1, 0, 1, 2, 1, 3, 2, 1});
        pressStart();
        stepSeconds(5.2);
        const int videos = stats().rewardedVideos;
        press(buttonOf(slots()->AdBtnObj.get()));
        EXPECT_EQ(stats().rewardedVideos, videos + 1);
        stepUntil([] { return !slots()->IsVideoPending(); }, 30.0);
        step(2);
        EXPECT_EQ(slots()->RollsThisOpening(), c.rolls ? 2 : 1);
        EXPECT_EQ(slots()->isInRollAni, c.rolls);
        EXPECT_EQ(slots()->AdBtnObj->activeSelf(), !c.rolls);
        EXPECT_TRUE(slots()->IsOpen());
    }
}

// A reopen while the last roll's hand-over or stop is still due: neither may
// close the new opening, stop its roll's loop or show its video button.
TEST_F(SlotsTest, AReopenKeepsTheNewRollFromTheLastRollsHandOverAndStop) {
    struct Case {
        const char* name;
        std::vector<int> firstRoll;  // draws
        std::vector<int> weights;
        double reopenAt;   // after the first roll's press
        double checkAt;    // when the old sequence would act
    };
    const std::vector<int> creation(UISlotsWnd::kCreationWeights.begin(), UISlotsWnd::kCreationWeights.end());
    const std::vector<int> noWin(kOnlyNoWin.begin(), kOnlyNoWin.end());
    const Case cases[] = {
        // A win: its hand-over, begun at 8.5 s, closes the machine at 9.5 s.
        {"during the win's hand-over", {1}, creation, 8.7, 9.6},
        // Three equal drawn: closing from 1 s, its reels' stop due at 5 s.
        {"during the close of a cut-short roll", {1, 2, 2, 2, 0}, noWin, 1.2, 5.1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        build();
        openFromHud();
        slots()->SlotsProbability = c.weights;
        inject(c.firstRoll);
        pressStart();
        const double t0 = eng::Time::time();
        at(t0, c.reopenAt);
        slots()->Init();
        EXPECT_TRUE(slots()->IsOpen());
        step();
        slots()->SlotsProbability = noWin;
        inject({1, 0, 1, 3});
        slots()->OnClickRoll(false);
        ASSERT_EQ(slots()->RollsThisOpening(), 1);
        const double t1 = eng::Time::time();
        at(t0, c.checkAt);
        EXPECT_TRUE(slots()->IsOpen());
        EXPECT_TRUE(slots()->isInRollAni);
        EXPECT_TRUE(loopPlaying());
        EXPECT_FALSE(slots()->AdBtnObj->activeSelf());
        // The new roll ends on its own time.
        at(t1, 5.1);
        EXPECT_FALSE(loopPlaying());
        EXPECT_TRUE(slots()->AdBtnObj->activeSelf());
        EXPECT_TRUE(slots()->IsOpen());
        EXPECT_EQ(stats().rolls, 2);
    }
}

// An award box hides the free roll and rolls by itself; the close brings the
// buttons back as the scene has them.
TEST_F(SlotsTest, TheButtonsReturnToTheirSceneStateWhenTheMachineCloses) {
    build();
    VornUtils::UIManager::Instance->OpenWindow<UISlotsWnd>([](UISlotsWnd* w) { w->Init(); });
    slots()->startBtn->setActive(false);
    stepSeconds(0.5);
    slots()->SlotsProbability.assign(kOnlyNoWin.begin(), kOnlyNoWin.end());
    inject({1, 3, 1, 0});
    slots()->OnClickRoll(false);
    EXPECT_EQ(slots()->RollsThisOpening(), 1) << "the free roll works with its button hidden";
    stepSeconds(5.2);
    EXPECT_TRUE(slots()->AdBtnObj->activeSelf());
    EXPECT_FALSE(slots()->startBtn->activeSelf());
    press(buttonOf(findBelow(slots()->transform(), "CloseBtn")));
    stepSeconds(0.7);
    EXPECT_FALSE(slots()->gameObject()->activeSelf());
    EXPECT_TRUE(slots()->startBtn->activeSelf());
    EXPECT_FALSE(slots()->AdBtnObj->activeSelf());
    openFromHud();
    EXPECT_TRUE(shown(buttonOf(slots()->startBtn.get())));
}

// Every text of the machine, in every language: translated, whole glyphs,
// on one line inside its box.
TEST_F(SlotsTest, EveryLanguageFitsEveryLabel) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build();
    openFromHud();
    slots()->AdBtnObj->setActive(true);
    const char* labels[] = {"Title", "Idle", "Rolling", "startBtn/Text", "AdBtnObj/Text"};
    using namespace VornUtils::I18n;
    for (const LanguageInfo& lang : kOfferedLanguages) {
        I18N::Instance().setLanguage(lang.code);
        step();
        for (const char* path : labels) {
            SCOPED_TRACE(std::string(lang.nativeName) + " " + path);
            const std::string_view p(path);
            // The looks are read as they show.
            slots()->switchChild->index(p == "Rolling" ? 1 : 0);
            step();
            const auto slash = p.find('/');
            eng::GameObject* go = findBelow(slots()->transform(), p.substr(0, slash));
            if (go && slash != std::string_view::npos) go = findBelow(go->transform(), p.substr(slash + 1));
            ASSERT_NE(go, nullptr);
            auto* l = go->getComponent<eng::ui::Label>();
            ASSERT_NE(l, nullptr);
            EXPECT_FALSE(l->text().empty());
            EXPECT_EQ(l->text().find('$'), std::string::npos) << l->text();
            EXPECT_EQ(l->missingGlyphs(), 0) << l->text();
            const eng::ui::Rect box = l->rectNode()->rect(), laid = l->textRect();
            EXPECT_LE(laid.width, box.width + 0.5f) << l->text();
            EXPECT_LE(laid.height, box.height + 0.5f) << l->text();
            EXPECT_GT(laid.height, 0.4f * box.height) << "shrunk past reading: " << l->text();
        }
    }
}

}  // namespace
}  // namespace cycletest
