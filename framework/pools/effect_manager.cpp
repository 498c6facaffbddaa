/*
 * Hands out particle effects by name and takes them back by name, building a pool the first time a
 * name needs one. GetParticles goes through GetObject and GetPool to a copy named exactly like its
 * pool, and the removing calls rely on that name to find the way back. An effect renamed while it
 * is out would be missed by RemoveParticlesAt and sent to another name's pool by
 * RemoveAllParticlesAt.
 */
#include "framework/pools/effect_manager.h"

#include "engine/base/log.h"
#include "framework/singletons/reset_registry.h"

namespace VornUtils {

namespace {

constexpr const char* kLog = "EffectManager";

eng::GameObject* DirectChild(eng::Transform* parent, const std::string& name) {
    for (eng::Transform* c : parent->children())
        if (!c->gameObject()->isDestroying() && c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

}  // namespace

void EffectManager::onCreate() {
    // The flag is shared by all managers, so the reset hook is registered once however many are
    // created, while Instace moves on to the newest.
    static bool registered = false;
    if (!registered) {
        registered = true;
        ResetRegistry::add([] { Instace.reset(); });
    }
    Instace = eng::Ref<EffectManager>(this);
}

void EffectManager::onDestroy() {
    // A newer manager may already have taken over Instace; destroying the older one must not clear
    // it.
    if (Instace.get() == this) Instace.reset();
}

BhvEasyPool* EffectManager::CreatePool(const std::string& name, int count) {
    if (BhvEasyPool* existing = FindPool(pools, name)) {
        eng::log::info(kLog, name + " 对象池已生成，请勿重复创建");
        return existing;
    }
    auto prefab = FindPoolTemplate(TemplatePath(name));
    if (!prefab) {
        eng::log::warn(kLog, name + " 对象池创建失败，不存在路径:" + TemplatePath(name));
        return nullptr;
    }
    return AddPool(pools, this, name, prefab, count);
}

BhvEasyPool* EffectManager::GetPool(const std::string& name) {
    // Looked up here first, as CreatePool would log its repeat notice on each use of an existing
    // pool.
    if (BhvEasyPool* pool = FindPool(pools, name)) return pool;
    return CreatePool(name, 3);
}

eng::GameObject* EffectManager::GetObjectFromPool(const std::string& name, int cap) {
    return TakeFromPool(GetPool(name), name, cap);
}

eng::GameObject* EffectManager::GetObject(const std::string& name, bool usePool, int cap) {
    if (usePool) return GetObjectFromPool(name, cap);
    auto prefab = FindPoolTemplate(TemplatePath(name));
    if (!prefab) {
        eng::log::warnf(kLog, "no effect template at '{}'", TemplatePath(name));
        return nullptr;
    }
    eng::GameObject* go = eng::instantiate(prefab);
    if (go) {
        go->setName(name);
        go->setActive(true);
    }
    return go;
}

BhvParticlesCtrl* EffectManager::GetParticles(const std::string& name, bool usePool, int cap) {
    eng::GameObject* go = GetObject(name, usePool, cap);
    if (!go) return nullptr;
    auto* ctrl = go->getComponent<BhvParticlesCtrl>();
    if (!ctrl) ctrl = go->addComponent<BhvParticlesCtrl>();
    // Written on each call, since a reused copy may carry another setting from its last use. An
    // unpooled effect is not recycled when it stops.
    return ctrl->SetAutoRecycle(usePool);
}

BhvParticlesCtrl* EffectManager::AddParticlesAt(eng::Transform* parent, const std::string& name, eng::Vec3 scale) {
    if (!parent) return nullptr;
    BhvParticlesCtrl* ctrl = nullptr;
    // A child already carrying this effect is reused, so repeated calls do not stack up copies;
    // its recycle setting is left as it was.
    if (eng::GameObject* existing = DirectChild(parent, name)) {
        ctrl = existing->getComponent<BhvParticlesCtrl>();
        if (!ctrl) ctrl = existing->addComponent<BhvParticlesCtrl>();
    } else {
        ctrl = GetParticles(name, true, 0);
    }
    if (!ctrl) return nullptr;
    eng::Transform* t = ctrl->transform();
    t->setParent(parent, false);
    t->setLocalScale(scale == eng::Vec3::zero() ? eng::Vec3::one() : scale);
    t->setLocalPosition(eng::Vec3::zero());
    t->setLocalRotation(eng::Quat::identity());
    return ctrl;
}

void EffectManager::PutParticles(eng::GameObject* obj, const std::string& name) {
    if (!obj) return;
    // GetPool makes a missing pool when the name has a template, so an effect first made unpooled
    // can be put here too.
    if (BhvEasyPool* pool = GetPool(name)) pool->Put(obj);
}

void EffectManager::RemoveParticlesAt(eng::Transform* parent, const std::string& name) {
    if (!parent || parent->childCount() == 0) return;
    if (eng::GameObject* child = DirectChild(parent, name)) PutParticles(child, name);
}

void EffectManager::RemoveAllParticlesAt(eng::Transform* parent) {
    if (!parent) return;
    // Collected before any is put back, since a Put can move an object out of the hierarchy being
    // walked. The Refs let the second loop skip one that has gone in the meantime.
    std::vector<eng::Ref<eng::GameObject>> effects;
    for (BhvParticlesCtrl* c : parent->gameObject()->getComponentsInChildren<BhvParticlesCtrl>(true))
        if (c->gameObject() != parent->gameObject()) effects.emplace_back(c->gameObject());
    for (auto& r : effects)
        if (eng::GameObject* go = r.get()) PutParticles(go, go->name());
}

}  // namespace VornUtils
