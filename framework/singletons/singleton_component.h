// Component singletons: the one T lives on its own scene object "[T]", made on
// first use of Instance(). SingletonComponent's object survives scene loads and
// is destroyed when the application quits; SceneComponent's goes with its scene.
//
//   class AudioManager : public VornUtils::SingletonComponent<AudioManager> { ... };
//   AudioManager::Instance().PlaySound("btn_click");
//
// A T placed in a scene beforehand is never adopted: the instance is always the
// one made here. Once its component or object is destroyed the instance reads
// as none and the next Instance() makes a fresh one.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/gameobject.h"
#include "framework/singletons/reset_registry.h"
#include "framework/singletons/type_name.h"

namespace VornUtils {

namespace detail {
// Runs fn once when the application shuts down.
void OnApplicationQuit(std::function<void()> fn);
}  // namespace detail

template <class T, bool Persistent>
class ComponentSingleton : public eng::Component {
public:
    static T& Instance() {
        if (!HasInstance()) CreateInstance();
        return *m_instance.get();
    }
    // True while a live instance exists (a destroyed one counts as none).
    static bool HasInstance() {
        T* t = m_instance.get();
        return t && !t->isDestroying();
    }
    // Makes the instance if there is none.
    static void CreateInstance() {
        if (HasInstance()) return;
        RegisterHooks();
        eng::GameObject* go = eng::GameObject::create(ObjectName());
        // Added while inactive so the instance is set before T's creation calls
        // run: a T that reaches its own Instance() there gets itself.
        go->setActive(false);
        T* t = go->addComponent<T>();
        m_instance = eng::Ref<T>(t);
        if constexpr (Persistent) go->setPersistent();
        go->setActive(true);
    }
    // "[" + T's simple name + "]".
    static std::string ObjectName() { return "[" + SimpleTypeName<T>() + "]"; }

protected:
    ComponentSingleton() = default;

private:
    static void RegisterHooks() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        ResetRegistry::add([] { m_instance.reset(); });
        if constexpr (Persistent) {
            detail::OnApplicationQuit([] {
                if (T* t = m_instance.get()) eng::destroyImmediate(t->gameObject());
                m_instance.reset();
            });
        }
    }

    static inline eng::Ref<T> m_instance;
};

template <class T>
class SingletonComponent : public ComponentSingleton<T, true> {
protected:
    SingletonComponent() = default;
};

template <class T>
class SceneComponent : public ComponentSingleton<T, false> {
protected:
    SceneComponent() = default;
};

}  // namespace VornUtils
