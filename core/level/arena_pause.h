// Holds the arena still while a pausing window is open: every moving cube is
// made kinematic (so no pull, field or contact moves it) and gets its pose and
// velocities back when the game resumes. Follows the pause events themselves,
// and the pause flag at each physics step in case it was set another way.
//
// Scene set-up: one on the GameRoot object; it needs BlockManager::BlockContent.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class ArenaPause : public eng::Component {
public:
    std::string typeName() const override { return "ArenaPause"; }
    void onEnable() override;
    void onDisable() override;
    void onFixedStep() override;

    bool IsFrozen() const { return frozen_; }
    void Freeze();
    void Thaw();

private:
    void OnPause(eng::GameObject* window);
    void OnResume(eng::GameObject* window);

    struct Held {
        eng::Ref<eng::Rigidbody> body;
        eng::Vec3 velocity, angularVelocity;
    };
    std::vector<Held> held_;
    bool frozen_ = false;
};
