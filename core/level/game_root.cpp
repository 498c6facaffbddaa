/*
 * Runs the level flow from scene creation to a win. onCreate shows the saved level's target and
 * then has the arena create its cubes; onStart chooses between an unclaimed reward, the tutorial
 * and the level itself. During play each NEWBLOCKSHOW event reaches DetecitonGameWin, which offers
 * a bonus reward or calls GameWin, and that raises and saves the level before opening the
 * target-done window. The state shared along this path is GameSave::Data(), the isInWining flag of
 * GameManager and the static pause flag.
 */
#include "core/level/game_root.h"

#include <fmt/format.h>

#include "core/arena/block_manager.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "core/level/game_manager.h"
#include "core/record/game_save.h"
#include "core/level/level_range.h"
#include "core/props/prop_manager.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/type_name.h"
#include "framework/singletons/ui_manager.h"
#include "services/ads/ad_manager_wrapper.h"
#include "services/attribution/earn_money_wrapper.h"
#include "services/remote_config/game_remote_config.h"
#include "stand_ins/ui_begin_tutorial.h"
#include "stand_ins/ui_control_tips.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_tar_done_wnd.h"

// Static, so UIModelRotate and ArenaPause can read it without finding the GameRoot object.
bool GameRoot::IsGamePaused = false;
// Set once attribution tracking has started, so that later wins do not start it again.
bool GameRoot::firstGetTrackingLevel = false;

namespace {

constexpr const char* kLogContext = "GameRoot";

// The comma expression registers the reset while the program's statics are initialised and then
// yields true for the constant. The two flags outlive any GameRoot object, so they need a reset of
// their own.
const bool kResetRegistered = (eng::registerReset(&GameRoot::IsGamePaused,
                                                  [] {
                                                      GameRoot::IsGamePaused = false;
                                                      GameRoot::firstGetTrackingLevel = false;
                                                  }),
                               true);

// The window of class T from the scene's window manager, shown; none (logged) without one.
template <class T>
T* Window() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        eng::log::warnf(kLogContext, "no window manager in the scene; {} is not opened", VornUtils::SimpleTypeName<T>());
        return nullptr;
    }
    T* window = ui->GetWindow<T>();
    if (!window) eng::log::warnf(kLogContext, "the scene has no window {}", VornUtils::SimpleTypeName<T>());
    return window;
}

// Opens the window of class T on top once no window is closing (the window
// manager queues it meanwhile); logged without a window manager.
template <class T>
void Open(std::function<void(T*)> init) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        eng::log::warnf(kLogContext, "no window manager in the scene; {} is not opened", VornUtils::SimpleTypeName<T>());
        return;
    }
    // The init function is handed over instead of being run here, since a queued window is set up
    // after this call has returned. It must therefore not capture references to the caller's
    // locals.
    ui->OpenWindow<T>(std::move(init));
}

// Slot 0 takes the tier's body material, slot 1 its number picture.
void ShowTierLook(eng::Renderer* model, const eng::MaterialPtr& body, const eng::TexturePtr& picture) {
    if (!model) return;
    // Both slots are indexed below, so a model with fewer is left as it is.
    if (model->materialCount() < 2) {
        eng::log::warnf(kLogContext, "target model \"{}\" has {} material slots; it needs 2",
                        model->gameObject() ? model->gameObject()->name() : std::string("?"), model->materialCount());
        return;
    }
    // Copies into the model's own material instead of replacing it. A null body keeps the present
    // look, whereas a null picture is still passed on to slot 1.
    if (body) model->material(0)->copyPropertiesFrom(*body);
    model->material(1)->setMainTexture(picture);
}

}  // namespace

void GameRoot::onCreate() {
    eng::input::setMultiTouchEnabled(false);
    // Init comes before CreateBlock, so the arena's tier lists are already set for the saved level
    // when the cubes are created.
    Init();
    if (BlockManager::Instance) {
        BlockManager::Instance->CreateBlock();
    } else {
        eng::log::error(kLogContext, "no BlockManager in the scene; the cube pools are not created");
    }
    // The flag is static and may still be true from an earlier scene.
    IsGamePaused = false;
}

void GameRoot::onEnable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Addlistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, &GameRoot::DetecitonGameWin);
    GlobalEvent::Addlistener<eng::GameObject*>(GlobalEvents::OnWindowOpen, this, &GameRoot::OnGamePause);
    GlobalEvent::Addlistener<eng::GameObject*>(GlobalEvents::OnWindowClose, this, &GameRoot::OnGameResume);
}

// Mirrors onEnable line for line; a listener added there needs its removal here.
void GameRoot::onDisable() {
    using VornEvents::GlobalEvent;
    using VornEvents::GlobalEvents;
    GlobalEvent::Removelistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, &GameRoot::DetecitonGameWin);
    GlobalEvent::Removelistener<eng::GameObject*>(GlobalEvents::OnWindowOpen, this, &GameRoot::OnGamePause);
    GlobalEvent::Removelistener<eng::GameObject*>(GlobalEvents::OnWindowClose, this, &GameRoot::OnGameResume);
}

void GameRoot::onStart() {
    VornUtils::Audio::AudioManager::Instance().PlayBGM("mybgm", 0.3f, false, 0.5f);
    VornNative::Ads::IADManager& ads = VornNative::Ads::AdManagerWrapper::Instance();
    ads.LoadFullscreenAd();
    ads.LoadRewardVideoAd();
    // Tested first because GameWin has already raised and saved the level: beginning it directly
    // would pass over the reward.
    if (GameSave::Data().owedLevelReward) {
        OfferOwedReward();
    } else if (GameSave::Data().completTutorial) {
        GameLevelBegin();
    } else if (UIBeginTutorial* tutorial = Window<UIBeginTutorial>()) {
        // The tutorial begins the level itself; finishing it is saved by the next save.
        tutorial->Init([] { GameSave::Data().completTutorial = true; });
    } else {
        // Without a tutorial window nobody would ever begin the level.
        eng::log::warn("GameRoot", "no tutorial window; beginning the level without it");
        GameLevelBegin();
    }
}

void GameRoot::OfferOwedReward() {
    // The last run ended between a win and its claim: the reward window offers
    // it again, and its claim begins the level as after any win.
    eng::log::info(kLogContext, "the last level's reward was not claimed; it is offered again");
    if (BlockManager* arena = BlockManager::Instance) arena->ResetData();  // its claim sets the target up afresh
    // The argument is true for the reward of a finished level and false for the bonus offers made
    // during play.
    Open<UILevelDone>([](UILevelDone* reward) { reward->Init(true); });
}

// Shows the saved level's target. Without a CsvManager the level text keeps its former value and
// the pictures are still set; without an arena the method ends early, because the pictures and
// materials come from there.
void GameRoot::Init() {
    const int level = GameSave::Data().Level;
    if (CsvManager* csv = CsvManager::Instance) {
        const auto& row = csv->GetLevelData(level);
        LevelNUb = row.ID;
        LevelTargetStr = row.Nub;
    } else {
        eng::log::error(kLogContext, "no CsvManager in the scene; the level's target text is unknown");
    }
    BlockManager* arena = BlockManager::Instance;
    if (!arena) {
        eng::log::error(kLogContext, "no BlockManager in the scene; the level's target is not shown");
        return;
    }
    if (eng::Renderer* sp = targetSp.get()) {
        // A renderer without any material gets one first, since material(0) is indexed next.
        if (sp->materialCount() == 0)
            sp->setSharedMaterial(std::make_shared<eng::Material>(eng::ShaderKind::UnlitTransparent, "TargetPicture"));
        if (arena->blockPngConfig) sp->material(0)->setMainTexture(arena->blockPngConfig->ForRow(level));
    }
    if (eng::Renderer* bg = targetBg.get()) {
        if (arena->BlockMatConfig) bg->setSharedMaterial(arena->BlockMatConfig->ForRow(level), 0);
    }
    SetTarget();
}

void GameRoot::SetTarget() {
    BlockManager* arena = BlockManager::Instance;
    if (!arena) return;
    const int level = GameSave::Data().Level;
    // The three lists are rebuilt for this level before LevelTxt2dList is read below; otherwise
    // the picture would be that of the level set before.
    arena->SetTxt2dList(level);
    arena->SetMatList(level);
    arena->SetLevelStrList(level);

    // The cast turns a negative tier into a huge number, so the size tests below reject it along
    // with tiers past the end, and the look becomes null.
    const std::size_t tier = static_cast<std::size_t>(TargetTier(level));
    const eng::MaterialPtr body = tier < arena->BlockTypeMat.size() ? arena->BlockTypeMat[tier] : nullptr;
    const eng::TexturePtr picture = tier < arena->LevelTxt2dList.size() ? arena->LevelTxt2dList[tier] : nullptr;
    // The same look goes to three models; one that is not set in the scene is skipped.
    ShowTierLook(TarmodelInTarUI.get(), body, picture);
    ShowTierLook(TarGameRootModel.get(), body, picture);
    ShowTierLook(TarmodelInendUI.get(), body, picture);
}

// Starts the level in the save data: drops the target tower, fills the arena, then starts the
// extras that depend on the level number. It also opens the way for a new bonus offer, so it has
// to run once per level begun.
void GameRoot::GameLevelBegin() {
    const int level = GameSave::Data().Level;
    if (MoneyTowerCtrl* tower = moneyTowerCtrl.get()) {
        tower->InitCreateTargetBlock(level);
        eng::Transform* t = tower->transform();
        eng::tween::kill(t);  // a drop still under way (quick restart) ends where it is
        t->setLocalPosition(kTowerDropStart);
        // The effect is captured by value as a reference that is resolved when the drop ends, so
        // the callback does not depend on this object and copes with an effect that no longer
        // exists.
        eng::tween::moveLocal(t, {0.0f, 0.0f, 0.0f}, kTowerDropSeconds).onComplete([cloud = cloudPartic] {
            if (eng::ParticleSystem* effect = cloud.get()) effect->play();
        });
    }
    if (BlockManager* arena = BlockManager::Instance) arena->LevelBlockInit();

    // Without a GameManager the count is taken as 0, so the flying toy can still start.
    const int boxes = GameManager::Instance ? GameManager::Instance->InGameAwardBox : 0;
    // The toy starts from level 5 on, and just when no award box is in play.
    if (boxes <= 0 && level > 4) {
        if (PropManager::Instance) {
            PropManager::Instance->StartFlyTimer();
        } else {
            eng::log::warn(kLogContext, "no PropManager in the scene; the flying toy does not start");
        }
    }
    // Kept apart from the toy's condition: the target animation plays from level 5 on even with
    // award boxes in play.
    if (level > 4) {
        if (UIGameWnd* hud = Window<UIGameWnd>()) hud->DoTargetMoveAni();
    }
    // Allows one bonus offer in the new level; DetecitonGameWin sets it again when the offer is
    // made.
    isTiggerCoinAward = false;
    if (!UIControlTips::HasTips) {
        // Set before the window is looked up, so a scene without it is not asked again at the next
        // level.
        UIControlTips::HasTips = true;
        if (UIControlTips* tips = Window<UIControlTips>()) tips->Init();
    }
}

void GameRoot::DetecitonGameWin(PoolType poolType) {
    // Between a win and the target-done window moving on, the arena is being emptied:
    // a second target merge in that moment must not win (and level up) again.
    if (GameManager::Instance && GameManager::Instance->isInWining) {
        eng::log::infof(kLogContext, "merge to tier {} ignored: the level was just won", static_cast<int>(poolType));
        return;
    }
    // Up to level 9 the tier to reach equals the level: at level 7 a merge to tier 6 offers the
    // bonus once and tier 7 wins. From level 10 on tier 10 wins, and tiers 8 and 9 offer the
    // bonus.
    const int level = GameSave::Data().Level;
    const int tier = static_cast<int>(poolType);
    if (level > 9) {
        if (tier == 8 || tier == 9) {
            DataManager& data = DataManager::Instance();
            const eng::DateTime now = eng::DateTime::now();
            // These levels limit the offer by time instead of by isTiggerCoinAward: a merge in the
            // same minute as the saved time opens nothing.
            if (now.sameMinute(GameSave::ReadTime(data.lastAdsTime))) return;
            Open<UILevelDone>([](UILevelDone* reward) { reward->Init(false); });
            // The time is marked when the offer is made, whether or not the player accepts it.
            data.MarkAdsTime();
        } else if (tier == 10) {
            GameWin();
        }
        return;
    }
    if (tier == level) {
        // A tier above the level matches neither branch and has no effect.
        GameWin();
    } else if (tier == level - 1 && level >= 5 && !isTiggerCoinAward) {
        // The level >= 5 test means the first bonus comes at level 5, for tier 4.
        Open<UILevelDone>([](UILevelDone* reward) { reward->Init(false); });
        isTiggerCoinAward = true;
    }
}

void GameRoot::GameWin() {
    // Raised before anything else, so that a further target merge is ignored by DetecitonGameWin
    // while the win is being handled.
    if (GameManager::Instance) GameManager::Instance->isInWining = true;

    GameSave::SaveData& data = GameSave::Data();
    // Keeps Level from passing kLastLevel, where the level data ends.
    if (data.Level < LevelRange::kLastLevel) {
        data.Level += 1;
    } else {
        // The tables end here: the last level is played again.
        eng::log::infof(kLogContext, "level {} is the last one; it is played again", data.Level);
    }
    // Saved together with the raised level. If the game ends before the claim, onStart finds this
    // flag and offers the reward again.
    data.owedLevelReward = true;
    GameSave::Save();

    // Opened after the save, so the win is already recorded when the player sees the window.
    Open<UITarDoneWnd>([](UITarDoneWnd* done) { done->Init(); });

    // Leaves the method early, so work needed at every win belongs above this line.
    if (firstGetTrackingLevel) return;
    using VornNative::RemoteConfig::GameRemoteConfig;
    const bool coreOk = data.CoreLevel >= GameRemoteConfig::level_start_tracking;
    // Level has been raised by now: winning level 6 compares 7 with the threshold.
    const bool levelOk = data.Level >= GameRemoteConfig::cube_upgrade_tracking;
    eng::log::infof(kLogContext, "attribution: CoreLevel {} >= level_start_tracking {}: {}", data.CoreLevel,
                    GameRemoteConfig::level_start_tracking, coreOk);
    eng::log::infof(kLogContext, "attribution: Level {} >= cube_upgrade_tracking {}: {}", data.Level,
                    GameRemoteConfig::cube_upgrade_tracking, levelOk);
    // The flag is set just when both thresholds are met; until then each win checks again.
    if (coreOk && levelOk) {
        VornNative::EarnMoney::EarnMoneyWrapper::Instance().StartTracking();
        firstGetTrackingLevel = true;
    }
}

// ArenaPause listens to the same event and also compares this flag at each physics step.
void GameRoot::OnGamePause(eng::GameObject*) { IsGamePaused = true; }
void GameRoot::OnGameResume(eng::GameObject*) { IsGamePaused = false; }
