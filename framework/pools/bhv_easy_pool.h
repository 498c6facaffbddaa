// A pool component: copies of one template live under the pool's object and
// are reused last-in-first-out. Used by the fly-to widget, the pop messages and
// the named pools of RecycleManager and EffectManager.
#pragma once

#include <vector>

#include "engine/scene/gameobject.h"
#include "framework/pools/clone_source.h"

namespace VornUtils {

class BhvEasyPool : public eng::Component {
public:
    // Recycle notifications for objects of this pool (same shape as VornUtils::IPoolRecycle).
    class IPoolRecycle {
    public:
        virtual ~IPoolRecycle() = default;
        virtual void OnRecycleGet() = 0;  // after it was taken out and activated
        virtual void OnRecyclePut() = 0;  // before it is deactivated and stored
    };

    CloneSource cloneObject;                       // the template; first child when unset
    std::vector<eng::Ref<eng::GameObject>> stack;  // free copies, top at the back
    int cacheCount = 0;                            // free copies after the last Put or Get
    int initCacheSize = 5;                         // copies made in advance

    // Fills the pool as on creation, with this template (first child if none) and
    // count, whatever the pool already holds.
    void Init(CloneSource prefab, int count);
    // A free copy or a new one, active, under the pool with the template's local pose.
    // None (with a warning) without a template.
    eng::GameObject* Get();
    // Deactivates obj, moves it under the pool and stores it (once). None is ignored.
    void Put(eng::GameObject* obj);
    // Put after delay seconds of game time; at once if the pool is inactive.
    void Put(eng::GameObject* obj, float delay);
    // Put for every active child.
    void PutAll();

    // Copies handed out and not yet returned (destroyed ones not counted).
    int LentCount();

    void onCreate() override;
    void onDestroy() override;

private:
    void TakeFirstChildAsTemplate();
    void Fill(int count);
    std::vector<eng::Ref<eng::GameObject>> lent_;
};

}  // namespace VornUtils
