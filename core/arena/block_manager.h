// The circular arena's manager: the eleven cube pools, the per-tier look of the
// current level, the next cube for the launcher (tier drawn by weights, sometimes
// black), the opening layouts, launching, merge combos (sound, pitch, one-second
// window), the aim line, the out-of-zone warning and emptying the arena.
//
// Scene set-up: BlockContent parents every cube in play, _publock is the launcher,
// the object carrying this component turns with the launcher (its forward is the
// aim; its position, ahead of the hold point, is where the aim line ends when
// nothing lies ahead), CreatModel* hold the opening spawn points (named by tier), Line draws the
// aim and WaringZoo is shown while a settled cube lies outside the zone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tables/block_config.h"
#include "engine/base/math.h"
#include "engine/physics/queries.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "engine/sequence/sequence.h"
#include "framework/pools/pool_type.h"

class PutBlock;
class BlockCtrl;

class BlockManager : public eng::Component {
public:
    // Radius of the play zone around CenterPoint, in the horizontal plane.
    static constexpr float kZoneRadius = 5.8f;
    static constexpr float kComboWindow = 1.0f;
    static constexpr float kPitchStep = 0.05f;
    static constexpr float kPitchMax = 3.0f;
    static constexpr float kLineLength = 7.0f;
    static constexpr float kLineScroll = -0.03f;

    int thisNUb = 0;
    bool haveBlockInHolder = false;        // the held cube has arrived and may be launched
    eng::Ref<eng::GameObject> bandBlock;   // the cube in the launcher

    static inline BlockManager* Instance = nullptr;

    std::shared_ptr<BlockCofig> blockConfig;         // "config/BlockConfig" when unassigned
    std::shared_ptr<BlockPngConfig> blockPngConfig;  // "config/BlockPngConfig" when unassigned
    std::shared_ptr<BlockMat> BlockMatConfig;        // "config/BlockMat" when unassigned

    eng::Ref<PutBlock> _publock;
    eng::Ref<eng::GameObject> BlockContent;  // parent of every cube in play
    eng::Ref<eng::LineRenderer> Line;        // the aim line

    std::vector<eng::MaterialPtr> BlockTypeMat;   // entry t: body material of tier t
    std::vector<eng::TexturePtr> LevelTxt2dList;  // entry t: number picture of tier t
    std::vector<std::string> LevelTypeNubStr;     // entry t: label of tier t

    // Opening layouts for levels below 7, 7 to 9, and 10 on; each point is named by its tier.
    std::vector<eng::Ref<eng::GameObject>> CreatModel, CreatModel0, CreatModel1;

    eng::MaterialPtr blackMaterial;
    eng::TexturePtr blacklFadeTex2d;

    std::vector<int> BlockFireProbability{0, 10, 20, 34, 20, 10};   // from level 7 on
    std::vector<int> BlockFireProbability0{10, 30, 30, 20, 0, 10};  // below level 7

    bool isInCombo = false;
    bool HaveBoomIn = false;                // a bomb prop has arrived in the launcher
    std::shared_ptr<eng::Template> BoomProp;
    eng::Ref<eng::GameObject> BandProp;     // the bomb in the launcher
    bool BlockOutSide = false;
    eng::Vec3 CenterPoint{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> WaringZoo;
    eng::Ref<eng::GameObject> popContent;   // transient objects, destroyed on reset
    bool isFirstFire = true;                // no cube launched yet in this process

    float videoTime = 0.0f;
    int videoIndex = 0;
    int ComboNub = 0;
    float pitchNub = 1.0f;
    std::vector<std::string> videoPathName{"combo00", "combo01", "combo02", "combo03", "combo04"};
    std::vector<eng::Vec3> linpos{eng::Vec3{}, eng::Vec3{}};

    std::string typeName() const override { return "BlockManager"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;
    void onFixedStep() override;

    // The eleven cube pools, five cubes each, from the first cube model's templates.
    void CreateBlock();
    // Append the eleven tier looks of `level`: ladder rows max(level, 10) - 10 .. max(level, 10).
    void SetTxt2dList(int level);
    void SetMatList(int level);
    void SetLevelStrList(int level);

    // Faces the launcher at the centre again, presents the next cube and lays
    // out the level's opening cubes.
    void LevelBlockInit();
    // Draws the next cube's tier and hands it to the launcher.
    void FillingBlock();
    // The next cube's tier and whether it is black, drawn for `level`.
    struct NextBlock {
        int tier = 1;
        bool black = false;
    };
    NextBlock DrawNext(int level) const;
    // Weighted draw: the first index whose running sum exceeds a roll of 1..100; 2 if none.
    static int Rand(const std::vector<int>& LotyList);
    // The release: launches the held bomb if there is one, else the held cube.
    void PutFiller();
    void FireBlock();
    // Puts a bomb prop into the launcher over the held cube.
    void GetBoom();
    // A merge effect started: counts the combo, plays its sound, raises "Blockcombo".
    void PlayBlockVido(eng::Vec3 position);
    // Empties the arena and the launcher and forgets the tier looks.
    void ResetData();
    void DrawLine();

    // First ladder row shown by tier 0 at `level`.
    static int FirstTierRow(int level) { return (level > 10 ? level : 10) - 10; }
    // The cube of `tier` from its pool (active, still under its holder), or none (logged).
    static eng::GameObject* TakeBlock(PoolType tier);

    // The aim line's ray, cast only when the aim or anything in the world moved.
    eng::physics::RepeatedRay& AimRay() { return aimRay_; }

private:
    eng::physics::RepeatedRay aimRay_;
    eng::Sequence LayoutRoutine();
    // Turns the launcher (this object's parent) to aim at CenterPoint: no level
    // begins with the last one's aim.
    void FaceCentre();
    // Whether any settled cube lies farther than the zone radius from CenterPoint.
    bool AnyBlockOutside() const;
};
