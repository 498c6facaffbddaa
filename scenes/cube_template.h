// The cube templates and the arena's tunables (assets/config/arena.json).
//
// RegisterCubeTemplates registers one template per tier under the paths the
// cube configuration names ("object/Block_0" ... "object/Block_10"): a root
// tagged "Block" on the layer "Block" with its pivot at the bottom centre,
// carrying a Rigidbody, a BoxCollider, a Magnet and a BlockCtrl; a child
// "CenterModel" (rounded cube, material 0 the body, material 1 the number
// picture, with the RotateColorPalette), a child "Explor" (the merge burst)
// and a hidden child "TopGlow", the ring the palette paints and shows round a
// cube wearing the top label.
// The game scene calls, in this order: ApplyArenaPhysics, RegisterCubeTemplates
// (before the arena creates its pools) and BuildArenaMagnets.
#pragma once

#include <string>
#include <vector>

#include "core/field/magnet.h"
#include "engine/base/math.h"
#include "engine/physics/world.h"

class MagnetWorld;

namespace eng {
class Transform;
}

namespace cubemerge {

inline constexpr const char* kArenaAsset = "config/arena";
inline constexpr const char* kBlockTag = "Block";
inline constexpr const char* kBlockLayer = "Block";
inline constexpr int kBlockLayerIndex = 8;

struct CubeBody {
    float size = 1.0f;
    float bevel = 0.12f;
    // Steps of each face's half of a rounded edge: two make a quarter circle of
    // two facets, smooth under the bent normals, and keep a large pile cheap to draw.
    int bevelSegments = 1;
    float mass = 1.0f;
    float friction = 0.3f;
    float bounciness = 0.0f;
    float drag = 0.5f;
    float angularDrag = 2.0f;
};

// A magnet of the field, fixed in the scene (no body).
struct FieldMagnet {
    std::string name = "CentreMagnet";
    eng::Vec3 position{0.0f, -3.0f, 0.0f};  // relative to the arena centre
    float strength = 7.0f;
    Magnet::Pole pole = Magnet::Pole::South;
};

struct ArenaTuning {
    CubeBody cube;
    eng::physics::WorldSettings world;
    float permeability = 0.05f;
    float maxForce = 10000.0f;
    std::vector<FieldMagnet> magnets{FieldMagnet{}};

    // The shipped values; a missing or malformed entry keeps its default (logged).
    static ArenaTuning Load();
};

// Names the "Block" layer and registers the eleven cube templates.
void RegisterCubeTemplates(const ArenaTuning& tuning);
// The physics world's settings for the arena.
void ApplyArenaPhysics(const ArenaTuning& tuning);
// The MagnetWorld and the field's fixed magnets, as root objects around `centre`.
MagnetWorld* BuildArenaMagnets(const ArenaTuning& tuning, eng::Vec3 centre = {});

}  // namespace cubemerge
