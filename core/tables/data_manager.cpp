/*
 * Copies the prize catalogue into lists, picks a coin step from the balance and times the gap
 * since the last advert mark. The gap is measured on a replaceable monotonic clock, so changes to
 * the wall clock do not affect it. Marking and measuring must use the same clock, or the
 * difference means nothing.
 */
#include "core/tables/data_manager.h"

#include "core/record/game_save.h"
#include "core/tables/prize_catalogue.h"

#include <chrono>
#include <limits>

#include "engine/base/reset.h"
#include "engine/platform/datetime.h"

namespace {

std::function<double()>& monotonicClock() {
    static std::function<double()> clock;
    // The static initialiser registers the reset callback once, on the first call.
    static const bool registered = (eng::registerReset(&clock, [] { clock = nullptr; }), true);
    (void)registered;
    return clock;
}

}  // namespace

DataManager::DataManager()
    : prizeNameAryy(PrizeCatalogue::kNames.begin(), PrizeCatalogue::kNames.end()),
      prizeMaxNumAryy(PrizeCatalogue::kChipsNeeded.begin(), PrizeCatalogue::kChipsNeeded.end()) {}

int DataManager::CoinAddNumFor(float coin) {
    // Upper bounds are exclusive: 299999 gives 10000, 300000 gives 5000.
    if (coin < 300000.0f) return 10000;
    if (coin < 400000.0f) return 5000;
    if (coin < 450000.0f) return 1000;
    if (coin < 480000.0f) return 100;
    return 10;
}

int DataManager::coinAddNum() const { return CoinAddNumFor(GameSave::Data().Coin); }

void DataManager::SetMonotonicClock(std::function<double()> clock) { monotonicClock() = std::move(clock); }

double DataManager::MonotonicNow() {
    if (const auto& clock = monotonicClock()) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void DataManager::MarkAdsTime() {
    lastAdsTime = eng::DateTime::now().toText();
    lastAdsMonotonic = MonotonicNow();
}

double DataManager::SecondsSinceAdsTime() const {
    // The huge value lets any minimum-wait test pass before the first mark.
    if (lastAdsMonotonic < 0) return std::numeric_limits<double>::max();
    return MonotonicNow() - lastAdsMonotonic;
}
