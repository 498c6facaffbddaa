#include <string>

#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

int saveRecord(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    using SaveData = GameSave::SaveData;
    SaveData loaded;
    GameSave::ParseRecord(std::string(text(data, size)), loaded);
    RepairSaveData(loaded);

    // text -> record -> text is stable: what a load gives, saved and loaded again, is
    // the same record, and needs no repair.
    const std::string written = eng::json::toText(loaded);
    SaveData again;
    const GameSave::LoadResult r = GameSave::ParseRecord(written, again);
    CM_FUZZ_CHECK(r.found && r.parsed);
    CM_FUZZ_CHECK(r.problems.empty());
    CM_FUZZ_CHECK(RepairSaveData(again).empty());
    CM_FUZZ_CHECK(eng::json::toText(again) == written);
    return 0;
}

}  // namespace cmfuzz
