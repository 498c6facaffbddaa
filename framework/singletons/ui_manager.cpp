/*
 * Runs the window layer, using the order of child objects as the drawing order. Openings requested
 * while a modal window closes wait in pendingOpens_, and the update step runs them once closing_
 * is empty. Windows in retired_ are passed over when a window is looked up by class. Both window
 * lists hold references that are pruned when read, so a destroyed window needs no explicit
 * removal.
 */
#include "framework/singletons/ui_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "framework/singletons/reset_registry.h"
#include "framework/singletons/ui_surface_hooks.h"

namespace VornUtils {

// Built on the first call, so hooks can be set during static initialisation whatever the order of
// the source files.
UISurfaceHooks& uiSurfaceHooks() {
    static UISurfaceHooks hooks;
    return hooks;
}

void UIManager::onCreate() {
    // Managers come and go with scenes, but the reset must be registered only once per process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        ResetRegistry::add([] { Instance.reset(); });
    }
    Instance = eng::Ref<UIManager>(this);
    if (hideOnStart) {
        // Loops over a copy of the list, so a change to the children during deactivation cannot
        // disturb it.
        std::vector<eng::Transform*> children = transform()->children();
        for (eng::Transform* child : children) child->gameObject()->setActive(false);
    }
    LockUserTouch(false);
}

void UIManager::onDestroy() {
    // A newer manager may already have taken the slot, and its reference must survive this one's
    // end.
    if (Instance.get() == this) Instance.reset();
}

std::shared_ptr<eng::Template> UIManager::GetFromPath(const std::string& resourcesPath) const {
    return eng::templates::get(resourcesPath);
}

void UIManager::RetireWindow(eng::GameObject* window) {
    if (!window || IsRetired(window)) return;
    retired_.emplace_back(window);
}

bool UIManager::IsRetired(const eng::GameObject* window) {
    // Pruning first also means that no empty reference is left to match a null window.
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), [](const auto& r) { return !r; }), retired_.end());
    return std::any_of(retired_.begin(), retired_.end(), [window](const auto& r) { return r.get() == window; });
}

void UIManager::LogMissingWindow(const std::string& typeName) {
    eng::log::warnf("UIManager", "the scene has no window {}; it is not opened", typeName);
}

void UIManager::Raise(eng::GameObject* window) {
    // Only direct children are raised; moving a nested object would reorder its siblings and not
    // the windows.
    if (!window || window->transform()->parent() != transform()) return;
    window->transform()->setAsLastSibling();
    // The window has just become the last child, so an active blocker has to be moved behind it
    // again to keep catching touches.
    if (eng::GameObject* mask = mUILockMask.get(); mask && mask->activeSelf()) mask->transform()->setAsLastSibling();
}

void UIManager::NoteClosing(eng::GameObject* window, bool closing) {
    if (!window) return;
    auto same = [window](const eng::Ref<eng::GameObject>& r) { return r.get() == window; };
    const bool known = std::any_of(closing_.begin(), closing_.end(), same);
    // Only windows that cover play hold the others back; a passing notice does not.
    const bool modal = std::any_of(window->components().begin(), window->components().end(),
                                   [](const auto& c) { return dynamic_cast<const IModalWindow*>(c.get()) != nullptr; });
    // A window is listed once however often its start is reported, so a single end report releases
    // it.
    if (closing && !known && modal) closing_.emplace_back(window);
    if (!closing) closing_.erase(std::remove_if(closing_.begin(), closing_.end(), same), closing_.end());
}

bool UIManager::AnyWindowClosing() {
    // A window destroyed or hidden mid-close is gone as well.
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](const eng::Ref<eng::GameObject>& r) {
                                      return !r || r->isDestroying() || !r->activeInHierarchy();
                                  }),
                   closing_.end());
    return !closing_.empty();
}

void UIManager::onUpdate() { RunPendingOpens(); }

void UIManager::RunPendingOpens() {
    // One at a time: an opening may start another window's close (a win closes
    // the loss on screen), and what is queued behind waits for that one too.
    while (!pendingOpens_.empty() && !AnyWindowClosing()) {
        // Taken off the queue before it runs, so an opening that itself calls OpenWindow sees only
        // what is still waiting. With A and B queued, if A starts a modal close, B stays for a
        // later update.
        std::function<void()> open = std::move(pendingOpens_.front());
        pendingOpens_.pop_front();
        open();
    }
}

std::vector<IModalWindow*> UIManager::ModalWindows() const {
    std::vector<IModalWindow*> out;
    for (eng::Transform* child : transform()->children()) {
        eng::GameObject* go = child->gameObject();
        if (go->isDestroying() || !go->activeSelf()) continue;
        for (const auto& c : go->components())
            if (auto* modal = dynamic_cast<IModalWindow*>(c.get())) {
                out.push_back(modal);
                // A window with several modal components is still listed once.
                break;
            }
    }
    return out;
}

IModalWindow* UIManager::TopModalWindow() const {
    std::vector<IModalWindow*> all = ModalWindows();
    // The last child is drawn on top, so the last entry is the topmost window.
    return all.empty() ? nullptr : all.back();
}

void UIManager::LockUserTouch(bool _lock) {
    eng::GameObject* mask = mUILockMask.get();
    if (!mask) return;
    mask->transform()->setAsLastSibling();
    mask->setActive(_lock);
}

eng::Vec2 UIManager::WorldToUgui(eng::Vec3 position) const {
    eng::Camera* camera = mainCamera.get();
    if (!camera) {
        eng::log::warn("UIManager", "WorldToUgui: no main camera to project with");
        return {};
    }
    eng::Vec3 screen3 = camera->worldToScreenPoint(position);
    eng::Vec2 screen{screen3.x, screen3.y};
    const auto& toRect = uiSurfaceHooks().screenToWorldInRect;
    // Without a conversion hook the result is the plain screen point; when the hook finds no
    // point, it is a default Vec2.
    if (!toRect) return screen;
    std::optional<eng::Vec3> world = toRect(canvasRectTransform.get(), cavas.get(), screen);
    if (!world) return {};
    return {world->x, world->y};
}

eng::GameObject* UIManager::AddWindowCopy(const std::shared_ptr<eng::Template>& prefab) {
    eng::GameObject* go = eng::instantiate(prefab, transform());
    if (!go) return nullptr;
    eng::Transform* t = go->transform();
    t->setLocalScale(eng::Vec3::one());
    t->setLocalRotation(eng::Quat::identity());
    t->setLocalPosition(eng::Vec3::zero());
    // The hook runs after the pose reset so that its layout is not overwritten, and before
    // activation.
    if (const auto& fill = uiSurfaceHooks().fillParent) fill(go);
    go->setActive(true);
    return go;
}

// GetFromPrefab calls this for one template after another until one matches, so each test costs a
// full build. The template must not be null.
bool UIManager::TemplateRootCarries(const std::shared_ptr<eng::Template>& t, bool (*test)(eng::GameObject*)) {
    // Inside a build no creation call runs, and destroying the copy before the
    // build ends means none ever will: the probe leaves no trace.
    eng::Runtime& rt = eng::runtime();
    rt.beginBuild();
    eng::GameObject* probe = nullptr;
    // A builder that throws leaves probe null, which reads as not carrying the class. Catching
    // here also makes sure endBuild is reached and the search can go on to the next template.
    try {
        probe = t->builder()();
    } catch (const std::exception& e) {
        eng::log::errorf("UIManager", "building template '{}' failed: {}", t->path(), e.what());
    }
    bool carries = probe && test(probe);
    if (probe) eng::destroyImmediate(probe);
    rt.endBuild();
    return carries;
}

}  // namespace VornUtils
