#include "core/tables/data_manager.h"

#include "core/record/game_save.h"
#include "core/tables/prize_catalogue.h"

DataManager::DataManager()
    : prizeNameAryy(PrizeCatalogue::kNames.begin(), PrizeCatalogue::kNames.end()),
      prizeMaxNumAryy(PrizeCatalogue::kChipsNeeded.begin(), PrizeCatalogue::kChipsNeeded.end()) {}

int DataManager::CoinAddNumFor(float coin) {
    if (coin < 300000.0f) return 10000;
    if (coin < 400000.0f) return 5000;
    if (coin < 450000.0f) return 1000;
    if (coin < 480000.0f) return 100;
    return 10;
}

int DataManager::coinAddNum() const { return CoinAddNumFor(GameSave::Data().Coin); }
