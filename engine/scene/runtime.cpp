/*
 * Drives the frame, the component lifecycle and deferred destruction from one shared runtime.
 * Activation creates a component, gives it a slot in the update list and queues its start; the
 * frame then flushes pending starts before its passes and walks the list by index. Callbacks may
 * change the scene at any point, so departures leave null slots until the frame ends, queues are
 * swapped out before they are walked, and handles are checked again before use. Destroy requests
 * only mark and queue; the memory goes when the queue is processed or destroyNow is called.
 */
#include "engine/scene/runtime.h"

#include <algorithm>

#include "engine/base/reset.h"
#include "engine/scene/main_thread.h"
#include "engine/time/time.h"

namespace eng {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime& Runtime::get() {
    if (!g_runtime) {
        g_runtime = new Runtime();
        registerReset(&g_runtime, [] {
            Runtime::reset();
            Time::reset();
        });
    }
    return *g_runtime;
}

Runtime* Runtime::existing() { return g_runtime; }

void Runtime::reset() {
    if (g_runtime) {
        Runtime* old = g_runtime;
        // Cleared first, so existing() returns null while the old objects die.
        g_runtime = nullptr;
        // Objects die without callbacks: this is a process-state reset, not a scene change.
        old->roots_.clear();
        old->updateList_.clear();
        // Components of all objects go before the first GameObject is freed, so their destructors
        // run while the objects still exist.
        for (auto& o : old->objects_) o->components_.clear();
        old->objects_.clear();
        delete old;
    }
}

// ---- frame pipeline -------------------------------------------------------

void Runtime::frame(double unscaledDelta) {
    inFrame_ = true;
    Time::beginFrame(unscaledDelta);
    // Answers of outside services, before input and physics see the frame.
    mainthread::drain();
    runSystems(Phase::BeginFrame);
    runPendingStarts();

    int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::beginFixedStep();
        // Repeated in each step, so a component enabled during step 1 gets onStart before the
        // onFixedStep of step 2.
        runPendingStarts();
        runSystems(Phase::BeforeFixedStep);
        // The size is taken once: components enabled during the pass are appended beyond n and
        // wait for the next pass. Those that leave only null their slot, so k stays valid.
        size_t n = updateList_.size();
        for (size_t k = 0; k < n; ++k) {
            Component* c = updateList_[k];
            if (c && c->started_ && !c->isDestroying()) guarded(c, "onFixedStep", [c] { c->onFixedStep(); });
        }
        runSystems(Phase::FixedStep);
        Time::endFixedStep();
    }

    // Picks up what the fixed steps enabled, so it can take part in onUpdate of this same frame.
    runPendingStarts();
    size_t n = updateList_.size();
    for (size_t k = 0; k < n; ++k) {
        Component* c = updateList_[k];
        if (c && c->started_ && !c->isDestroying()) guarded(c, "onUpdate", [c] { c->onUpdate(); });
    }
    runSystems(Phase::Update);
    // Read again, so a component that had started earlier and was enabled again during onUpdate
    // still gets onLateUpdate. A new one is held back by started_ until its onStart has run.
    n = updateList_.size();
    for (size_t k = 0; k < n; ++k) {
        Component* c = updateList_[k];
        if (c && c->started_ && !c->isDestroying()) guarded(c, "onLateUpdate", [c] { c->onLateUpdate(); });
    }
    runSystems(Phase::Late);
    runSystems(Phase::Render);
    runSystems(Phase::EndOfFrame);
    processDestroyQueue();
    compactUpdateList();
    inFrame_ = false;
}

void Runtime::runPendingStarts() {
    // Starts may enable more components; loop until none is pending.
    for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        // onStart may append to pendingStart_, which would invalidate a loop over it. New entries
        // go to the next round; after 16 rounds the rest stay queued for the next call.
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.get();
            // A component disabled and enabled again before its start is queued twice; started_
            // drops the second entry.
            if (!c || c->started_ || c->isDestroying() || !c->isActiveAndEnabled()) {
                // Not active now: it starts when next enabled.
                continue;
            }
            // Set before the call, so an onStart that throws is not tried again and the component
            // still gets its updates.
            c->started_ = true;
            guarded(c, "onStart", [c] { c->onStart(); });
        }
    }
}

void Runtime::runSystems(Phase p) {
    auto& list = systems_[static_cast<int>(p)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Copy: a system may remove itself.
        auto fn = list[i].fn;
        guardedSystem(list[i].name, fn);
    }
}

int Runtime::addSystem(Phase phase, std::string name, std::function<void()> fn) {
    // Systems and every kind of hook draw from one counter, so an id is unique across them;
    // removeSystem looks through systems only.
    int id = nextId_++;
    systems_[static_cast<int>(phase)].push_back({id, std::move(name), std::move(fn)});
    return id;
}

void Runtime::removeSystem(int id) {
    for (auto& list : systems_)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; }), list.end());
}

int Runtime::onComponentDeactivated(ComponentHook hook) {
    int id = nextId_++;
    deactivatedHooks_.push_back({id, std::move(hook)});
    return id;
}
int Runtime::onComponentDestroyed(std::function<void(Component*)> hook) {
    int id = nextId_++;
    destroyedHooks_.push_back({id, std::move(hook)});
    return id;
}
int Runtime::onObjectDestroyed(std::function<void(GameObject*)> hook) {
    int id = nextId_++;
    objectDestroyedHooks_.push_back({id, std::move(hook)});
    return id;
}
int Runtime::onObjectActiveChanged(std::function<void(GameObject*, bool)> hook) {
    int id = nextId_++;
    activeHooks_.push_back({id, std::move(hook)});
    return id;
}

int Runtime::onLayerChanged(std::function<void(GameObject*)> hook) {
    int id = nextId_++;
    layerHooks_.push_back({id, std::move(hook)});
    return id;
}
int Runtime::onComponentsChanged(std::function<void(GameObject*)> hook) {
    int id = nextId_++;
    componentsHooks_.push_back({id, std::move(hook)});
    return id;
}

void Runtime::notifyActiveChanged(GameObject* go, bool active) {
    for (size_t i = 0; i < activeHooks_.size(); ++i) activeHooks_[i].second(go, active);
}
void Runtime::notifyLayerChanged(GameObject* go) {
    for (size_t i = 0; i < layerHooks_.size(); ++i) layerHooks_[i].second(go);
}
void Runtime::notifyComponentsChanged(GameObject* go) {
    for (size_t i = 0; i < componentsHooks_.size(); ++i) componentsHooks_[i].second(go);
}

// ---- changed transforms -------------------------------------------------------

void Runtime::listChangedTransform(Transform* t) {
    t->changedSlot_ = static_cast<int>(changedTransforms_.size());
    changedTransforms_.push_back(t);
}

// A slot of -1 means not listed. With A, B, C listed, taking off B leaves A, null, C, and the slot
// of C stays right; taking off C just shortens the list.
void Runtime::unlistChangedTransform(Transform* t) {
    if (t->changedSlot_ < 0) return;
    auto slot = static_cast<size_t>(t->changedSlot_);
    t->changedSlot_ = -1;
    if (slot >= changedTransforms_.size() || changedTransforms_[slot] != t) return;
    // The last entry goes (the usual case: listed and taken off at once); others leave a hole.
    if (slot + 1 == changedTransforms_.size())
        changedTransforms_.pop_back();
    else
        changedTransforms_[slot] = nullptr;
}

void Runtime::clearChangedTransforms() {
    // Slots must be reset before the list is emptied, or they would point at entries of the next
    // round.
    for (Transform* t : changedTransforms_)
        if (t) t->changedSlot_ = -1;
    changedTransforms_.clear();
}

// ---- errors -----------------------------------------------------------------

void Runtime::reportError(const Component* c, const char* what, const char* message) {
    if (c) {
        std::string obj = c->gameObject() ? c->gameObject()->name() : std::string("?");
        log::errorf("runtime", "{}.{} on '{}' failed: {}", c->typeName(), what, obj, message);
    } else {
        log::errorf("runtime", "{} failed: {}", what, message);
    }
}

bool Runtime::guardedSystem(const std::string& what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::errorf("runtime", "system '{}' failed: {}", what, e.what());
    } catch (...) {
        log::errorf("runtime", "system '{}' failed: unknown exception", what);
    }
    return false;
}

// ---- objects and components ---------------------------------------------------

GameObject* Runtime::newObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->registryIndex_ = objects_.size();
    raw->sceneId_ = sceneId_;
    raw->activeInHierarchy_ = true;
    objects_.push_back(std::move(go));
    roots_.push_back(raw);
    return raw;
}

void Runtime::attachComponent(GameObject* go, std::unique_ptr<Component> c, const void* type) {
    Component* raw = c.get();
    raw->owner_ = go;
    auto it = creationOrder_.find(type);
    // The priority is copied at attach time, so a later setCreationOrder does not reach components
    // already attached.
    raw->order_ = it != creationOrder_.end() ? it->second : 0;
    go->components_.push_back(std::move(c));
    notifyComponentsChanged(go);
    // On an inactive object onCreate waits until activateComponent is called for the component.
    if (go->activeInHierarchy()) activateComponent(raw);
}

void Runtime::createComponent(Component* c) {
    // Set before the call: an onCreate that throws is not repeated, and onDestroy still follows at
    // the end.
    c->created_ = true;
    guarded(c, "onCreate", [c] { c->onCreate(); });
}

void Runtime::enableComponent(Component* c) {
    // enabledCalled_ makes repeated calls harmless and pairs each onEnable with one onDisable.
    if (c->enabledCalled_ || !c->enabled_ || c->isDestroying() || !c->owner_->activeInHierarchy()) return;
    c->enabledCalled_ = true;
    // The value -1 marks a component without a slot. The slot and the flag are set before onEnable
    // runs, so deactivateComponent works even when reached from inside it.
    if (c->updateSlot_ == static_cast<size_t>(-1)) {
        c->updateSlot_ = updateList_.size();
        updateList_.push_back(c);
    }
    // onStart comes once in a lifetime; enabling again later brings only onEnable.
    if (!c->started_) pendingStart_.emplace_back(c);
    guarded(c, "onEnable", [c] { c->onEnable(); });
}

void Runtime::activateComponent(Component* c) {
    if (c->isDestroying()) return;
    if (!c->created_) {
        // During a build only creation is held. A component that was already created goes straight
        // on to enabling.
        if (buildDepth_ > 0) {
            heldCreation_.emplace_back(c);
            return;
        }
        createComponent(c);
        // onCreate may have deactivated its own object.
        if (!c->owner_->activeInHierarchy()) return;
    }
    enableComponent(c);
}

void Runtime::leaveUpdateList(Component* c) {
    if (c->updateSlot_ == static_cast<size_t>(-1)) return;
    // The slot is nulled, not erased, because a pass may be walking the list by index;
    // compactUpdateList closes the gaps later.
    if (c->updateSlot_ < updateList_.size()) updateList_[c->updateSlot_] = nullptr;
    c->updateSlot_ = static_cast<size_t>(-1);
    updateListDirty_ = true;
}

void Runtime::deactivateComponent(Component* c, bool objectDeactivated) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    leaveUpdateList(c);
    guarded(c, "onDisable", [c] { c->onDisable(); });
    for (size_t i = 0; i < deactivatedHooks_.size(); ++i) deactivatedHooks_[i].second(c, objectDeactivated);
}

void Runtime::endBuild() {
    // A call without a matching beginBuild is ignored. Only the outermost end releases the held
    // components.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Hold nothing back if creation calls build more objects.
    while (!heldCreation_.empty()) {
        std::vector<Ref<Component>> held;
        held.swap(heldCreation_);
        // Orders 5, -10, 0 run as -10, 0, 5; the stable sort keeps attach order among equals.
        // Handles whose target is gone sort as 0 and are skipped below.
        std::stable_sort(held.begin(), held.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            Component* x = a.get();
            Component* y = b.get();
            return (x ? x->order_ : 0) < (y ? y->order_ : 0);
        });
        for (auto& r : held) {
            Component* c = r.get();
            // If the object has been deactivated meanwhile, the component stays uncreated until a
            // later activation.
            if (!c || c->created_ || c->isDestroying() || !c->owner_->activeInHierarchy()) continue;
            createComponent(c);
            if (c->owner_->activeInHierarchy()) enableComponent(c);
        }
    }
}

// Closes the gaps in place: A, null, B, null, C becomes A, B, C, with B moving from slot 2 to 1
// and C from 4 to 2. It must not run during a pass, as it would shift components under the index.
void Runtime::compactUpdateList() {
    if (!updateListDirty_) return;
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        Component* c = updateList_[r];
        if (!c) continue;
        c->updateSlot_ = w;
        updateList_[w++] = c;
    }
    updateList_.resize(w);
    updateListDirty_ = false;
}

// Parents come before their children in out, and destroyNow relies on that when it walks the list
// backwards.
void Runtime::collectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) collectSubtree(c->gameObject(), out);
}

void Runtime::requestDestroy(GameObject* go) {
    if (go->destroying_) return;
    std::vector<GameObject*> sub;
    collectSubtree(go, sub);
    // The whole subtree is marked at once, so its updates stop in this frame, but only the top
    // object is queued. A later request for a marked child returns early.
    for (GameObject* o : sub) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    destroyObjects_.emplace_back(go);
}

void Runtime::requestDestroy(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    destroyComponents_.emplace_back(c);
}

void Runtime::destroyComponentNow(Component* c) {
    GameObject* go = c->owner_;
    // Deactivation first, so listeners and sequences are released.
    deactivateComponent(c, true);
    // A component that never got onCreate gets no onDestroy either.
    if (c->created_) guarded(c, "onDestroy", [c] { c->onDestroy(); });
    for (size_t i = 0; i < destroyedHooks_.size(); ++i) destroyedHooks_[i].second(c);
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // This frees c, so only go may be used from here on.
            list.erase(it);
            notifyComponentsChanged(go);
            break;
        }
}

void Runtime::destroyNow(GameObject* go) {
    // A callback below may ask to destroy the same object again; the nested call returns here. Pop
    // takes the entry off on every way out, early return included.
    if (std::find(tearingDown_.begin(), tearingDown_.end(), go) != tearingDown_.end()) return;
    tearingDown_.push_back(go);
    struct Pop {
        std::vector<GameObject*>& v;
        ~Pop() { v.pop_back(); }
    } pop{tearingDown_};
    std::vector<GameObject*> sub;
    collectSubtree(go, sub);
    for (GameObject* o : sub) {
        // destroyNow can be reached without requestDestroy, as from clearScene, so the marks are
        // set here too.
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    Ref<GameObject> keep(go);
    // Deactivate the whole subtree (components get onDisable), then destroy.
    go->activeSelf_ = false;
    go->refreshHierarchyActive(false);
    // Every onDestroy and hook in the subtree runs before any of its objects is freed.
    for (GameObject* o : sub) {
        for (auto& c : o->components_) {
            Component* comp = c.get();
            if (comp->created_) guarded(comp, "onDestroy", [comp] { comp->onDestroy(); });
            for (size_t i = 0; i < destroyedHooks_.size(); ++i) destroyedHooks_[i].second(comp);
        }
        for (size_t i = 0; i < objectDestroyedHooks_.size(); ++i) objectDestroyedHooks_[i].second(o);
    }
    // If a callback destroyed an ancestor, this object has been freed already and the pointers in
    // sub must not be touched.
    if (!keep) return;
    // Unlink from the hierarchy and the registry, children first.
    if (go->transform_.parent()) go->transform_.detachFromParent();
    else rootRemoved(go);
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* o = *it;
        // updateList_ holds plain pointers, so the slot must be nulled before the component is
        // freed.
        for (auto& c : o->components_) leaveUpdateList(c.get());
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        size_t idx = o->registryIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) {
            // Ownership moves out first, so the destructor runs only once objects_ and its indices
            // agree again. Removing B from A, B, C, D moves C to index 1 and D to 2.
            std::unique_ptr<GameObject> dead = std::move(objects_[idx]);
            // Keep creation order: shift instead of swap.
            objects_.erase(objects_.begin() + static_cast<long>(idx));
            for (size_t k = idx; k < objects_.size(); ++k) objects_[k]->registryIndex_ = k;
            dead.reset();
        }
    }
}

void Runtime::processDestroyQueue() {
    // onDestroy may request more destruction, which the next round takes. After 8 rounds the
    // remainder waits for the next frame.
    for (int guard = 0; guard < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        // Components go before objects, and handles that an earlier teardown emptied are passed
        // over.
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs)
            if (GameObject* go = r.get()) destroyNow(go);
    }
}

void Runtime::rootAdded(GameObject* go) {
    // Keeps each root listed once, even if it is added again.
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Runtime::rootRemoved(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

int Runtime::rootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Runtime::setRootIndex(GameObject* go, int index) {
    rootRemoved(go);
    // The index counts places with go already taken out. With roots A, B, C, moving A to 1 gives
    // B, A, C, and moving it to 9 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

void Runtime::setAppPaused(bool paused) {
    // Components hear of changes only, not of a repeated state.
    if (paused == appPaused_) return;
    appPaused_ = paused;
    size_t n = updateList_.size();
    for (size_t k = 0; k < n; ++k) {
        Component* c = updateList_[k];
        // started_ is not asked for here, so a component still waiting for onStart is told as
        // well.
        if (c && !c->isDestroying()) guarded(c, "onAppPause", [c, paused] { c->onAppPause(paused); });
    }
}

void Runtime::clearScene() {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent()) doomed.push_back(r);
    // destroyNow edits roots_, so the loop needs its own list; the handles skip a root that an
    // earlier teardown already destroyed.
    std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
    for (auto& r : refs)
        if (GameObject* go = r.get()) destroyNow(go);
    // Raised last, so objects made by callbacks during the teardown still carry the old scene id.
    ++sceneId_;
}

}  // namespace eng
