// Loads the level ladder and the two reward tables when the game scene starts and
// answers the look-ups other parts make; also holds the fixed economy constants and
// the combo coin rule. Runs its creation step before GameRoot's.
//
// Look-ups past the end of a table (a level beyond what the tables cover) are not
// left to index out of range: they take the nearest row and log a warning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tables/csv_records.h"
#include "core/tables/text_asset.h"
#include "engine/scene/component.h"

class CsvManager : public eng::Component {
public:
    using CSVLevelData = VornUtils::EasyCSV::CSVLevelData;
    using CoinDataCsv = VornUtils::EasyCSV::CoinDataCsv;
    using GreenCoinDataCsv = VornUtils::EasyCSV::GreenCoinDataCsv;

    // Shipped assets, used when the scene leaves a field unassigned.
    static constexpr const char* kLevelAssetPath = "tables/LevelTable";
    static constexpr const char* kCoinAssetPath = "tables/CoinTable";
    static constexpr const char* kGreenCoinAssetPath = "tables/GreenCoinTable";
    // Data rows start after the name row and the type row.
    static constexpr int kFirstDataRow = 2;

    static inline CsvManager* Instance = nullptr;

    TextAsset Level;
    TextAsset CoinNum;
    TextAsset GreenCoinNum;

    std::vector<CSVLevelData> csvLevelDataList;
    std::vector<CoinDataCsv> coinDataCsvList;
    std::vector<GreenCoinDataCsv> greeCoinDataCsvList;

    static inline const std::vector<int> CardNeedCoins = {500000, 700000,  800000,  1000000, 1000000,
                                                          1200000, 1500000, 1500000, 2000000};
    static constexpr int ComboCoin = 10;
    static constexpr int ComboNubMaxReward = 10;

    std::string typeName() const override { return "CsvManager"; }
    void onCreate() override;
    void onDestroy() override;

    void LoadLevel();
    void LoadCoinNum();
    void LoadGreenCoinNum();

    // Coins paid for a merge at this combo count, by the current coin balance.
    static int GetComboCoin(int ComboNub);

    // Ladder row `row` (target setup: row Level; windows: rows near it).
    const CSVLevelData& GetLevelData(int row) const;
    // The first coin band whose TotalNum >= coin gives its AddNum; 1000 if none.
    float GetCoinAddNum(float coin) const;
    // The first green-coin band whose TotalNum > usdCoin gives its AddNum; 0 if none.
    float GetGreenCoinAddNum(float usdCoin) const;
    // Green-coin reward for the level just reached: row level - 5.
    float GetGreenCoinAddNumByLevel(int level) const;

private:
    template <class R>
    void LoadTable(TextAsset& asset, const char* defaultPath, std::vector<R>& out);
    void CheckCoverage() const;
};
