// The scene runtime: owns every game object, runs the frame pipeline and the
// component lifecycle, and lets engine systems (physics, tweens, sequences,
// input, rendering) hook into the phases of a frame.
//
// One frame:
//   begin (input systems) -> pending onStart -> fixed steps (onFixedStep, then
//   FixedStep systems such as physics) -> onUpdate -> Update systems (sequences,
//   tweens) -> onLateUpdate -> Late systems -> Render systems -> EndOfFrame
//   systems -> deferred destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"

namespace eng {

enum class Phase { BeginFrame, BeforeFixedStep, FixedStep, Update, Late, Render, EndOfFrame, Count };

class Runtime {
public:
    static Runtime& get();
    // The runtime if one exists; never creates it.
    static Runtime* existing();
    // Destroys every object (without callbacks) and clears systems and hooks.
    static void reset();

    // Advances one frame by the given unscaled time.
    void frame(double unscaledDelta);
    bool inFrame() const { return inFrame_; }

    // Engine systems, called in registration order within a phase.
    int addSystem(Phase phase, std::string name, std::function<void()> fn);
    void removeSystem(int id);

    // Hooks for systems that keep per-component state.
    using ComponentHook = std::function<void(Component*, bool objectDeactivated)>;
    int onComponentDeactivated(ComponentHook hook);
    int onComponentDestroyed(std::function<void(Component*)> hook);
    int onObjectDestroyed(std::function<void(GameObject*)> hook);
    int onObjectActiveChanged(std::function<void(GameObject*, bool)> hook);
    // After GameObject::setLayer changed an object's layer.
    int onLayerChanged(std::function<void(GameObject*)> hook);
    // After a component was added to an object's list (before its onCreate)
    // or taken out of it (after its onDestroy).
    int onComponentsChanged(std::function<void(GameObject*)> hook);

    // Tracked transforms (Transform::addTracking) whose world pose may have
    // changed since the last clearChangedTransforms(), each once, in the order
    // they first changed. Entries of transforms untracked or destroyed since
    // are null. Meant for one consumer (physics).
    const std::vector<Transform*>& changedTransforms() const { return changedTransforms_; }
    void clearChangedTransforms();
    // Takes one transform off the list (the consumer has just set its pose
    // itself); the Transform does this too when it is untracked or destroyed.
    void unlistChangedTransform(Transform* t);

    // Creation calls made while building a scene or a template copy are held
    // until the outermost build ends, then run in creation-order priority.
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // Lower runs first; types without an entry run at 0, in attach order.
    template <class T>
    void setCreationOrder(int order) { creationOrder_[GameObject::typeKey<T>()] = order; }

    // Application pause/resume (focus lost, minimised).
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }

    // All live objects in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }

    int currentSceneId() const { return sceneId_; }
    // Destroys the current scene's objects now (persistent ones stay) and opens a new scene id.
    void clearScene();

    // Runs fn, logging any exception with context instead of letting it escape.
    template <class F>
    static bool guarded(const Component* c, const char* what, F&& fn);
    static bool guardedSystem(const std::string& what, const std::function<void()>& fn);
    static void reportError(const Component* c, const char* what, const char* message);

    // Used by GameObject.
    GameObject* newObject(std::string name);
    void attachComponent(GameObject* go, std::unique_ptr<Component> c, const void* type);
    void activateComponent(Component* c);
    void deactivateComponent(Component* c, bool objectDeactivated);
    void requestDestroy(GameObject* go);
    void requestDestroy(Component* c);
    void destroyNow(GameObject* go);
    void rootAdded(GameObject* go);
    void rootRemoved(GameObject* go);
    void setRootIndex(GameObject* go, int index);
    int rootIndex(const GameObject* go) const;
    void notifyActiveChanged(GameObject* go, bool active);
    void notifyLayerChanged(GameObject* go);
    // Used by Transform.
    void listChangedTransform(Transform* t);

private:
    Runtime() = default;
    void runPendingStarts();
    void runSystems(Phase p);
    void processDestroyQueue();
    void compactUpdateList();
    void leaveUpdateList(Component* c);
    void createComponent(Component* c);
    void enableComponent(Component* c);
    void destroyComponentNow(Component* c);
    void collectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void notifyComponentsChanged(GameObject* go);

    struct System {
        int id;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;
    std::vector<uint8_t> updateHooks_;  // beside updateList_: passes skip who lacks the hook unseen
    bool updateListDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> heldCreation_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<System> systems_[static_cast<int>(Phase::Count)];
    std::vector<std::pair<int, ComponentHook>> deactivatedHooks_;
    std::vector<std::pair<int, std::function<void(Component*)>>> destroyedHooks_;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> objectDestroyedHooks_;
    std::vector<std::pair<int, std::function<void(GameObject*, bool)>>> activeHooks_;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> layerHooks_;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> componentsHooks_;
    std::vector<Transform*> changedTransforms_;
    std::unordered_map<const void*, int> creationOrder_;
    std::vector<GameObject*> tearingDown_;
    int nextId_ = 1;
    int buildDepth_ = 0;
    int sceneId_ = 1;
    bool inFrame_ = false;
    bool appPaused_ = false;
};

inline Runtime& runtime() { return Runtime::get(); }

template <class F>
bool Runtime::guarded(const Component* c, const char* what, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportError(c, what, e.what());
    } catch (...) {
        reportError(c, what, "unknown exception");
    }
    return false;
}

template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return runtime().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return runtime().findObjectsOfType<T>(includeInactive);
}

}  // namespace eng
