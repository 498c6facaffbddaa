/*
 * Fills three row lists from CSV text on creation, then answers look-ups from them. Creation
 * publishes the instance, sets the separator, loads the tables and last compares row counts with
 * what the levels need. Before that the lists are empty and look-ups give fallback values. The
 * combo reward needs no table: it works from the saved balance and constants.
 */
#include "core/tables/csv_manager.h"

#include <algorithm>

#include "core/record/game_save.h"
#include "core/level/level_range.h"
#include "engine/base/log.h"
#include "framework/csv/csv_helper.h"

namespace {

constexpr const char* kLogContext = "CsvManager";

// The row an index into a list of `size` rows falls on: clamped, -1 for an empty list.
int clampRow(int row, std::size_t size, const char* table) {
    if (size == 0) {
        eng::log::errorf(kLogContext, "the {} table is empty; using a blank row", table);
        return -1;
    }
    const int last = static_cast<int>(size) - 1;
    if (row >= 0 && row <= last) return row;
    eng::log::warnf(kLogContext, "row {} is outside the {} table (rows 0..{}); using row {}", row, table, last,
                    std::clamp(row, 0, last));
    return std::clamp(row, 0, last);
}

}  // namespace

// The separator is set before any table is parsed, and the coverage check runs last because it
// reads the loaded sizes.
void CsvManager::onCreate() {
    Instance = this;
    VornUtils::EasyCSV::CsvHelper::Init(',');
    LoadLevel();
    LoadCoinNum();
    LoadGreenCoinNum();
    CheckCoverage();
}

void CsvManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The asset's name keys the parsed table, so the three assets need different names or one would
// receive another's rows.
template <class R>
void CsvManager::LoadTable(TextAsset& asset, const char* defaultPath, std::vector<R>& out) {
    using VornUtils::EasyCSV::CsvHelper;
    if (!asset.IsAssigned()) asset = TextAsset::Load(defaultPath);
    if (!asset.IsAssigned()) {
        eng::log::errorf(kLogContext, "table asset \"{}\" is missing; its list stays empty", defaultPath);
        return;
    }
    // A table registered by an earlier start of the scene is not parsed again, but the
    // list is always rebuilt from it so a second start sees the same rows.
    if (!CsvHelper::Contains(asset.name)) CsvHelper::Create(asset.name, asset.Text(), true, true);
    out = CsvHelper::ConvertToList<R>(asset.name, kFirstDataRow);
}

void CsvManager::LoadLevel() { LoadTable(Level, kLevelAssetPath, csvLevelDataList); }
void CsvManager::LoadCoinNum() { LoadTable(CoinNum, kCoinAssetPath, coinDataCsvList); }
void CsvManager::LoadGreenCoinNum() { LoadTable(GreenCoinNum, kGreenCoinAssetPath, greeCoinDataCsvList); }

void CsvManager::CheckCoverage() const {
    const std::size_t ladderNeeded = LevelRange::kLastLevel + LevelRange::kLadderLookahead + 1;
    if (csvLevelDataList.size() < ladderNeeded) {
        eng::log::errorf(kLogContext, "the level table has {} rows; levels up to {} need {}", csvLevelDataList.size(),
                         LevelRange::kLastLevel, ladderNeeded);
    }
    if (greeCoinDataCsvList.size() < static_cast<std::size_t>(LevelRange::kGreenCoinRows)) {
        eng::log::errorf(kLogContext, "the green-coin table has {} rows; levels up to {} need {}",
                         greeCoinDataCsvList.size(), LevelRange::kLastLevel, LevelRange::kGreenCoinRows);
    }
}

// With the first card at 500000, a balance from 475000 pays 0 and one from 425000 pays 1, whatever
// the combo. Below that, combo 7 pays 70 and combo 25 is cut to 10 and pays 100. The higher bound
// is tested first, since a balance past it also passes the lower one.
int CsvManager::GetComboCoin(int ComboNub) {
    const int n = std::clamp(ComboNub, 0, ComboNubMaxReward);
    // Single precision on purpose: the balance is a float and the bounds are float products.
    const float coin = GameSave::Data().Coin;
    const float card = static_cast<float>(CardNeedCoins[0]);
    if (coin >= 0.95f * card) return 0;
    if (coin >= 0.85f * card) return 1;
    return n * ComboCoin;
}

// The reference points into the list, so reloading the table invalidates it.
const CsvManager::CSVLevelData& CsvManager::GetLevelData(int row) const {
    static const CSVLevelData kBlank{};
    const int r = clampRow(row, csvLevelDataList.size(), "level");
    return r < 0 ? kBlank : csvLevelDataList[static_cast<std::size_t>(r)];
}

float CsvManager::GetCoinAddNum(float coin) const {
    // The first match wins, so the bands must stand in ascending TotalNum order.
    for (const CoinDataCsv& band : coinDataCsvList) {
        if (band.TotalNum >= coin) return band.AddNum;
    }
    return 1000.0f;
}

float CsvManager::GetGreenCoinAddNum(float usdCoin) const {
    for (const GreenCoinDataCsv& band : greeCoinDataCsvList) {
        if (band.TotalNum > usdCoin) return band.AddNum;
    }
    return 0.0f;
}

float CsvManager::GetGreenCoinAddNumByLevel(int level) const {
    // Level 5 reads row 0; a lower level is clamped to row 0 too.
    const int r = clampRow(level - 5, greeCoinDataCsvList.size(), "green-coin");
    return r < 0 ? 0.0f : greeCoinDataCsvList[static_cast<std::size_t>(r)].AddNum;
}
