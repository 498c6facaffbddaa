// Meshes the look of "Main" needs beyond the engine's shapes: discs and rings
// whose colour fades from the inside out (ground, glow, warning wash), a floor
// disc with tiling texture coordinates, and a capped cylinder (pedestals and
// coins). All lie in XZ facing +Y and are centred on the origin.
#pragma once

#include "engine/base/math.h"
#include <vector>

#include "engine/render/mesh.h"

namespace cubemerge::look {

// A ring from `inner` to `outer` radius whose vertex colour runs from
// `innerColor` to `outerColor` (smoothstepped) over `bands` steps outward.
// inner 0 gives a full disc.
eng::MeshPtr fadingRing(float inner, float outer, eng::Color innerColor, eng::Color outerColor, int bands = 8,
                        int segments = 96);

// A disc of the `inner` colour out to `fadeStart`, fading to the `outer`
// colour at `fadeEnd` and keeping it out to `radius`.
eng::MeshPtr groundDisc(float radius, float fadeStart, float fadeEnd, eng::Color inner, eng::Color outer,
                        int segments = 96);

// A disc whose texture repeats every `tile` world units.
eng::MeshPtr tiledDisc(float radius, float tile, int segments = 96);

// An upright cylinder standing on y = 0; the top cap maps the whole picture.
// Submesh 0 is the side, submesh 1 the top (the bottom is never seen).
eng::MeshPtr cylinder(float radius, float height, int segments = 32);

// Copies of `part` placed by each matrix, joined into one mesh (one draw per
// submesh however many copies): e.g. a pile of coins.
eng::MeshPtr joined(const eng::Mesh& part, const std::vector<eng::Mat4>& placements, const char* name);

}  // namespace cubemerge::look
