// The window manager: a scene component on the root of the window surface.
// Windows are components of their own class on direct children of the
// manager's object, one per class; they are found there or copied once from a
// template, and getting a window always shows it.
//
//   UIManager::Instance->GetWindow<UIMoneyWnd>()->AddCoin(100);
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"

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

private:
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
};

}  // namespace VornUtils
