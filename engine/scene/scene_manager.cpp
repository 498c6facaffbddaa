/*
 * Keeps a table of named scene builders and switches between them, at once or through loads spread
 * over several frames. load() switches directly outside a frame and otherwise leaves the name for
 * tick(), the end-of-frame system that install() registers. loadAsync() queues a Load whose steps
 * tick() advances until the scene may be built. Both routes end in switchTo(), and they share the
 * single State returned by state().
 */
#include "engine/scene/scene_manager.h"

#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/runtime.h"

namespace eng::scenes {
namespace {

struct Load {
    std::shared_ptr<SceneLoad> handle;
    std::vector<PrepareStep> steps;
    size_t next = 0;  // the step running now
};

struct State {
    std::unordered_map<std::string, std::function<void()>> builders;
    std::unordered_map<std::string, std::vector<PrepareStep>> preparations;
    std::string current;
    std::string pendingSync;
    std::vector<Load> loads;
    // Zero means tick() is not registered yet; install() tests this.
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
    // Set before the builder runs, so current() called from a builder names the scene being built.
    s.current = name;
    rt.beginBuild();
    // A std::exception from the builder is caught here so that endBuild() still follows
    // beginBuild().
    try {
        it->second();
    } catch (const std::exception& e) {
        log::errorf("scenes", "building scene '{}' failed: {}", name, e.what());
    }
    rt.endBuild();
    log::infof("scenes", "scene '{}' loaded", name);
}

// One call of the load's current step; true once every step is done.
bool prepare(Load& l) {
    if (l.next < l.steps.size()) {
        // Stays true when the step throws, so a failing step is passed over instead of being
        // called again.
        bool done = true;
        try {
            done = l.steps[l.next]();
        } catch (const std::exception& e) {
            log::errorf("scenes", "preparing scene '{}' (step {}) failed: {}", l.handle->name, l.next + 1, e.what());
        }
        if (done) ++l.next;
    }
    const size_t total = l.steps.size();
    // With one of four steps done this gives 0.9 * 1 / 4 = 0.225; the zero case avoids a division
    // by zero.
    l.handle->progress = total == 0 ? 0.9f : 0.9f * static_cast<float>(l.next) / static_cast<float>(total);
    return l.next >= total;
}

void tick() {
    State& s = state();
    if (!s.pendingSync.empty()) {
        std::string name;
        // Emptied before the switch, so a name stored while the builder runs is kept for the next
        // tick().
        name.swap(s.pendingSync);
        switchTo(name);
    }
    for (size_t i = 0; i < s.loads.size();) {
        Load& l = s.loads[i];
        // prepare() comes first in the test, so steps advance even while activation is held back.
        if (!prepare(l) || !l.handle->allowSceneActivation) {
            ++i;
            continue;
        }
        // This copy keeps the handle alive once erase() has destroyed l. Erasing precedes the
        // switch because a builder may call loadAsync() and grow the vector. The index stays put,
        // as the next load moves into this position.
        auto load = l.handle;
        s.loads.erase(s.loads.begin() + static_cast<long>(i));
        switchTo(load->name);
        load->progress = 1.0f;
        load->isDone = true;
    }
}

}  // namespace

void add(const std::string& name, std::function<void()> build) {
    State& s = state();
    s.builders[name] = std::move(build);
    s.preparations.erase(name);  // a scene registered afresh is prepared afresh
}

void addPreparation(const std::string& name, PrepareStep step) {
    state().preparations[name].push_back(std::move(step));
}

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
    State& s = state();
    Load load;
    load.handle = l;
    // The steps are copied, so preparations added later do not join this load.
    if (auto it = s.preparations.find(name); it != s.preparations.end()) load.steps = it->second;
    s.loads.push_back(std::move(load));
    return l;
}

const std::string& current() { return state().current; }

void install() {
    State& s = state();
    if (s.systemId) return;
    s.systemId = runtime().addSystem(Phase::EndOfFrame, "scenes", tick);
}

void clear() { state() = State{}; }

}  // namespace eng::scenes
