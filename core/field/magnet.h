// A magnetic body: a strength and a pole. MagnetWorld moves the rigid body of
// every absorbable magnet with the field of all other magnets, every physics
// step. Active magnets register themselves, so the field never searches the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

class Magnet : public eng::Component {
public:
    enum class Pole { North = 0, South = 1 };

    float MagnetForce = 0.0f;               // strength q
    Pole MagneticPole = Pole::North;
    eng::Ref<eng::Rigidbody> RigidBody;     // receives the field's force; the object's own body if unset
    bool CanBeabsorb = false;               // the field moves this magnet's body

    std::string typeName() const override { return "Magnet"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Every active magnet, in no particular order.
    static const std::vector<Magnet*>& Active();

private:
    void Unlist();
    size_t slot_ = static_cast<size_t>(-1);
};
