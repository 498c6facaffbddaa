// Process-wide game data that is not saved: the prize catalogue, the time of the
// last rewarded advert or level reward window, and the coin reward step.
#pragma once

#include <string>
#include <vector>

#include "framework/singletons/singleton_component.h"

class DataManager : public VornUtils::SingletonComponent<DataManager> {
public:
    std::vector<std::string> prizeNameAryy;
    std::vector<int> prizeMaxNumAryy;
    // Date-time texts; written as now by the reward paths and the in-level reward check.
    std::string lastAdsTime = "2021 / 9 / 5 20:38:16";
    std::string lastAwardTime = "2021 / 9 / 5 20:38:16";

    DataManager();
    std::string typeName() const override { return "DataManager"; }

    // The coin prize of the level bonus and the mini-games, by the coin balance.
    int coinAddNum() const;
    // The same rule for a given balance.
    static int CoinAddNumFor(float coin);
};
