// A named node of the scene: transform, components, tag, layer and active flag.
// Objects are owned by the runtime; hold Ref<GameObject> across frames.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace eng {

class Template;

class GameObject : public Object {
public:
    // A new active root object in the current scene.
    static GameObject* create(std::string name = "GameObject");
    // Finds an active object by name, or by path "root/child/grandchild".
    static GameObject* find(std::string_view nameOrPath);
    static std::vector<GameObject*> findWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Tells the runtime's layer hooks when the layer actually changes.
    void setLayer(int l);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Adds a component; if the object is active (and no scene is being built)
    // the component's onCreate and onEnable run inside this call.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static constexpr unsigned kContactHooks = contactHooksOf<T>();
        static constexpr unsigned kUpdateHooks = updateHooksOf<T>();
        raw->contactMask_ = kContactHooks;
        raw->updateMask_ = kUpdateHooks;
        attach(std::move(c), typeKey<T>());
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene changes (only for root objects; a child is re-rooted).
    void setPersistent();
    bool persistent() const { return persistent_; }
    int sceneId() const { return sceneId_; }

    // The template this object was copied from, if any.
    const std::shared_ptr<Template>& sourceTemplate() const { return source_; }
    void setSourceTemplate(std::shared_ptr<Template> t) { source_ = std::move(t); }

    // Called by Transform.
    void onParentChanged();
    int rootIndex() const;
    void setRootIndex(int index);

    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }

private:
    friend class Runtime;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c, const void* type);
    void refreshHierarchyActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    int sceneId_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Template> source_;
    size_t registryIndex_ = 0;
};

// Requests destruction at the end of the frame; the object is deactivated then
// destroyed together with its children. Safe to call twice or on null.
void destroy(GameObject* go);
void destroy(Component* c);
void destroyImmediate(GameObject* go);

inline GameObject* Collision::other() const { return gameObject.get(); }

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) {
        auto sub = c->gameObject()->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->getComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng
