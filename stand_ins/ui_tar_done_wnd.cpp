#include "stand_ins/ui_tar_done_wnd.h"

#include <string>

#include "core/record/game_save.h"
#include "stand_ins/stub_calls.h"

void UITarDoneWnd::Init() {
    // The level as stored at this moment, so the win's tests can see it was saved first.
    GameSave::SaveData stored;
    GameSave::_Load(GameSave::kKeyPrefix, stored);
    StubCalls::Add("UITarDoneWnd.Init stored Level " + std::to_string(stored.Level));
}
