/*
 * Writes the restart values into the shared save data, leaving fields such as owedLevelReward as
 * they are.
 */
#include "core/level/game_manager.h"

#include "core/record/game_save.h"

void GameManager::ResetData() {
    GameSave::SaveData& d = GameSave::Data();
    d.Level = 7;
    d.CoreLevel = 1;
    d.NowCore = 0;
    d.TargetCore = 0;
    d.WinGameCount = 0;
}
