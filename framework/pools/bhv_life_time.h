// Hides or destroys its object once lifeTimeMax seconds of game time have run
// out; a hidden object that is shown again runs another full lifetime.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace VornUtils {

enum class DestoryMode : int { Destory = 0, Hide = 1 };

class BhvLifeTime : public eng::Component {
public:
    float lifeTime = 1;     // seconds left
    float lifeTimeMax = 1;  // seconds of one lifetime
    std::vector<std::function<void()>> onLifeTimeEnd;  // raised when the time runs out
    DestoryMode destoryMode = DestoryMode::Destory;   // other values neither destroy nor hide

    void ResetLifeTime() { lifeTime = lifeTimeMax; }

    void onStart() override { ResetLifeTime(); }
    void onUpdate() override;
};

}  // namespace VornUtils
