// Recycle notifications for ObjectPool: a component on a pooled object that
// implements this hears when the object leaves and re-enters its pool.
#pragma once

namespace VornUtils {

class IPoolRecycle {
public:
    virtual ~IPoolRecycle() = default;
    // After the object was taken out and activated.
    virtual void OnRecycleGet() = 0;
    // Before it is deactivated and stored.
    virtual void OnRecyclePut() = 0;
};

}  // namespace VornUtils
