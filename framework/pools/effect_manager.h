// Named particle-effect pools made on demand from the templates under
// effectPath + "/": each name gets one BhvEasyPool on a child node named like
// it. Effects go back to the pool of the name they are put with.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "framework/pools/bhv_particles_ctrl.h"
#include "framework/pools/named_pools.h"

namespace VornUtils {

class EffectManager : public eng::Component {
public:
    std::string effectPath = "particles";
    // The last manager created; none once it is destroyed.
    static inline eng::Ref<EffectManager> Instace;
    PoolMap pools;

    // Makes the pool of name with count copies of effectPath/name; an existing
    // pool is returned, a missing template gives none (with a warning).
    BhvEasyPool* CreatePool(const std::string& name, int count);
    // The registered pool, or a new one of 3 copies.
    BhvEasyPool* GetPool(const std::string& name);
    // A copy from the named pool, named exactly like it; none without a pool.
    // A non-zero cap bounds how many copies of that pool are out at once.
    eng::GameObject* GetObjectFromPool(const std::string& name, int cap = 0);
    // A copy named exactly name: from its pool, or a fresh unpooled one.
    eng::GameObject* GetObject(const std::string& name, bool usePool, int cap = 0);
    // As GetObject; the copy's BhvParticlesCtrl (added if missing) recycles
    // itself on stop when pooled.
    BhvParticlesCtrl* GetParticles(const std::string& name, bool usePool, int cap = 0);
    // The parent's child of that name, else a pooled copy; placed under parent at
    // local position and rotation 0 with the scale (zero means 1,1,1).
    BhvParticlesCtrl* AddParticlesAt(eng::Transform* parent, const std::string& name, eng::Vec3 scale = {});
    // Returns obj to the pool of that name; left alone when there is no such pool.
    void PutParticles(eng::GameObject* obj, const std::string& name);
    void PutObject(eng::GameObject* obj, const std::string& name) { PutParticles(obj, name); }
    // Returns the parent's child of that name to that pool.
    void RemoveParticlesAt(eng::Transform* parent, const std::string& name);
    // Returns every effect under parent to the pool named like its object.
    void RemoveAllParticlesAt(eng::Transform* parent);

    void onCreate() override;
    void onDestroy() override;

private:
    std::string TemplatePath(const std::string& name) const { return effectPath + "/" + name; }
};

}  // namespace VornUtils
