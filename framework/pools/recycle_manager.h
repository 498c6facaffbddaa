// Named object pools made on demand from the templates under "object/": each
// name gets one BhvEasyPool on a child node named like it. Objects go back to
// the pool named like them.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "framework/pools/named_pools.h"

namespace VornUtils {

class RecycleManager : public eng::Component {
public:
    static constexpr const char* kTemplateFolder = "object/";

    // The last manager created; none once it is destroyed.
    static inline eng::Ref<RecycleManager> Instance;
    PoolMap pools;

    // Makes the pool of name with count copies of "object/" + name; an existing
    // pool is returned (with a warning), a missing template gives none.
    BhvEasyPool* CreatePool(const std::string& name, int count);
    // The registered pool, or a new one of 3 copies.
    BhvEasyPool* GetPool(const std::string& name);
    // A copy from the named pool, named exactly like it; none without a pool.
    // A non-zero cap bounds how many copies of that pool are out at once.
    eng::GameObject* GetObjectFromPool(const std::string& name, int cap = 0);
    // A copy from the named pool, named like it, active at the world position (z 0).
    eng::GameObject* GetObject(const std::string& name, eng::Vec2 position);
    // Returns obj to the pool named like it; destroys it when no such pool can be had.
    void PutObject(eng::GameObject* obj);

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace VornUtils
