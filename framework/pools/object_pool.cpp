/*
 * Fills a parent node with inactive copies, hands them out through CloneSource and stores them
 * again. Put serves both the first fill and later returns, so OnRecyclePut also reaches copies
 * that have never been out.
 */
#include "framework/pools/object_pool.h"

#include <algorithm>

#include "engine/base/log.h"

namespace VornUtils {

ObjectPool::ObjectPool(CloneSource clone, eng::Transform* parentNode, int cache, int maxCount)
    : cloneObject(std::move(clone)), cacheCount(cache), maxPoolCount(maxCount) {
    if (parentNode) parent = parentNode->gameObject();
    if (!cloneObject && parentNode && parentNode->childCount() > 0) {
        eng::GameObject* first = parentNode->child(0)->gameObject();
        first->setActive(false);
        cloneObject = first;
    }
    if (!cloneObject) return;
    // Counts against the parameter, since each Put rewrites cacheCount. When the parent's only
    // child became the template, a cache of 3 leaves 4 children and cacheCount 4; testing the
    // member would move the limit with each copy.
    for (int i = 0; i < cache; ++i) Put(cloneObject.Instantiate(parentNode));
}

eng::Transform* ObjectPool::ParentTransform() const {
    eng::GameObject* p = parent.get();
    return p ? p->transform() : nullptr;
}

eng::GameObject* ObjectPool::Get() {
    if (!cloneObject) {
        eng::log::warn("ObjectPool", "CloneObject Is Null!");
        return nullptr;
    }
    eng::GameObject* go = cloneObject.TakeCopy(stack, ParentTransform());
    if (!go) return nullptr;
    if (auto* r = go->getComponent<IPoolRecycle>()) r->OnRecycleGet();
    return go;
}

void ObjectPool::Put(eng::GameObject* obj) {
    if (!obj) return;
    if (auto* r = obj->getComponent<IPoolRecycle>()) r->OnRecyclePut();
    obj->setActive(false);
    eng::Transform* p = ParentTransform();
    if (obj->transform()->parent() != p) obj->transform()->setParent(p, false);
    // A second Put still runs the callback, but this scan keeps the object from being stored, and
    // so handed out, twice.
    if (std::none_of(stack.begin(), stack.end(), [obj](const auto& r) { return r.get() == obj; }))
        stack.emplace_back(obj);
    cacheCount = p ? p->childCount() : static_cast<int>(stack.size());
}

void ObjectPool::PutAll() {
    eng::Transform* p = ParentTransform();
    if (!p) return;
    // Walks a copy of the list, as an OnRecyclePut handler may change the parent's children.
    std::vector<eng::Transform*> children = p->children();
    for (eng::Transform* c : children)
        if (c->gameObject()->activeSelf()) Put(c->gameObject());
}

void ObjectPool::Clear(bool destroyAll) {
    // Copies in use are not on the stack, so they are left alone either way.
    if (destroyAll)
        for (auto& r : stack)
            if (r) eng::destroy(r.get());
    stack.clear();
}

}  // namespace VornUtils
