// Process-wide game data that is not saved: the prize catalogue, the time of the
// last rewarded advert or level reward window, and the coin reward step.
#pragma once

#include <functional>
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

    // Seconds on the monotonic clock when lastAdsTime was last written; < 0: never.
    double lastAdsMonotonic = -1;

    DataManager();
    std::string typeName() const override { return "DataManager"; }

    // The coin prize of the level bonus and the mini-games, by the coin balance.
    int coinAddNum() const;
    // The same rule for a given balance.
    static int CoinAddNumFor(float coin);

    // Writes lastAdsTime as now on the wall clock and stamps the monotonic clock.
    void MarkAdsTime();
    // Monotonic seconds since lastAdsTime was last written; a very large value when never.
    double SecondsSinceAdsTime() const;

    // The monotonic clock of the pacing rules (seconds); steady time unless replaced
    // (headless runs and tests follow game time). An empty function restores it.
    static void SetMonotonicClock(std::function<double()> clock);
    static double MonotonicNow();
};
