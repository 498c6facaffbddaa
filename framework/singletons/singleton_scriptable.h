// Configuration-asset singleton: the one T is read from the JSON asset at
// GetPath() ("config/" + T's simple name), preferring the "_Android" variant;
// a missing or unreadable asset gives a T with its field defaults.
//
//   struct GameConfig : VornUtils::SingletonScriptable<GameConfig> { int startCoins = 0; };
//   CM_RECORD(GameConfig, startCoins)
//
// T lists its fields with CM_RECORD (engine/platform/json_record.h); keys the
// asset lacks keep their defaults. A T may hide GetPath() with its own.
#pragma once

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"
#include "framework/singletons/reset_registry.h"
#include "framework/singletons/type_name.h"

namespace VornUtils {

template <class T>
class SingletonScriptable {
public:
    virtual ~SingletonScriptable() = default;

    static T& Instance() {
        if (!m_instance) {
            RegisterReset();
            const std::string path = T::GetPath();
            std::unique_ptr<T> asset;
            if (!path.empty()) {
                asset = LoadAsset(path + "_Android");
                if (!asset) asset = LoadAsset(path);
            }
            if (!asset) asset = std::make_unique<T>();
            m_instance = std::move(asset);
            m_instance->Load();
        }
        return *m_instance;
    }
    static bool HasInstance() { return m_instance != nullptr; }
    // Forgets the instance; the next Instance() loads it again.
    static void Destroy() { m_instance.reset(); }
    static std::string GetPath() { return "config/" + SimpleTypeName<T>(); }

    // Runs once after the asset was loaded (or defaulted); for derived types.
    virtual void Load() {}

protected:
    SingletonScriptable() = default;

private:
    static std::unique_ptr<T> LoadAsset(const std::string& path) {
        // Probe first: a missing variant is the normal case and not worth a warning.
        if (!eng::resources::exists(path, {".json"})) return nullptr;
        auto doc = eng::resources::loadJson(path);
        if (!doc) return nullptr;
        auto asset = std::make_unique<T>();
        if constexpr (eng::json::detail::Record<T>) {
            if (!eng::json::fromText(doc->dump(), *asset)) {
                eng::log::warnf("SingletonScriptable", "config '{}' is not a JSON object; skipped", path);
                return nullptr;
            }
        }
        return asset;
    }
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        ResetRegistry::add([] { Destroy(); });
    }

    static inline std::unique_ptr<T> m_instance;
};

}  // namespace VornUtils
