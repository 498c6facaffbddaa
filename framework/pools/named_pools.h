// Pieces shared by RecycleManager and EffectManager: one BhvEasyPool per name,
// each on a child node of the manager named exactly like the pool.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "framework/pools/bhv_easy_pool.h"

namespace VornUtils {

using PoolMap = std::map<std::string, eng::Ref<BhvEasyPool>>;

// The template registered at path, or none (quietly: callers word the warning).
std::shared_ptr<eng::Template> FindPoolTemplate(const std::string& path);
// The registered pool of that name, or none (a destroyed one is forgotten).
BhvEasyPool* FindPool(PoolMap& pools, const std::string& name);
// Makes the pool node under owner, inactive; adds a pool of prefab that fills
// itself with count copies; registers it; then activates the node.
BhvEasyPool* AddPool(PoolMap& pools, eng::Component* owner, const std::string& name,
                     const std::shared_ptr<eng::Template>& prefab, int count);
// A copy from pool named exactly name, or none when lending it would pass a
// non-zero cap (the number of copies out at once).
eng::GameObject* TakeFromPool(BhvEasyPool* pool, const std::string& name, int cap);

}  // namespace VornUtils
