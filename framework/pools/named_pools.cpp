/*
 * Looks up, builds and draws from the pools a manager keeps by name. FindPool drops an entry whose
 * pool is gone, so a caller that gets none can register a new pool under the same name with
 * AddPool.
 */
#include "framework/pools/named_pools.h"

namespace VornUtils {

std::shared_ptr<eng::Template> FindPoolTemplate(const std::string& path) {
    return eng::templates::has(path) ? eng::templates::get(path) : nullptr;
}

BhvEasyPool* FindPool(PoolMap& pools, const std::string& name) {
    auto it = pools.find(name);
    if (it == pools.end()) return nullptr;
    BhvEasyPool* pool = it->second.get();
    if (!pool || pool->isDestroying()) {
        pools.erase(it);
        return nullptr;
    }
    return pool;
}

BhvEasyPool* AddPool(PoolMap& pools, eng::Component* owner, const std::string& name,
                     const std::shared_ptr<eng::Template>& prefab, int count) {
    eng::GameObject* node = eng::GameObject::create(name);
    // Kept inactive until prefab and count are set, so the pool starts up with them and not with
    // its defaults. It is registered before activation, so a lookup during the fill would find it.
    node->setActive(false);
    node->transform()->setParent(owner->transform(), false);
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->cloneObject = prefab;
    pool->initCacheSize = count;
    pools[name] = eng::Ref<BhvEasyPool>(pool);
    node->setActive(true);
    return pool;
}

eng::GameObject* TakeFromPool(BhvEasyPool* pool, const std::string& name, int cap) {
    if (!pool) return nullptr;
    // With a cap of 5 the fifth copy is lent and a sixth refused until one comes back; zero or
    // less means no limit.
    if (cap > 0 && pool->LentCount() >= cap) return nullptr;
    eng::GameObject* go = pool->Get();
    // Fresh copies carry the engine's "(Clone)" name; returning by name needs the pool's.
    if (go) go->setName(name);
    return go;
}

}  // namespace VornUtils
