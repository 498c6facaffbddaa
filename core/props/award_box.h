// The award box a flying toy drops. Kinematic on the toy until dropped; a free
// body then. On its first touch of the floor ("BlockBox") or a cube ("Block")
// it lands: it moves under `targetContent` and, every frame, its magnet pushes
// it down (force 2, north pole) while it stands above 0.4; at 0.4 or lower the
// magnet turns south at force 10 and the field pulls it in like a cube.
// A cube still flying from the launcher (tagged "Block", not yet touched any
// other cube) opens it, once: the box freezes, plays its opening and pauses
// the game; the prop manager shows the smoke and opens the award window.
//
// Template wiring: a Rigidbody and a Magnet on the box; `openANI` (a
// PosePlayer with the state "open") on its lid; `smokePartic` an effect.
#pragma once

#include <string>

#include "core/field/magnet.h"
#include "core/props/pose_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class AwardBox : public eng::Component {
public:
    static constexpr float kLandedHeight = 0.4f;

    eng::Ref<eng::Rigidbody> rigidbody;
    bool _dirty = false;      // has landed
    bool open_dirty = false;  // is opening
    eng::Ref<eng::GameObject> targetContent;
    eng::Ref<PosePlayer> openANI;
    eng::Ref<eng::GameObject> smokePartic;
    eng::Ref<Magnet> magnet;

    std::string typeName() const override { return "AwardBox"; }
    void onCreate() override;
    void onUpdate() override;
    void onContactBegin(const eng::Collision& c) override;

    // Dropped from its toy: a falling body of its own.
    void Drop(eng::GameObject* landedParent, eng::Transform* keeper);

private:
    void Open();
    bool settling_ = false;
};
