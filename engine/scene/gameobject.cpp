/*
 * Finds scene objects and keeps each object's cached activeInHierarchy_ in step with its own flag
 * and its parents. Changes of the active flag or the parent both end in refreshHierarchyActive,
 * which activates or deactivates the components through the runtime, tells the active hooks and
 * then descends to the children. Creation, attachment, root order and destruction are passed on to
 * the runtime, which holds the object registry and the root list.
 */
#include "engine/scene/gameobject.h"

#include "engine/scene/runtime.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) { return runtime().newObject(std::move(name)); }

namespace {
// Depth-first, parent before children. An inactive or dying object ends the search of its whole
// branch.
GameObject* findIn(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy() || go->isDestroying()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : go->transform()->children())
        if (GameObject* f = findIn(c->gameObject(), name)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::find(std::string_view nameOrPath) {
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        if (rooted) {
            for (GameObject* r : runtime().roots())
                if (r->activeInHierarchy() && !r->isDestroying() && r->name() == nameOrPath) return r;
            return nullptr;
        }
        for (GameObject* r : runtime().roots())
            if (GameObject* f = findIn(r, nameOrPath)) return f;
        return nullptr;
    }
    // A path: the first part names a root object (or any object when not rooted).
    std::string_view head = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    // Each object matching the head is tried in registry order until one has an active descendant
    // at the rest of the path. For "/a/b/c" the head is "a", which must have no parent, and the
    // rest is "b/c".
    for (auto& o : runtime().objects()) {
        if (o->isDestroying() || o->name() != head) continue;
        if (rooted && o->transform()->parent()) continue;
        if (Transform* t = o->transform()->find(rest))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::findWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : runtime().objects())
        if (!o->isDestroying() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    runtime().notifyLayerChanged(this);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // Under an inactive parent this changes nothing but activeSelf_, because the combined state
    // stays false.
    refreshHierarchyActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::refreshHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the descent here, so a child switched off by itself keeps its branch
    // untouched when the parent toggles.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Runtime& rt = runtime();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Dying components are not activated, but they still pass through deactivation so that
        // onDisable matches an earlier onEnable.
        if (c->isDestroying() && now) continue;
        if (now) {
            rt.activateComponent(c);
        } else {
            rt.deactivateComponent(c, true);
        }
        // A callback may have flipped this object again; stop propagating a stale state.
        if (activeInHierarchy_ != now) return;
    }
    rt.notifyActiveChanged(this, now);
    // Callbacks may change the child list, so a copy is walked and a child that has moved to
    // another parent is skipped.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) {
        if (k->parent() != &transform_) continue;
        k->gameObject()->refreshHierarchyActive(activeInHierarchy_);
    }
}

void GameObject::attach(std::unique_ptr<Component> c, const void* type) {
    runtime().attachComponent(this, std::move(c), type);
}

void GameObject::setPersistent() {
    // Re-root first: an object with a parent loses the persistent flag in onParentChanged, so the
    // flag belongs to roots only.
    if (transform_.parent()) transform_.setParent(nullptr, true);
    persistent_ = true;
}

void GameObject::onParentChanged() {
    Transform* p = transform_.parent();
    Runtime& rt = runtime();
    if (p) {
        rt.rootRemoved(this);
        persistent_ = false;
    } else {
        rt.rootAdded(this);
        // A re-rooted object joins the scene that is current now, not the one it was created in.
        sceneId_ = rt.currentSceneId();
    }
    // The new parent may be active where the old one was not, or the reverse, so the cached state
    // is worked out again.
    refreshHierarchyActive(p ? p->gameObject()->activeInHierarchy() : true);
}

int GameObject::rootIndex() const { return runtime().rootIndex(this); }
void GameObject::setRootIndex(int index) { runtime().setRootIndex(this, index); }

void destroy(GameObject* go) {
    if (go) runtime().requestDestroy(go);
}
void destroy(Component* c) {
    if (c) runtime().requestDestroy(c);
}
void destroyImmediate(GameObject* go) {
    if (go) runtime().destroyNow(go);
}

}  // namespace eng
