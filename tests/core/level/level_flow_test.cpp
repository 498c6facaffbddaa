/*
 * Builds the game scene around GameRoot and checks a level from its begin to its win: the target
 * shown, the rewards, the stored record, attribution, pausing and the tower's drop. A test sets
 * the record and any remote settings, calls build(), then steps one frame, in which the level
 * begins. From then on a merge is just a NEWBLOCKSHOW event carrying a tier, so no cubes have to
 * collide. Results are read from GameSave, from how often windows opened and from the log. A win
 * blocks further wins until isInWining is cleared, which targetWindowDone() does in the window's
 * place.
 */
#include <optional>

#include "core/arena/block_manager.h"
#include "core/level/creation_order.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/level/level_range.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/mediation_ad_manager.h"
#include "services/attribution/attribution_tracker.h"
#include "core/tower/money_tower_ctrl.h"
#include "core/cubes_in_play.h"
#include "core/props/prop_manager.h"
#include "stand_ins/stub_calls.h"
#include "core/core_fixture.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/csv/csv_helper.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/type_name.h"
#include "framework/singletons/ui_manager.h"
#include "services/attribution/earn_money_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "stand_ins/ui_begin_tutorial.h"
#include "stand_ins/ui_control_tips.h"
#include "engine/scene/runtime.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_tar_done_wnd.h"

namespace {

using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;
using VornNative::RemoteConfig::GameRemoteConfig;

// The game scene as the level flow sees it, with stand-in windows under a window manager.
struct Scene {
    GameRoot* root = nullptr;
    BlockManager* arena = nullptr;
    MoneyTowerCtrl* tower = nullptr;
    eng::ParticleSystem* cloud = nullptr;
    // Filled in the order TarmodelInTarUI, TarGameRootModel, TarmodelInendUI; tests loop over them
    // because they must all show the same target.
    eng::MeshRenderer* models[3] = {};
    eng::MeshRenderer* targetSp = nullptr;
    eng::MeshRenderer* targetBg = nullptr;
    eng::GameObject* strip = nullptr;
};

// Names the object after its window type, the name by which build() looks up UIGameWnd under the
// UI root. It is left inactive, so a window counts as closed until something opens it.
template <class T>
void addWindow(eng::GameObject* ui) {
    eng::GameObject* w = eng::GameObject::create(VornUtils::SimpleTypeName<T>());
    w->transform()->setParent(ui->transform(), false);
    w->addComponent<T>();
    w->setActive(false);
}

// Slot 0 takes the body colour and slot 1 the number texture. Each model gets materials of its
// own, so changing one model does not recolour another.
eng::MeshRenderer* modelWithTwoSlots(const char* name) {
    auto* r = eng::GameObject::create(name)->addComponent<eng::MeshRenderer>();
    r->setSharedMaterials({std::make_shared<eng::Material>(), std::make_shared<eng::Material>()});
    return r;
}

class LevelFlow : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Cleared before and after each test, so tables held by the helper do not pass from one
        // test to the next.
        VornUtils::EasyCSV::CsvHelper::Clear();
    }
    void TearDown() override {
        VornUtils::EasyCSV::CsvHelper::Clear();
        CoreTest::TearDown();
    }

    // Builds the scene with the record at `level`; the first frame runs with step().
    Scene build(int level, bool tutorialDone = true) {
        // The record has to be set before the scene comes up, because the level and its target are
        // taken from it.
        GameSave::Data().Level = level;
        GameSave::Data().completTutorial = tutorialDone;
        RegisterCoreCreationOrder();
        Scene s;
        eng::runtime().beginBuild();
        // Deliberately added in the "wrong" order: the creation order must sort them.
        s.root = eng::GameObject::create("GameRoot")->addComponent<GameRoot>();
        eng::GameObject::create("GameManager")->addComponent<GameManager>();
        s.arena = eng::GameObject::create("BlockManager")->addComponent<BlockManager>();
        eng::GameObject::create("CsvManager")->addComponent<CsvManager>();
        eng::GameObject::create("PropManager")->addComponent<PropManager>();
        s.tower = eng::GameObject::create("MoneyTower")->addComponent<MoneyTowerCtrl>();
        s.cloud = eng::GameObject::create("cloud")->addComponent<eng::ParticleSystem>();
        // With neither an automatic start nor looping, a playing cloud can only mean that the
        // landing of the tower started it.
        s.cloud->playOnAwake = false;
        s.cloud->looping = false;
        eng::GameObject* ui = eng::GameObject::create("UIRoot");
        ui->addComponent<VornUtils::UIManager>();
        addWindow<UILevelDone>(ui);
        addWindow<UITarDoneWnd>(ui);
        addWindow<UIGameWnd>(ui);
        // The HUD's target strip, to see it slide when a level begins.
        s.strip = eng::GameObject::create("targetIconGrid");
        ui->transform()->find("UIGameWnd")->gameObject()->getComponent<UIGameWnd>()->targetIconGrid = s.strip;
        addWindow<UIControlTips>(ui);
        addWindow<UIBeginTutorial>(ui);
        s.models[0] = modelWithTwoSlots("TarmodelInTarUI");
        s.models[1] = modelWithTwoSlots("TarGameRootModel");
        s.models[2] = modelWithTwoSlots("TarmodelInendUI");
        s.targetSp = eng::GameObject::create("targetSp")->addComponent<eng::MeshRenderer>();
        s.targetBg = eng::GameObject::create("targetBg")->addComponent<eng::MeshRenderer>();
        s.root->TarmodelInTarUI = s.models[0];
        s.root->TarGameRootModel = s.models[1];
        s.root->TarmodelInendUI = s.models[2];
        s.root->targetSp = s.targetSp;
        s.root->targetBg = s.targetBg;
        s.root->moneyTowerCtrl = s.tower;
        s.root->cloudPartic = s.cloud;
        // Ends the build only after GameRoot's references have been assigned, so its components do
        // not start with them missing.
        eng::runtime().endBuild();
        return s;
    }

    static void merge(PoolType tier) { GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, tier); }
    static void merge(int tier) { merge(static_cast<PoolType>(tier)); }
    // Openings of the windows (no test here steps on to a win's reward window).
    static int rewardWindows() { return eng::findObjectOfType<UILevelDone>(true)->Openings(); }
    // The true argument includes inactive objects; a closed window would otherwise not be found
    // and the call through the null result would crash.
    static int wins() { return eng::findObjectOfType<UITarDoneWnd>(true)->Openings(); }
    static int level() { return GameSave::Data().Level; }
    // What the target-done window does when it moves on.
    static void targetWindowDone() { GameManager::Instance->isInWining = false; }
    // A merge into the target tier, then the target window's hand-over.
    static void winLevel(int tier) {
        merge(tier);
        targetWindowDone();
    }
};

TEST_F(LevelFlow, FreshRecordTargetsTierFourOfRowFour) {
    // Takes the level from a default-constructed record, so the test follows the default instead
    // of setting its own.
    Scene s = build(GameSave::SaveData{}.Level);
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(GameRoot::TargetTier(4), 4);
    EXPECT_EQ(s.root->LevelNUb, 4);
    // Tier n carries 2 to the power n + 1, so tier 4 shows 32 and the eleven tiers run from 2 to
    // 2048.
    EXPECT_EQ(s.root->LevelTargetStr, "32");
    ASSERT_EQ(s.arena->LevelTypeNubStr.size(), 11u);
    EXPECT_EQ(s.arena->LevelTypeNubStr[0], "2");
    EXPECT_EQ(s.arena->LevelTypeNubStr[10], "2048");
    for (eng::MeshRenderer* m : s.models) {
        EXPECT_EQ(m->sharedMaterial(1)->mainTexture(), s.arena->LevelTxt2dList[4]);
        EXPECT_EQ(m->sharedMaterial(0)->color(), s.arena->BlockTypeMat[4]->color());
    }
    EXPECT_EQ(s.arena->LevelTxt2dList[4]->name(), "Nub:32");
    EXPECT_EQ(s.targetSp->sharedMaterial(0)->mainTexture(), s.arena->blockPngConfig->ForRow(4));
    EXPECT_EQ(s.targetBg->sharedMaterial(0), s.arena->BlockMatConfig->ForRow(4));
}

TEST_F(LevelFlow, AboveLevelTenTheTiersShiftAndTheTargetIsTierTen) {
    Scene s = build(12);
    ASSERT_EQ(s.arena->LevelTypeNubStr.size(), 11u);
    // The window of eleven rows ends at the level: 12 - 10 = 2 is the first row, carrying 2 to the
    // power 3 = 8. Row 12 carries 8192, written 8K.
    EXPECT_EQ(s.arena->LevelTypeNubStr[0], "8");    // row 2
    EXPECT_EQ(s.arena->LevelTypeNubStr[10], "8K");  // row 12
    EXPECT_EQ(s.root->LevelTargetStr, "8K");
    EXPECT_EQ(GameRoot::TargetTier(12), 10);
    for (eng::MeshRenderer* m : s.models) {
        EXPECT_EQ(m->sharedMaterial(1)->mainTexture()->name(), "Nub:8K");
        EXPECT_EQ(m->sharedMaterial(0)->color(), s.arena->BlockMatConfig->ForRow(12)->color());
    }
    // The shared body material is not changed through the models.
    EXPECT_NE(s.models[0]->sharedMaterial(0), s.arena->BlockTypeMat[10]);
}

TEST_F(LevelFlow, LevelFourWinsOnlyOnItsTarget) {
    build(4);
    step();
    // Tier 3 is one below the target of level 4, where a higher level would pay the near-target
    // reward.
    merge(3);
    EXPECT_EQ(rewardWindows(), 0);  // the near-target reward needs level 5 or more
    EXPECT_EQ(wins(), 0);
    merge(4);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(level(), 5);
}

TEST_F(LevelFlow, NearTargetRewardOncePerLevelBegin) {
    Scene s = build(7);
    step();
    // At level 7 the target is tier 7, so tier 6 is the near-target merge that pays. The repeat
    // and the tier 5 merge below pay nothing.
    merge(6);
    EXPECT_EQ(rewardWindows(), 1);
    merge(6);
    merge(5);
    EXPECT_EQ(rewardWindows(), 1);
    // Beginning the level again makes the near-target reward available once more, although the
    // level number is unchanged.
    s.root->GameLevelBegin();  // continue after a loss
    merge(6);
    EXPECT_EQ(rewardWindows(), 2);
    EXPECT_EQ(wins(), 0);
    EXPECT_EQ(level(), 7);
}

TEST_F(LevelFlow, FromLevelTenTiersEightAndNinePayAtMostOncePerMinute) {
    eng::platform::setClockOverride(eng::DateTime{2024, 6, 1, 10, 15, 5});
    build(10);
    step();
    // Two tiers below the lowest paying one would prove less: tier 7 sits directly under tier 8
    // and must still pay nothing.
    merge(7);
    EXPECT_EQ(rewardWindows(), 0);
    merge(8);
    EXPECT_EQ(rewardWindows(), 1);
    // Paying stamps the time, and later merges are compared with this stamp.
    EXPECT_EQ(DataManager::Instance().lastAdsTime, "2024 / 6 / 1 10:15:05");

    eng::platform::setClockOverride(eng::DateTime{2024, 6, 1, 10, 15, 59});
    merge(9);
    EXPECT_EQ(rewardWindows(), 1);  // same calendar minute
    // Only 55 seconds after the first reward, yet it pays: the calendar minute is compared, not
    // the time elapsed.
    eng::platform::setClockOverride(eng::DateTime{2024, 6, 1, 10, 16, 0});
    merge(9);
    EXPECT_EQ(rewardWindows(), 2);
    // The same minute of another day is another minute.
    eng::platform::setClockOverride(eng::DateTime{2024, 6, 2, 10, 16, 0});
    merge(8);
    EXPECT_EQ(rewardWindows(), 3);

    EXPECT_EQ(wins(), 0);
    merge(10);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(level(), 11);
}

TEST_F(LevelFlow, UnreadableLastAdvertTimeCountsAsLongAgo) {
    build(11);
    step();
    // A time that cannot be parsed must not block the reward, or a damaged value could withhold it
    // for good.
    DataManager::Instance().lastAdsTime = "garbled";
    merge(9);
    EXPECT_EQ(rewardWindows(), 1);
}

TEST_F(LevelFlow, WinAtLevelNineStoresLevelTenBeforeTheTargetWindowOpens) {
    build(9);
    step();
    merge(9);
    EXPECT_EQ(level(), 10);
    ASSERT_EQ(wins(), 1);
    // Loads into a separate record, so the check sees what was written to the store and not the
    // copy in memory.
    GameSave::SaveData stored;
    GameSave::_Load(GameSave::kKeyPrefix, stored);
    EXPECT_EQ(stored.Level, 10);
    EXPECT_TRUE(GameManager::Instance->isInWining);
}

TEST_F(LevelFlow, WinOnTheLastLevelPlaysItAgain) {
    build(LevelRange::kLastLevel);
    step();
    // Tier 10 remains the target on levels above ten, so this merge wins although the level cannot
    // rise further.
    merge(10);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(level(), LevelRange::kLastLevel);
    EXPECT_TRUE(eng::log::contains("played again", eng::log::Level::Info));
}

TEST_F(LevelFlow, AttributionStartsOnceWhenBothThresholdsHold) {
    GameRemoteConfig::level_start_tracking = 3;
    GameRemoteConfig::cube_upgrade_tracking = 8;
    GameSave::Data().CoreLevel = 2;
    build(7);
    step();
    auto& tracking = VornNative::EarnMoney::EarnMoneyManager::Instance();

    // Up to level 10 the target tier equals the level, so each win uses the level number as its
    // tier. Level 8 already meets the cube threshold, but CoreLevel 2 is below 3, so tracking must
    // not start.
    winLevel(7);  // level 8
    winLevel(8);  // level 9
    EXPECT_EQ(level(), 9);
    EXPECT_FALSE(tracking.hasTracking);
    EXPECT_FALSE(GameRoot::firstGetTrackingLevel);
    EXPECT_TRUE(eng::log::contains("CoreLevel 2 >= level_start_tracking 3: false", eng::log::Level::Info));

    // Raising CoreLevel alone changes nothing yet; the thresholds are checked at the next win.
    GameSave::Data().CoreLevel = 3;
    winLevel(9);  // level 10
    EXPECT_TRUE(tracking.hasTracking);
    EXPECT_TRUE(GameRoot::firstGetTrackingLevel);
    EXPECT_TRUE(eng::Prefs::shared().hasKey("OvrantisHasTracking"));
    EXPECT_EQ(VornNative::EarnMoney::AttributionTracker::Instance().Service().StartCount(), 1);

    // Drops the earlier attribution lines, so the search below covers only the win that follows.
    eng::log::clearCaptured();
    merge(10);  // level 11: no more checks in this process
    EXPECT_EQ(level(), 11);
    EXPECT_FALSE(eng::log::contains("attribution:", eng::log::Level::Info));
}

TEST_F(LevelFlow, SecondTargetMergeRightAfterAWinDoesNotWinAgain) {
    build(6);
    step();
    merge(6);
    merge(6);  // announced in the same moment, before the arena was emptied
    merge(7);  // the new level's target, before the target window moved on
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(level(), 7);
    // The second tier 6 merge is one below the new target 7, but it pays no near-target reward
    // while the win is still being handled.
    EXPECT_EQ(rewardWindows(), 0);
    targetWindowDone();
    merge(7);
    EXPECT_EQ(wins(), 2);
    EXPECT_EQ(level(), 8);
}

TEST_F(LevelFlow, DefaultThresholdsStartAttributionAtTheFirstWinReachingLevelFive) {
    build(4);
    step();
    merge(4);
    // No threshold is set in this test, so the defaults alone decide that this win is enough.
    EXPECT_EQ(level(), 5);
    EXPECT_TRUE(VornNative::EarnMoney::EarnMoneyManager::Instance().hasTracking);
}

TEST_F(LevelFlow, PauseIsOneFlagFollowingTheWindowEvents) {
    build(5);
    step();
    EXPECT_FALSE(GameRoot::IsGamePaused);
    eng::GameObject* a = eng::GameObject::create("lower");
    eng::GameObject* b = eng::GameObject::create("upper");
    GlobalEvent::Dispatcher(GlobalEvents::OnWindowOpen, a);
    GlobalEvent::Dispatcher(GlobalEvents::OnWindowOpen, b);
    EXPECT_TRUE(GameRoot::IsGamePaused);
    GlobalEvent::Dispatcher(GlobalEvents::OnWindowClose, b);
    EXPECT_FALSE(GameRoot::IsGamePaused);  // not a counter: the lower window is still open
}

TEST_F(LevelFlow, InactiveControllerHearsNoMerges) {
    Scene s = build(5);
    step();
    s.root->gameObject()->setActive(false);
    // This merge is lost, not queued: after reactivation one more merge gives a single win in
    // total.
    merge(5);
    EXPECT_EQ(wins(), 0);
    s.root->gameObject()->setActive(true);
    merge(5);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(level(), 6);
}

TEST_F(LevelFlow, SceneStartBeginsTheLevelAndDropsTheTower) {
    Scene s = build(6);
    EXPECT_FALSE(GameRoot::IsGamePaused);
    EXPECT_FALSE(eng::input::multiTouchEnabled());
    EXPECT_EQ(s.tower->transform()->localPosition(), eng::Vec3(0, 0, 0));  // begins at the first frame
    step();
    EXPECT_EQ(VornUtils::Audio::AudioManager::Instance().curMusicName, "mybgm");
    // The cast relies on the tests running with the simulated network, whose request counts are
    // read here.
    auto& ads = static_cast<VornNative::Ads::AdNetworkSimulator&>(VornNative::Ads::MediationAdManager::Instance().Network());
    EXPECT_EQ(ads.Requests(VornNative::Ads::AdKind::Interstitial), 1);  // the preloads
    EXPECT_EQ(ads.Requests(VornNative::Ads::AdKind::Rewarded), 1);
    EXPECT_EQ(StubCalls::Count("UIBeginTutorial.Init"), 0);

    const eng::Vec3 start = s.tower->transform()->localPosition();
    // The tolerance allows for the part of the drop already made during the first frame.
    EXPECT_NEAR(start.y, 6.19f, 0.2f);  // dropping from (0, 6.19, 0.1)
    EXPECT_FALSE(s.cloud->isPlaying());
    // Half a second in, the tower is still in the air, so the cloud must wait. The next wait
    // brings the total to 1.1 s, past the landing.
    stepSeconds(0.5);
    EXPECT_GT(s.tower->transform()->localPosition().y, 0.0f);
    EXPECT_FALSE(s.cloud->isPlaying());
    stepSeconds(0.6);
    EXPECT_EQ(s.tower->transform()->localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_TRUE(s.cloud->isPlaying());
}

TEST_F(LevelFlow, UnfinishedTutorialOpensTheTutorialInsteadOfTheLevel) {
    Scene s = build(4, /*tutorialDone=*/false);
    step();
    EXPECT_EQ(StubCalls::Count("UIBeginTutorial.Init"), 1);
    EXPECT_EQ(s.tower->transform()->localPosition(), eng::Vec3(0, 0, 0));  // no level begun, no drop
    EXPECT_TRUE(coretest::CubesInPlay().empty());

    auto* tutorial = VornUtils::UIManager::Instance->GetWindow<UIBeginTutorial>();
    ASSERT_TRUE(tutorial->onCompleted);
    // Stores the record with the tutorial still unfinished. If completing it saved the record, the
    // text compared below would differ.
    GameSave::Save();
    const std::string storedBefore = eng::Prefs::shared().getString("gameGameSave+SaveData");
    tutorial->onCompleted();
    EXPECT_TRUE(GameSave::Data().completTutorial);
    EXPECT_EQ(eng::Prefs::shared().getString("gameGameSave+SaveData"), storedBefore);  // not saved here
    (void)s;
}

TEST_F(LevelFlow, LevelBeginCallsByLevelAndOnceOnlyHints) {
    struct Case {
        int level;
        int boxesInPlay;
        bool flyTimer;
        bool targetMove;
    };
    int hintsShown = 0;
    // Level 4 starts neither the fly timer nor the target slide; from level 5 both run, except
    // that one award box already in play holds back the timer alone.
    for (Case c : {Case{4, 0, false, false}, Case{5, 0, true, true}, Case{5, 1, false, true}, Case{11, 0, true, true}}) {
        // Each case needs a fresh scene, and the call counts are cleared with it, so the hints of
        // each scene are added up by hand.
        eng::runtime().clearScene();
        StubCalls::Clear();
        Scene s = build(c.level);
        // Set after the build but before the first frame, because the level begins in that frame
        // and reads the count then.
        GameManager::Instance->InGameAwardBox = c.boxesInPlay;
        step();
        EXPECT_EQ(PropManager::Instance->IsFlyTimerRunning(), c.flyTimer) << c.level;
        // Waits until the strip's slide is over, so its final x can be compared exactly.
        stepSeconds(1.1);
        EXPECT_FLOAT_EQ(s.strip->transform()->localPosition().x, c.targetMove ? UIGameWnd::kTargetSlideX : 0.0f)
            << c.level;
        hintsShown += StubCalls::Count("UIControlTips.Init");
    }
    // The control hint shows once per process, not once per level or scene.
    EXPECT_EQ(hintsShown, 1);
    EXPECT_TRUE(UIControlTips::HasTips);
}

TEST_F(LevelFlow, CorruptStoreStartsAtLevelFourAndKeepsTheText) {
    // The text breaks off in the middle of an object, so it cannot be parsed and the level 9
    // inside it must not be used.
    eng::Prefs::shared().setString("gameGameSave+SaveData", "{\"Level\":9,\"Coin\":");
    GameSave::Load();
    Scene s = build(level(), /*tutorialDone=*/true);
    step();
    EXPECT_GT(s.tower->transform()->localPosition().y, 1.0f);  // the level began: the tower drops
    stepSeconds(3.0);
    EXPECT_EQ(level(), 4);
    EXPECT_EQ(filesStartingWith("gameGameSave+SaveData.corrupt-").size(), 1u);
    // The unreadable text is kept unchanged under a key of its own, besides the copy in a file, so
    // the later use of the main key does not lose it.
    EXPECT_EQ(eng::Prefs::shared().getString("gameGameSave+SaveData.corrupt"), "{\"Level\":9,\"Coin\":");
}

TEST_F(LevelFlow, EditedRecordStillStartsTheScene) {
    // Valid JSON with an excessive level and text where a number belongs: the level is limited to
    // the last one, and the wrong type must not stop the load.
    eng::Prefs::shared().setString("gameGameSave+SaveData", R"({"Level":123456,"prizeChipNum":"lots"})");
    GameSave::Load();
    // Passes on the level that loading settled on, so build() does not replace it with another.
    Scene s = build(level());
    step();
    EXPECT_EQ(level(), LevelRange::kLastLevel);
    EXPECT_EQ(s.root->LevelTargetStr, s.arena->LevelTypeNubStr[10]);
    EXPECT_GT(s.tower->transform()->localPosition().y, 1.0f);  // the level began: the tower drops
}

}  // namespace
