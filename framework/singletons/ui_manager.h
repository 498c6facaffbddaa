// The window manager: a scene component on the root of the window surface.
// Windows are components of their own class on direct children of the
// manager's object, one per class; they are found there or copied once from a
// template, and getting a window always shows it.
//
//   UIManager::Instance->GetWindow<UIMoneyWnd>()->AddCoin(100);
//
// Windows that cover play are opened through OpenWindow: the window opened
// last is drawn on top, so the window a player sees is the one that takes the
// press, and a window asked for while another pops out waits until that one
// is gone (it would otherwise open under or over a window on its way out).
//
//   UIManager::Instance->OpenWindow<UILoseWnd>([](UILoseWnd* w) { w->Init(); });
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "framework/singletons/modal_window.h"
#include "framework/singletons/type_name.h"

namespace VornUtils {

class UIManager : public eng::Component {
public:
    static constexpr const char* PATH_UIPrefab = "ui/";

    // Set when the manager is created; reads as none once it is destroyed.
    static inline eng::Ref<UIManager> Instance;

    std::vector<std::shared_ptr<eng::Template>> mPrefabList;  // window templates
    bool hideOnStart = false;                 // hide every window when created
    eng::Ref<eng::GameObject> mUILockMask;    // full-screen touch blocker; may be absent
    eng::Ref<eng::GameObject> canvasRectTransform;  // object carrying the surface's rectangle
    eng::Ref<eng::Camera> mainCamera;         // the 3D scene's camera
    eng::Ref<eng::GameObject> cavas;          // the window surface

    // The window of class T, shown: a child that carries T, else a copy of T's
    // first template in mPrefabList, else none.
    template <class T>
    T* GetWindow() {
        if constexpr (!std::is_base_of_v<eng::Component, T>) {
            return nullptr;
        } else {
            // The template is only looked for when no child has the window.
            if (T* found = ShowChild<T>()) return found;
            return GetWindow<T>(GetFromPrefab<T>());
        }
    }
    // The window of class T, shown: a child that carries T, else a copy of prefab.
    template <class T>
    T* GetWindow(const std::shared_ptr<eng::Template>& prefab) {
        if constexpr (!std::is_base_of_v<eng::Component, T>) {
            return nullptr;
        } else {
            if (T* found = ShowChild<T>()) return found;
            if (!prefab) return nullptr;
            eng::GameObject* go = AddWindowCopy(prefab);
            return go ? go->getComponent<T>() : nullptr;
        }
    }
    template <class T>
    T* GetWindow(std::nullptr_t) {
        return GetWindow<T>(std::shared_ptr<eng::Template>());
    }
    // The window of class T, shown, from the template at "ui/" + panelPath if needed.
    template <class T>
    T* GetWindow(const std::string& panelPath) {
        if constexpr (!std::is_base_of_v<eng::Component, T>) {
            return nullptr;
        } else {
            if (T* found = ShowChild<T>()) return found;
            return GetWindow<T>(GetFromPath(PATH_UIPrefab + panelPath));
        }
    }
    template <class T>
    T* GetWindow(const char* panelPath) {
        return GetWindow<T>(std::string(panelPath ? panelPath : ""));
    }

    // The first template of mPrefabList whose root carries a T, or none.
    template <class T>
    std::shared_ptr<eng::Template> GetFromPrefab() const {
        for (const auto& t : mPrefabList)
            if (t && TemplateRootCarries(t, [](eng::GameObject* root) { return root->getComponent<T>() != nullptr; }))
                return t;
        return nullptr;
    }
    // The template registered at resourcesPath, or none (with a warning).
    std::shared_ptr<eng::Template> GetFromPath(const std::string& resourcesPath) const;

    // Shows the window of class T on top of the others and runs init on it; while
    // any window is closing, both wait (in the order asked) until none is.
    template <class T>
    void OpenWindow(std::function<void(T*)> init) {
        eng::Ref<UIManager> self(this);
        std::function<void()> open = [self, init = std::move(init)] {
            UIManager* manager = self.get();
            T* window = manager ? manager->GetWindow<T>() : nullptr;
            if (!window) {
                LogMissingWindow(SimpleTypeName<T>());
                return;
            }
            manager->Raise(window->gameObject());
            if (init) init(window);
        };
        if (!pendingOpens_.empty() || AnyWindowClosing()) {
            pendingOpens_.push_back(std::move(open));
            return;
        }
        open();
    }
    // Draws the window above every other one (the touch blocker stays above all).
    void Raise(eng::GameObject* window);
    // A window's close animation began (true) or ended (false); opens asked for
    // meanwhile run once no window is closing.
    void NoteClosing(eng::GameObject* window, bool closing);
    bool AnyWindowClosing();
    int PendingOpens() const { return static_cast<int>(pendingOpens_.size()); }
    // The top drawn window that covers play (shown, carrying an IModalWindow), or none.
    IModalWindow* TopModalWindow() const;
    // Every shown window that covers play, bottom to top.
    std::vector<IModalWindow*> ModalWindows() const;

    // A window on its way out (destroyed in a moment) is no longer handed out:
    // the next GetWindow for its class finds another child or makes a fresh copy.
    void RetireWindow(eng::GameObject* window);
    bool IsRetired(const eng::GameObject* window);

    // Shows (and draws above every window) or hides the touch blocker.
    void LockUserTouch(bool _lock);
    // A world position as a point on the window surface.
    eng::Vec2 WorldToUgui(eng::Vec3 position) const;

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

private:
    static void LogMissingWindow(const std::string& typeName);
    void RunPendingOpens();
    template <class T>
    T* ShowChild() {
        for (eng::Transform* child : transform()->children()) {
            eng::GameObject* go = child->gameObject();
            if (go->isDestroying() || IsRetired(go)) continue;
            if (T* w = go->getComponent<T>()) {
                go->setActive(true);
                return w;
            }
        }
        return nullptr;
    }
    eng::GameObject* AddWindowCopy(const std::shared_ptr<eng::Template>& prefab);
    // Builds a throw-away copy of t without running any creation call and asks test about its root.
    static bool TemplateRootCarries(const std::shared_ptr<eng::Template>& t, bool (*test)(eng::GameObject*));
    std::vector<eng::Ref<eng::GameObject>> retired_;
    std::vector<eng::Ref<eng::GameObject>> closing_;
    std::deque<std::function<void()>> pendingOpens_;
};

}  // namespace VornUtils
