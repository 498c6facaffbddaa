// Soft contact shadows on the floor under the cubes: one camera-independent
// quad per cube, built when the frame is drawn, so nothing has to follow the
// cubes around. A shadow shrinks and fades as its cube rises and leans away
// from the light.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"

namespace cubemerge::look {

class ContactShadows : public eng::Renderer {
public:
    ContactShadows();

    // Cubes (objects tagged "Block") anywhere under these objects cast a shadow.
    std::vector<eng::Ref<eng::GameObject>> containers;
    // Other objects that cast one each: the height their origin rests at and
    // the shadow's size across.
    struct Caster {
        eng::Ref<eng::GameObject> object;
        float restHeight = 0;
        float size = 1.5f;
    };
    std::vector<Caster> casters;

    float cubeSize = 1.5f;         // a cube's shadow across, resting on the floor
    float cubeRestHeight = 0.5f;   // a resting cube's centre above the floor
    float floorHeight = 0.006f;
    float fadeHeight = 3.0f;       // this far above its rest a shadow is gone
    eng::Vec3 lightDirection{0, -1, 0};  // leans the shadows away from the light

    // Shadows drawn in the last frame (for tests).
    int shadowCount() const { return count_; }

    const eng::Mesh* meshForCamera(const eng::Camera& camera, eng::Mat4& model) override;

private:
    void addShadow(eng::Vec3 centre, float restHeight, float size);
    void collect(const eng::GameObject& parent, int depth);
    eng::Mesh mesh_{"ContactShadows"};
    int count_ = 0;
};

}  // namespace cubemerge::look
