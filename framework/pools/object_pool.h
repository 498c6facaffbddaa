// A plain pool of copies of one template, all living under one parent node.
// Free copies are reused last-in-first-out; each copy is stored at most once.
#pragma once

#include <vector>

#include "engine/scene/gameobject.h"
#include "framework/pools/clone_source.h"
#include "framework/pools/pool_recycle.h"

namespace VornUtils {

class ObjectPool {
public:
    CloneSource cloneObject;                     // the template
    std::vector<eng::Ref<eng::GameObject>> stack;  // free copies, top at the back
    int cacheCount = 3;    // copies made up front; after each Put, the parent's child count
    int maxPoolCount = -1;  // kept for callers; not consulted
    eng::Ref<eng::GameObject> parent;  // node under which every copy lives

    // Without a template, the parent's first child becomes the template (and is
    // deactivated). Then cacheCount copies are made under the parent and stored.
    ObjectPool(CloneSource cloneObject, eng::Transform* parent, int cacheCount = 3, int maxPoolCount = -1);

    // A free copy or a new one, active, under the parent with the template's local
    // pose; none (with a warning) without a template.
    eng::GameObject* Get();
    // Deactivates obj, moves it under the parent and stores it (once).
    void Put(eng::GameObject* obj);
    // Put for every active child of the parent.
    void PutAll();
    // Forgets the free copies, destroying them with destroyAll.
    void Clear(bool destroyAll);

private:
    eng::Transform* ParentTransform() const;
};

}  // namespace VornUtils
