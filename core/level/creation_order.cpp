/*
 * Ranks the scene's managers for creation, lower numbers first: tables, arena, game manager, then
 * GameRoot.
 */
#include "core/level/creation_order.h"

#include "core/arena/block_manager.h"
#include "core/tables/csv_manager.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "engine/scene/runtime.h"

void RegisterCoreCreationOrder() {
    eng::Runtime& rt = eng::runtime();
    rt.setCreationOrder<CsvManager>(-30);
    rt.setCreationOrder<BlockManager>(-20);  // its tier lists need the ladder's labels
    rt.setCreationOrder<GameManager>(-10);
    // Its onCreate reaches CsvManager and BlockManager through their Instance pointers, which must
    // be set by then.
    rt.setCreationOrder<GameRoot>(0);
}
