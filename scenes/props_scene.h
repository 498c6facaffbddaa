// The props' scene objects and templates: the prop manager with the hammer
// (its model, halo and four poses), the blast template with its burst, the
// bomb the launcher presents (a round dark body with a sparking fuse), the
// flying toy with its award box and the six points it flies between. Numbers a
// designer tunes come from the "props" section of assets/config/scene_main.json.
// The floor is put on the layer "BlockBox", on which a dropped box lands.
#pragma once

#include "engine/scene/gameobject.h"

class BlockManager;

namespace eng {
class Camera;
}

namespace cubemerge {

inline constexpr const char* kFloorLayer = "BlockBox";
inline constexpr int kFloorLayerIndex = 10;

void buildProps(eng::Camera* camera, BlockManager* arena, eng::GameObject* floor);

}  // namespace cubemerge
