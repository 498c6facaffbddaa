// Records of the level and economy tables; column names equal field names.
#pragma once

#include <string>
#include <tuple>

#include "framework/csv/csv_fields.h"

namespace VornUtils::EasyCSV {

// One step of the doubling ladder: row r shows 2^(r+1).
struct CSVLevelData {
    int ID = 0;
    std::string Nub;  // as shown on cubes and targets ("2048", "4K")
    static auto csvFields() {
        return std::make_tuple(CsvField("ID", &CSVLevelData::ID), CsvField("Nub", &CSVLevelData::Nub));
    }
};

// A coin reward band: balances up to TotalNum (inclusive) earn AddNum.
struct CoinDataCsv {
    int Index = 0;
    float AddNum = 0.0f;
    float TotalNum = 0.0f;
    static auto csvFields() {
        return std::make_tuple(CsvField("Index", &CoinDataCsv::Index), CsvField("AddNum", &CoinDataCsv::AddNum),
                               CsvField("TotalNum", &CoinDataCsv::TotalNum));
    }
};

// A green-coin reward band: balances below TotalNum earn AddNum; row k is also the
// reward for completing level k + 5.
struct GreenCoinDataCsv {
    int Index = 0;
    float AddNum = 0.0f;
    float TotalNum = 0.0f;
    static auto csvFields() {
        return std::make_tuple(CsvField("Index", &GreenCoinDataCsv::Index),
                               CsvField("AddNum", &GreenCoinDataCsv::AddNum),
                               CsvField("TotalNum", &GreenCoinDataCsv::TotalNum));
    }
};

}  // namespace VornUtils::EasyCSV
