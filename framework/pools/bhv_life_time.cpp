#include "framework/pools/bhv_life_time.h"

#include "engine/scene/gameobject.h"
#include "engine/time/time.h"

namespace VornUtils {

void BhvLifeTime::onUpdate() {
    if (lifeTime >= 0) {
        lifeTime -= eng::Time::deltaTime();
        return;
    }
    // Reset first: a hidden object starts its next showing with a full lifetime.
    lifeTime = lifeTimeMax;
    auto listeners = onLifeTimeEnd;
    for (auto& fn : listeners)
        if (fn) fn();
    if (destoryMode == DestoryMode::Destory)
        eng::destroy(gameObject());
    else if (destoryMode == DestoryMode::Hide)
        gameObject()->setActive(false);
}

}  // namespace VornUtils
