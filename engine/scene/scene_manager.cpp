/*
 * Keeps a table of named scene builders and switches scenes by clearing the runtime's current
 * objects and running one builder. Requests made outside a frame go straight to switchTo; those
 * made inside a frame, and background loads, wait in State until tick serves them at the end of a
 * frame. Waiting requests are served only once install has registered tick.
 */
#include "engine/scene/scene_manager.h"

#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/runtime.h"

namespace eng::scenes {
namespace {

struct State {
    std::unordered_map<std::string, std::function<void()>> builders;
    std::string current;
    // One slot, so a later load() in the same frame replaces an earlier one; empty means no
    // request.
    std::string pendingSync;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    int systemId = 0;
    int frames = 0;
};

State& state() {
    static State s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerReset(&s, [] { state() = State{}; });
    }
    return s;
}

void switchTo(const std::string& name) {
    State& s = state();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    Runtime& rt = runtime();
    rt.clearScene();
    s.current = name;
    // Holds creation calls until the builder is done. endBuild must follow even after a caught
    // exception, or the build depth would stay raised.
    rt.beginBuild();
    try {
        it->second();
    } catch (const std::exception& e) {
        log::errorf("scenes", "building scene '{}' failed: {}", name, e.what());
    }
    rt.endBuild();
    log::infof("scenes", "scene '{}' loaded", name);
}

// Frames a background load takes to reach 0.9 (stands in for asset streaming).
constexpr int kLoadFrames = 6;

void tick() {
    State& s = state();
    if (!s.pendingSync.empty()) {
        std::string name;
        name.swap(s.pendingSync);
        switchTo(name);
    }
    for (size_t i = 0; i < s.loads.size();) {
        auto& l = s.loads[i];
        if (l->progress < 0.9f) {
            // Adds about 0.15 a tick, capped at 0.9; the switch itself is left to a later tick.
            l->progress = std::min(0.9f, l->progress + 0.9f / kLoadFrames);
            ++i;
            continue;
        }
        if (!l->allowSceneActivation) {
            ++i;
            continue;
        }
        // Keep the load alive and unlist it before switching, because the builder may call
        // loadAsync and move the vector's storage. The index stays put, as the next load slides
        // into this place.
        auto load = l;
        s.loads.erase(s.loads.begin() + static_cast<long>(i));
        switchTo(load->name);
        load->progress = 1.0f;
        load->isDone = true;
    }
}

}  // namespace

void add(const std::string& name, std::function<void()> build) { state().builders[name] = std::move(build); }

bool has(const std::string& name) { return state().builders.count(name) != 0; }

bool load(const std::string& name) {
    if (!has(name)) {
        log::errorf("scenes", "unknown scene '{}'", name);
        return false;
    }
    if (runtime().inFrame())
        state().pendingSync = name;
    else
        switchTo(name);
    return true;
}

std::shared_ptr<SceneLoad> loadAsync(const std::string& name) {
    auto l = std::make_shared<SceneLoad>();
    l->name = name;
    if (!has(name)) {
        log::errorf("scenes", "unknown scene '{}'", name);
        l->failed = true;
        l->isDone = true;
        return l;
    }
    install();
    state().loads.push_back(l);
    return l;
}

const std::string& current() { return state().current; }

void install() {
    State& s = state();
    // The runtime's ids start at 1, so 0 means not installed.
    if (s.systemId) return;
    s.systemId = runtime().addSystem(Phase::EndOfFrame, "scenes", tick);
}

void clear() { state() = State{}; }

}  // namespace eng::scenes
