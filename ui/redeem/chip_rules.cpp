/*
 * Answers questions about chip tasks and daily gifts from the record, level and date passed in,
 * changing none of them.
 */
#include "ui/redeem/chip_rules.h"

#include "ui/redeem/chip_tables.h"

namespace chips {

bool TaskClaimable(const GameSave::SaveData& data, int task) {
    if (task < 0 || task >= kTaskCount || task >= static_cast<int>(data.taskRecordArry.size())) return false;
    // The comparison is strict: task 2 has threshold 18 and opens at level 19.
    return TaskThreshold(task) < data.Level && !data.taskRecordArry[static_cast<std::size_t>(task)];
}

bool AnyTaskClaimable(const GameSave::SaveData& data) {
    for (int i = 0; i < kTaskCount; ++i)
        if (TaskClaimable(data, i)) return true;
    return false;
}

// Thresholds rise with the task number, so task 0, open from level 11, answers for the rest.
bool AnyTaskOpen(int level) { return TaskThreshold(0) < level; }

bool SignedInOn(const GameSave::SaveData& data, const eng::DateTime& today) {
    return today.sameDay(GameSave::ReadTime(data.lastSignDate));
}

bool SignDotShown(const GameSave::SaveData& data, const eng::DateTime& today) { return !SignedInOn(data, today); }

// Day 3 gives 4; 7, 0 and anything out of range give 1.
int NextSignDay(int signDays) { return signDays >= 1 && signDays < kSignCycleDays ? signDays + 1 : 1; }

bool FreeChipsOfAnotherDay(const GameSave::SaveData& data, const eng::DateTime& today) {
    return !today.sameDay(GameSave::ReadTime(data.lastGetChipTime));
}

}  // namespace chips
