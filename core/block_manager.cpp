/*
 * Loads the cube configuration on creation, fills the cube pools from the first model, and builds
 * three parallel lists that describe each tier of a level. The Set methods append to those lists
 * and ResetData empties them, so it has to run between two levels.
 */
#include "core/block_manager.h"

#include "core/csv_manager.h"
#include "core/stub_calls.h"
#include "engine/base/log.h"
#include "framework/pools/multi_object_pool.h"
#include "framework/pools/pool_type.h"

namespace {
constexpr const char* kLogContext = "BlockManager";
constexpr int kTierCount = 11;
constexpr int kPoolStartCount = 5;
}  // namespace

void BlockManager::onCreate() {
    Instance = this;
    if (!blockConfig) blockConfig = BlockCofig::Load();
    if (!blockPngConfig) blockPngConfig = BlockPngConfig::Load();
    if (!BlockMatConfig) BlockMatConfig = BlockMat::Load();
    isFirstFire = true;
}

void BlockManager::onDestroy() {
    // Checked so that destroying an old manager does not clear the pointer of one created after
    // it.
    if (Instance == this) Instance = nullptr;
}

void BlockManager::CreateBlock() {
    if (!blockConfig || blockConfig->allBlockList.empty()) {
        eng::log::error(kLogContext, "no cube model is configured; the cube pools are not created");
        return;
    }
    const BlockModel& model = blockConfig->allBlockList.front();
    auto& pool = VornUtils::MultiObjectPool::Instance();
    for (int t = 0; t < kTierCount; ++t) {
        std::shared_ptr<eng::Template> tmpl = model.Template(t);
        // A tier without a template gets no pool here, while the other tiers still get theirs.
        if (!tmpl) continue;  // reported by Template()
        pool.InitPool(static_cast<PoolType>(t), tmpl, kPoolStartCount);
    }
}

void BlockManager::SetTxt2dList(int level) {
    const int first = FirstTierRow(level);
    // Level 3 takes rows 0 to 10 and level 14 rows 4 to 14. Without a config a null is still
    // pushed, so index t stays tier t.
    for (int r = first; r < first + kTierCount; ++r)
        LevelTxt2dList.push_back(blockPngConfig ? blockPngConfig->ForRow(r) : nullptr);
}

void BlockManager::SetMatList(int level) {
    const int first = FirstTierRow(level);
    for (int r = first; r < first + kTierCount; ++r) BlockTypeMat.push_back(BlockMatConfig ? BlockMatConfig->ForRow(r) : nullptr);
}

void BlockManager::SetLevelStrList(int level) {
    const int first = FirstTierRow(level);
    for (int r = first; r < first + kTierCount; ++r)
        LevelTypeNubStr.push_back(CsvManager::Instance ? CsvManager::Instance->GetLevelData(r).Nub : std::string());
}

void BlockManager::LevelBlockInit() { StubCalls::Add("BlockManager.LevelBlockInit"); }

void BlockManager::ResetData() {
    StubCalls::Add("BlockManager.ResetData");
    // The three lists are cleared together; leftover entries would push the next level's looks
    // past index 10, and tiers would show the old ones.
    BlockTypeMat.clear();
    LevelTxt2dList.clear();
    LevelTypeNubStr.clear();
}
