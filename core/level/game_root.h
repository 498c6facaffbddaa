// The game scene's controller: sets up each level's target, begins levels, decides
// from every merge whether the level is won or a reward window is due, performs the
// win, and keeps the game-wide pause flag.
//
// Scene set-up: CsvManager and BlockManager must run their creation steps before
// GameRoot's (RegisterCoreCreationOrder), and GameManager must exist in the scene.
#pragma once

#include <string>

#include "core/tower/money_tower_ctrl.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/pools/pool_type.h"

class GameRoot : public eng::Component {
public:
    // Where the money tower starts its drop at each level begin (local position).
    static constexpr eng::Vec3 kTowerDropStart{0.0f, 6.19f, 0.1f};
    static constexpr float kTowerDropSeconds = 1.0f;

    eng::Ref<eng::Renderer> targetSp;  // picture of the target beside the arena
    eng::Ref<eng::Renderer> targetBg;  // the target's backing plate
    int LevelNUb = 0;
    eng::Ref<MoneyTowerCtrl> moneyTowerCtrl;
    eng::Ref<eng::ParticleSystem> cloudPartic;  // played when the tower has landed
    std::string LevelTargetStr;
    // The target cube model in the target window, in the scene and in the end window;
    // material 0 is the tier's body, material 1 its number picture.
    eng::Ref<eng::Renderer> TarmodelInTarUI;
    eng::Ref<eng::Renderer> TarGameRootModel;
    eng::Ref<eng::Renderer> TarmodelInendUI;

    // The game-wide pause flag: a single flag, not a counter.
    static bool IsGamePaused;
    // The near-target reward of levels 5..9 was already given in this level.
    bool isTiggerCoinAward = false;
    // Install attribution was already started in this process.
    static bool firstGetTrackingLevel;

    std::string typeName() const override { return "GameRoot"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    // Target setup for the current Level.
    void Init();
    void GameLevelBegin();
    void SetTarget();
    // Listener of "newblockshow": every cube a merge produces.
    void DetecitonGameWin(PoolType poolType);
    void GameWin();
    // At start, when the record owes the last win's reward: the reward window again.
    void OfferOwedReward();
    void OnGamePause(eng::GameObject* window);
    void OnGameResume(eng::GameObject* window);

    // The tier of the level's target: Level capped at 10.
    static int TargetTier(int level) { return level <= 9 ? level : 10; }
};
