// The circular arena's manager. This version holds what the level flow needs now:
// the configuration assets, the eleven cube pools and the per-tier look of the
// current level; launching, layout, combos and the out-of-zone check come with the
// arena itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/block_config.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

class BlockManager : public eng::Component {
public:
    static inline BlockManager* Instance = nullptr;

    std::shared_ptr<BlockCofig> blockConfig;         // "config/BlockConfig" when unassigned
    std::shared_ptr<BlockPngConfig> blockPngConfig;  // "config/BlockPngConfig" when unassigned
    std::shared_ptr<BlockMat> BlockMatConfig;        // "config/BlockMat" when unassigned

    std::vector<eng::MaterialPtr> BlockTypeMat;     // entry t: body material of tier t
    std::vector<eng::TexturePtr> LevelTxt2dList;    // entry t: number picture of tier t
    std::vector<std::string> LevelTypeNubStr;       // entry t: label of tier t

    bool isFirstFire = true;

    std::string typeName() const override { return "BlockManager"; }
    void onCreate() override;
    void onDestroy() override;

    // The eleven cube pools, five cubes each, from the first cube model's templates.
    void CreateBlock();
    // Append the eleven tier looks of `level`: ladder rows max(level, 10) - 10 .. max(level, 10).
    void SetTxt2dList(int level);
    void SetMatList(int level);
    void SetLevelStrList(int level);

    // Stand-ins until the arena is built: recorded only.
    void LevelBlockInit();
    // Empties the arena; for now only the tier lists.
    void ResetData();

    // First ladder row shown by tier 0 at `level`.
    static int FirstTierRow(int level) { return (level > 10 ? level : 10) - 10; }
};
