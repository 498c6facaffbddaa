// The bomb prop. Frozen while the launcher presents and holds it (`Standing`),
// launched by the arena's release (`Put`) at 20 along the launcher's aim. It
// acts once: on its first touch of a cube (layer "Block") other than the one
// held in the launcher it plays "bomb", puts that cube back into its pool and
// sets off a blast at its own place; else its 2 s fuse does (blast only). Either
// way it is gone; a second touch in the same step, or the fuse in the same
// frame, does nothing more.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

class PropBlock : public eng::Component {
public:
    static constexpr float kSpeed = 20.0f;
    static constexpr float kFuseSeconds = 2.0f;

    eng::Ref<eng::Rigidbody> rigbody;
    bool IsBegin = false;
    float timer = kFuseSeconds;

    std::string typeName() const override { return "PropBlock"; }
    void onCreate() override;
    void onUpdate() override;
    void onContactBegin(const eng::Collision& c) override;

    void Standing();
    // Launched along `aim` (the launcher's forward, flattened).
    void Put(eng::Vec3 aim);
    // Whether it has gone off (or been taken away): it does nothing more.
    bool IsSpent() const { return spent_; }
    // Taken away without a blast (an arena reset).
    void Withdraw();

private:
    void GoOff(eng::GameObject* hit);
    bool spent_ = false;
};
