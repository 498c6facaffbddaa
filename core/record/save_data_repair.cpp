// Repairs of a record read from outside; see RepairSaveData in game_save.h.
#include <cmath>
#include <fmt/format.h>

#include "core/record/game_save.h"
#include "core/level/level_range.h"

namespace {

using Fixes = std::vector<std::string>;

void atLeast(const char* name, int& value, int lowest, int fallback, Fixes& fixes) {
    if (value >= lowest) return;
    fixes.push_back(fmt::format("{} {} is below {}, set to {}", name, value, lowest, fallback));
    value = fallback;
}

void balance(const char* name, float& value, Fixes& fixes) {
    if (std::isfinite(value) && value >= 0.0f) return;
    fixes.push_back(fmt::format("{} {} is not a usable balance, set to 0", name, value));
    value = 0.0f;
}

template <class E>
void length(const char* name, std::vector<E>& values, std::size_t size, Fixes& fixes) {
    if (values.size() == size) return;
    fixes.push_back(fmt::format("{} has {} entries, made {}", name, values.size(), size));
    values.resize(size, E{});
}

void dateTime(const char* name, std::string& text, Fixes& fixes) {
    if (eng::DateTime::parse(text)) return;
    // The text is not quoted: the log never holds what a player typed into the record.
    fixes.push_back(fmt::format("{} ({} bytes) is not a date-time, set to \"{}\"", name, text.size(), GameSave::kDefaultTime));
    text = GameSave::kDefaultTime;
}

}  // namespace

std::vector<std::string> RepairSaveData(GameSave::SaveData& d) {
    using SaveData = GameSave::SaveData;
    Fixes fixes;

    const int level = LevelRange::Clamp(d.Level);
    if (level != d.Level) {
        fixes.push_back(fmt::format("Level {} is outside {}..{}, set to {}", d.Level, LevelRange::kFirstLevel,
                                    LevelRange::kLastLevel, level));
        d.Level = level;
    }
    balance("Coin", d.Coin, fixes);
    balance("USDCoin", d.USDCoin, fixes);
    atLeast("CoreLevel", d.CoreLevel, 1, 1, fixes);
    atLeast("WinGameCount", d.WinGameCount, 0, 0, fixes);
    atLeast("BestCore", d.BestCore, 0, 0, fixes);
    atLeast("NowCore", d.NowCore, 0, 0, fixes);
    atLeast("TargetCore", d.TargetCore, 0, 0, fixes);

    length("prizeChipNum", d.prizeChipNum, SaveData::kPrizeCount, fixes);
    for (std::size_t i = 0; i < d.prizeChipNum.size(); ++i) {
        const std::string name = fmt::format("prizeChipNum[{}]", i);
        atLeast(name.c_str(), d.prizeChipNum[i], 0, 0, fixes);
    }

    if (d.signDays < 0 || d.signDays > 7) {
        fixes.push_back(fmt::format("signDays {} is outside 0..7, set to 0", d.signDays));
        d.signDays = 0;
    }
    dateTime("lastGetChipTime", d.lastGetChipTime, fixes);
    dateTime("lastSignDate", d.lastSignDate, fixes);

    length("IsGetChipAryy", d.IsGetChipAryy, SaveData::kClaimSlots, fixes);
    for (std::size_t i = 0; i < d.IsGetChipAryy.size(); ++i) {
        int& mark = d.IsGetChipAryy[i];
        if (mark == 0 || mark == 1) continue;
        const int fixed = mark > 0 ? 1 : 0;
        fixes.push_back(fmt::format("IsGetChipAryy[{}] {} is not a mark, set to {}", i, mark, fixed));
        mark = fixed;
    }
    length("taskRecordArry", d.taskRecordArry, SaveData::kTaskCount, fixes);

    atLeast("HummerNub", d.HummerNub, 0, 1, fixes);
    atLeast("BoomNub", d.BoomNub, 0, 1, fixes);
    return fixes;
}
