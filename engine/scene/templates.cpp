/*
 * Keeps builder functions under string paths and makes copies by running a builder again, not by
 * duplicating a live object. Both instantiate functions use build, which wraps the builder in a
 * runtime build so that creation calls wait. Copying an existing object finds its template through
 * sourceTemplate and then applies the original's own values on top.
 */
#include "engine/scene/templates.h"

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng {

// Takes the text after the last slash: "ui/UILevelDone" gives "UILevelDone", and a path without a
// slash is returned whole.
std::string Template::name() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace templates {
namespace {
std::unordered_map<std::string, std::shared_ptr<Template>>& registry() {
    static std::unordered_map<std::string, std::shared_ptr<Template>> r;
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerReset(&r, [] { registry().clear(); });
    }
    return r;
}
}  // namespace

std::shared_ptr<Template> add(const std::string& path, Template::Builder build) {
    auto t = std::make_shared<Template>(path, std::move(build));
    // Replacing an entry affects later lookups; holders of the old shared pointer keep the old
    // builder.
    registry()[path] = t;
    return t;
}

std::shared_ptr<Template> get(const std::string& path) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        log::warnf("templates", "no template at '{}'", path);
        return nullptr;
    }
    return it->second;
}

bool has(const std::string& path) { return registry().count(path) != 0; }
void clear() { registry().clear(); }
}  // namespace templates

namespace {
// Returns null when the builder throws a standard exception or returns null. The template link and
// parent are set before endBuild, so held creation calls already see them.
GameObject* build(const std::shared_ptr<Template>& t, Transform* parent, bool& ok) {
    ok = false;
    Runtime& rt = runtime();
    rt.beginBuild();
    GameObject* go = nullptr;
    try {
        go = t->builder()();
        ok = go != nullptr;
    } catch (const std::exception& e) {
        log::errorf("templates", "building '{}' failed: {}", t->path(), e.what());
    }
    if (go) {
        go->setSourceTemplate(t);
        if (parent) go->transform()->setParent(parent, false);
    }
    rt.endBuild();
    return go;
}
}  // namespace

GameObject* instantiate(const std::shared_ptr<Template>& t, Transform* parent) {
    if (!t) return nullptr;
    bool ok;
    GameObject* go = build(t, parent, ok);
    // Added after build() has closed, so unless an outer build is open, creation calls see the
    // name without the suffix.
    if (go) go->setName(go->name() + " (Clone)");
    return go;
}

GameObject* instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* go = nullptr;
    if (original->sourceTemplate()) {
        // Build inactive so the copy takes the original's active flag before any creation call.
        Runtime& rt = runtime();
        // This outer build keeps the depth above zero when build() closes its own, so creation
        // calls also wait for the pose and parent set below.
        rt.beginBuild();
        bool ok;
        go = build(original->sourceTemplate(), nullptr, ok);
        if (go) {
            go->setActive(original->activeSelf());
            Transform* t = go->transform();
            const Transform* o = original->transform();
            t->setLocalPosition(o->localPosition());
            t->setLocalRotation(o->localRotation());
            t->setLocalScale(o->localScale());
            if (parent) t->setParent(parent, false);
        }
        rt.endBuild();
    } else {
        go = GameObject::create(original->name());
        go->setActive(original->activeSelf());
        if (parent) go->transform()->setParent(parent, false);
    }
    if (go) go->setName(original->name() + " (Clone)");
    return go;
}

}  // namespace eng
