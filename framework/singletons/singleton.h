// Plain process-wide singleton: created by T's default constructor on first use.
#pragma once

#include <memory>

#include "framework/singletons/reset_registry.h"

namespace VornUtils {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance = std::make_unique<T>();
            registerReset();
        }
        return *m_instance;
    }
    static bool HasInstance() { return m_instance != nullptr; }
    // Forgets the instance; the next Instance() makes a new one.
    static void Destroy() { m_instance.reset(); }

protected:
    Singleton() = default;

private:
    static void registerReset() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            ResetRegistry::add([] { Destroy(); });
        }
    }
    static inline std::unique_ptr<T> m_instance;
};

}  // namespace VornUtils
