/*
 * Keeps deactivated copies of a template for reuse. Fill sends new copies through Put, Get takes
 * one out and notes it in lent_, and Put brings it back and drops the note. Both lists hold refs,
 * since a copy can be destroyed while it is still listed. Without a template, given or found as
 * the first child, Fill makes nothing and Get returns none.
 */
#include "framework/pools/bhv_easy_pool.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/sequence/sequence.h"

namespace VornUtils {

namespace {

eng::Sequence PutLater(BhvEasyPool* pool, eng::Ref<eng::GameObject> obj, float delay) {
    co_await eng::wait(delay);
    // An object destroyed during the wait reads as none and is skipped.
    if (eng::GameObject* go = obj.get()) pool->Put(go);
}

}  // namespace

void BhvEasyPool::onCreate() {
    if (!cloneObject) TakeFirstChildAsTemplate();
    // The child count includes the template: with the default 5, a pool of five children gets 5
    // more, while one of six is left as it is.
    if (initCacheSize > 0 && initCacheSize >= transform()->childCount()) Fill(initCacheSize);
}

void BhvEasyPool::onDestroy() {
    stack.clear();
    lent_.clear();
}

void BhvEasyPool::Init(CloneSource prefab, int count) {
    cloneObject = std::move(prefab);
    if (!cloneObject) TakeFirstChildAsTemplate();
    initCacheSize = count;
    Fill(count);
}

void BhvEasyPool::TakeFirstChildAsTemplate() {
    if (transform()->childCount() == 0) return;
    eng::GameObject* first = transform()->child(0)->gameObject();
    // PutAll collects active children, so an inactive template is not stored as if it were a copy.
    first->setActive(false);
    cloneObject = first;
}

void BhvEasyPool::Fill(int count) {
    if (!cloneObject) return;
    const std::string name = cloneObject.name();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* go = cloneObject.Instantiate(transform());
        if (!go) return;
        go->setName(name);
        // Fresh copies take the normal return path, so OnRecyclePut runs on them before their
        // first OnRecycleGet.
        Put(go);
    }
}

eng::GameObject* BhvEasyPool::Get() {
    if (!cloneObject) {
        eng::log::warnf("BhvEasyPool", "CloneObject Is Null! (pool '{}')", gameObject()->name());
        return nullptr;
    }
    eng::GameObject* go = cloneObject.TakeCopy(stack, transform());
    if (!go) return nullptr;
    if (auto* r = go->getComponent<IPoolRecycle>()) r->OnRecycleGet();
    lent_.emplace_back(go);
    cacheCount = static_cast<int>(stack.size());
    return go;
}

void BhvEasyPool::Put(eng::GameObject* obj) {
    if (!obj) return;
    if (auto* r = obj->getComponent<IPoolRecycle>()) r->OnRecyclePut();
    obj->setActive(false);
    // The borrower may have moved the object elsewhere, and PutAll looks only at the pool's own
    // children.
    if (obj->transform()->parent() != transform()) obj->transform()->setParent(transform(), false);
    // A second entry would let Get hand the same object to two callers.
    if (std::none_of(stack.begin(), stack.end(), [obj](const auto& r) { return r.get() == obj; }))
        stack.emplace_back(obj);
    lent_.erase(std::remove_if(lent_.begin(), lent_.end(), [obj](const auto& r) { return !r || r.get() == obj; }),
                lent_.end());
    cacheCount = static_cast<int>(stack.size());
}

void BhvEasyPool::Put(eng::GameObject* obj, float delay) {
    if (!obj) return;
    if (!isActiveAndEnabled()) {
        // An inactive pool runs no sequence: return it now rather than never.
        eng::log::warnf("BhvEasyPool", "pool '{}' is inactive; '{}' returned without its delay", gameObject()->name(),
                        obj->name());
        Put(obj);
        return;
    }
    eng::startSequence(this, PutLater(this, eng::Ref<eng::GameObject>(obj), delay));
}

void BhvEasyPool::PutAll() {
    std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* c : children)
        if (c->gameObject()->activeSelf()) Put(c->gameObject());
}

int BhvEasyPool::LentCount() {
    // A ref can still resolve while its object is being destroyed, so that state is tested too.
    lent_.erase(std::remove_if(lent_.begin(), lent_.end(), [](const auto& r) { return !r || r->isDestroying(); }),
                lent_.end());
    return static_cast<int>(lent_.size());
}

}  // namespace VornUtils
