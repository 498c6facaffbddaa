/*
 * Serves objects by name from pools built on demand from the templates under kTemplateFolder.
 * PutObject picks the pool from the object's own name, so a copy must keep the name TakeFromPool
 * gave it until it is returned.
 */
#include "framework/pools/recycle_manager.h"

#include "engine/base/log.h"
#include "framework/singletons/reset_registry.h"

namespace VornUtils {

namespace {
constexpr const char* kLog = "RecycleManager";
}

void RecycleManager::onCreate() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        ResetRegistry::add([] { Instance.reset(); });
    }
    Instance = eng::Ref<RecycleManager>(this);
}

void RecycleManager::onDestroy() {
    // Leaves Instance alone when a newer manager has already replaced this one.
    if (Instance.get() == this) Instance.reset();
}

BhvEasyPool* RecycleManager::CreatePool(const std::string& name, int count) {
    if (BhvEasyPool* existing = FindPool(pools, name)) {
        eng::log::warn(kLog, name + " 对象池已生成，请勿重复创建");
        return existing;
    }
    auto prefab = FindPoolTemplate(kTemplateFolder + name);
    if (!prefab) {
        eng::log::warnf(kLog, "未找到对象池模板：{}{}，请将其添加到配置中", kTemplateFolder, name);
        return nullptr;
    }
    return AddPool(pools, this, name, prefab, count);
}

BhvEasyPool* RecycleManager::GetPool(const std::string& name) {
    if (BhvEasyPool* pool = FindPool(pools, name)) return pool;
    return CreatePool(name, 3);
}

eng::GameObject* RecycleManager::GetObjectFromPool(const std::string& name, int cap) {
    return TakeFromPool(GetPool(name), name, cap);
}

eng::GameObject* RecycleManager::GetObject(const std::string& name, eng::Vec2 position) {
    eng::GameObject* go = GetObjectFromPool(name, 0);
    if (!go) return nullptr;
    go->transform()->setPosition({position.x, position.y, 0});
    go->setActive(true);
    return go;
}

void RecycleManager::PutObject(eng::GameObject* obj) {
    if (!obj) return;
    // GetPool may build the pool here, when the name has a template but no pool yet. An object
    // with neither is destroyed instead of being left in the scene.
    if (BhvEasyPool* pool = GetPool(obj->name()))
        pool->Put(obj);
    else
        eng::destroy(obj);
}

}  // namespace VornUtils
