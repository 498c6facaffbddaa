// The cubes the arena has in play: the shown children of its cube parent.
#pragma once

#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "engine/scene/gameobject.h"

namespace coretest {

inline std::vector<BlockCtrl*> CubesInPlay() {
    std::vector<BlockCtrl*> out;
    eng::GameObject* content = BlockManager::Instance ? BlockManager::Instance->BlockContent.get() : nullptr;
    if (!content) return out;
    for (eng::Transform* t : content->transform()->children()) {
        eng::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->isDestroying()) continue;
        if (BlockCtrl* c = go->getComponent<BlockCtrl>()) out.push_back(c);
    }
    return out;
}

}  // namespace coretest
