// Mesh generators. Front faces wind clockwise seen from outside (left-handed).
// The cubes carry two submeshes: submesh 0 for the body material (slot 0) and
// submesh 1 for an overlay such as a number picture (slot 1), over the body's
// own triangles less the bevel's corner patches and, on a bevel of two or more
// segments, its outermost band (ink within the middle 88 % of a face of a 0.12
// bevel, off the corners, shows whole); every face maps the whole picture, upright.
#pragma once

#include "engine/render/mesh.h"

namespace eng::meshes {

MeshPtr cube(float size = 1.0f);
// A cube whose edges are rounded with `bevel` (0 … size/2) in `segments` steps.
MeshPtr roundedCube(float size = 1.0f, float bevel = 0.1f, int segments = 3);
// Lies in XZ facing +Y, centred on the origin.
MeshPtr plane(float width = 10.0f, float depth = 10.0f, int segments = 1);
MeshPtr disc(float radius = 0.5f, int segments = 32);
MeshPtr ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 48);
// Lies in XY facing -Z (toward a camera looking along +Z), centred.
MeshPtr quad(float width = 1.0f, float height = 1.0f);

}  // namespace eng::meshes
