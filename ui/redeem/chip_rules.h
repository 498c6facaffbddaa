// The chip exchange's rules over the save record, shared by the window, the
// HUD's red dots and the target window: which tasks may be claimed, whether
// today's sign-in and today's free chips are taken. Calendar rules read the
// wall clock (eng::DateTime::now(), pinnable) and compare local dates only.
#pragma once

#include "core/record/game_save.h"
#include "engine/platform/datetime.h"

namespace chips {

// Task `task` is open at `level` (10 + 4 * task < level) and not yet paid.
bool TaskClaimable(const GameSave::SaveData& data, int task);
// Some task is open and unpaid: the task red dot.
bool AnyTaskClaimable(const GameSave::SaveData& data);
// Some task is open at this level, paid or not.
bool AnyTaskOpen(int level);

// The day's sign-in gift was taken (any other date, earlier or later, is a new day).
bool SignedInOn(const GameSave::SaveData& data, const eng::DateTime& today);
// The sign-in red dot: shown while the day's gift waits.
bool SignDotShown(const GameSave::SaveData& data, const eng::DateTime& today);
// The day after `signDays` in the seven-day cycle: 1 ... 7, then 1 again.
int NextSignDay(int signDays);
// The free-chip marks belong to an earlier (or later) day than today.
bool FreeChipsOfAnotherDay(const GameSave::SaveData& data, const eng::DateTime& today);

}  // namespace chips
