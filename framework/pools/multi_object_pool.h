// The cube pool: one first-in-first-out queue of inactive cubes per tier, grown
// by cloning when a queue is down to its last object (which always stays, as
// the pattern to clone). Lives on the persistent object "[MultiObjectPool]";
// its holders ("MgrPool" -> "Pool_Level_N") and pooled cubes belong to the scene.
//
// Using a tier that has no pool throws std::runtime_error from Get, CreatorItem
// and Clear: the runtime's callback guard logs it and abandons the caller's step.
#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "framework/pools/pool_type.h"
#include "framework/singletons/singleton_component.h"

namespace VornUtils {

class MultiObjectPool : public SingletonComponent<MultiObjectPool> {
public:
    std::map<PoolType, std::deque<eng::Ref<eng::GameObject>>> _poolDic;  // inactive cubes per tier
    std::map<PoolType, eng::Ref<eng::GameObject>> _pathDic;              // tier holders (unified mode)
    int _expansion = 5;                 // clones added when a queue is down to its last object
    eng::Ref<eng::GameObject> _poolTotal;  // root holder "MgrPool", made on first InitPool
    bool _unifiedMgr = true;            // each tier gets its own holder under the root

    // Creates the tier's pool with count copies of prefab; a second call for the
    // same tier only warns. Pools whose root went with a closed scene are
    // forgotten first, so a scene started again makes its pools afresh.
    void InitPool(PoolType poolType, const std::shared_ptr<eng::Template>& prefab, int count);
    void InitPool(PoolType poolType, eng::GameObject* prefab, int count);
    // An active cube of the tier (still under its holder: the caller places it).
    eng::GameObject* Get(PoolType poolType);
    // Returns a cube, inactive, to its tier's queue. A cube already queued is
    // ignored; a tier without a pool destroys the cube.
    void Put(PoolType poolType, eng::GameObject* go);
    // Appends count inactive copies of go, each named like go.
    void CreatorItem(PoolType poolType, eng::GameObject* go, int count);
    void CreatorItem(PoolType poolType, const std::shared_ptr<eng::Template>& go, int count);
    // Destroys the tier's pool and its inactive cubes.
    void Clear(PoolType poolType);
    // Destroys every pool and every inactive cube.
    void ClaerAll();

    // Number of cubes waiting in the tier's queue (0 without a pool).
    int Count(PoolType poolType) const;
    bool HasPool(PoolType poolType) const { return _poolDic.count(poolType) != 0; }

private:
    // Root, holder and empty queue of a new pool; false (with a warning) if it exists.
    bool OpenPool(PoolType poolType);
    template <class Make>
    void AddCopies(PoolType poolType, const std::string& name, int count, Make make);
    eng::Transform* HolderOf(PoolType poolType) const;
    std::deque<eng::Ref<eng::GameObject>>& QueueOf(PoolType poolType);
};

}  // namespace VornUtils
