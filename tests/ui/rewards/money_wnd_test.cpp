// Crediting through the currency bar: the record changes and is stored at once.
#include "core/arena/arena_fixture.h"
#include "engine/platform/prefs.h"
#include "stand_ins/ui_begin_tutorial.h"

namespace arenatest {
namespace {

class CurrencyBar : public ArenaTest {
protected:
    // The record as stored, read back into a fresh copy.
    static GameSave::SaveData stored() {
        const GameSave::SaveData live = GameSave::Data();
        GameSave::Data() = GameSave::SaveData{};
        GameSave::Load();
        GameSave::SaveData out = GameSave::Data();
        GameSave::Data() = live;
        return out;
    }
};

TEST_F(CurrencyBar, TwoCreditsInOneFrameAreBothStoredAtOnce) {
    build(8);
    GameSave::Data().Coin = 5;
    bar->AddCoin(10);
    bar->AddCoin(10);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 25.0f);
    EXPECT_FLOAT_EQ(stored().Coin, 25.0f);
    // A credit of nothing, or a negative one, is taken as it comes.
    bar->AddCoin(-5);
    EXPECT_FLOAT_EQ(stored().Coin, 20.0f);
}

TEST_F(CurrencyBar, GreenCoinsComeByCallAndByTheTutorialEventWhileShown) {
    build(8);
    bar->AddGreenCoin(1.5f);
    EXPECT_FLOAT_EQ(stored().USDCoin, 1.5f);
    EXPECT_EQ(eng::audio::recordedPlays("gold_get"), 1);
    GlobalEvent::Dispatcher(GlobalEvents::GET_COIN, 2.0f);
    EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, 3.5f);
    bar->gameObject()->setActive(false);
    GlobalEvent::Dispatcher(GlobalEvents::GET_COIN, 2.0f);
    EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, 3.5f);
}

TEST_F(CurrencyBar, ACreditAfterTheFirstShotEndsAnUnfinishedTutorial) {
    build(8);
    GameSave::Data().completTutorial = false;
    arena->isFirstFire = true;
    bar->AddCoin(10);
    stepSeconds(1.1);
    EXPECT_FALSE(GameSave::Data().completTutorial);

    arena->isFirstFire = false;
    bar->AddCoin(10);
    stepSeconds(0.9);
    EXPECT_FALSE(GameSave::Data().completTutorial);
    stepSeconds(0.2);
    EXPECT_TRUE(GameSave::Data().completTutorial);
    // Stored at once: a restart must not bring the jumped tutorial back.
    EXPECT_TRUE(stored().completTutorial);
}

TEST_F(CurrencyBar, WithoutABarAPayoutStillReachesTheRecord) {
    build(8);
    eng::destroyImmediate(bar->gameObject());
    GameSave::Data().Coin = 0;
    UIMoneyWnd::Pay(30);
    EXPECT_FLOAT_EQ(stored().Coin, 30.0f);
    EXPECT_TRUE(eng::log::contains("no currency bar", eng::log::Level::Warning));
}

}  // namespace
}  // namespace arenatest
