/*
 * Gives the four core components rising creation ranks, so the ladder's rows are loaded before the
 * arena manager and the root ask for them.
 */
#include "core/creation_order.h"

#include "core/block_manager.h"
#include "core/csv_manager.h"
#include "core/game_manager.h"
#include "core/game_root.h"
#include "engine/scene/runtime.h"

void RegisterCoreCreationOrder() {
    eng::Runtime& rt = eng::runtime();
    rt.setCreationOrder<CsvManager>(-30);
    rt.setCreationOrder<BlockManager>(-20);  // its tier lists need the ladder's labels
    rt.setCreationOrder<GameManager>(-10);
    rt.setCreationOrder<GameRoot>(0);
}
