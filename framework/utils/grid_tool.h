// Grids of 2D positions laid out from a start point on the ground (x, z) plane.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "framework/utils/array_tool.h"

namespace VornUtils::GridTool {

// rows x columns points; cell [i][j] = (start.x + i * cellHeight, start.z + j * cellWidth).
Array2D<eng::Vec2> Get2DGrid(eng::Vec3 start, int rows, int columns, float cellWidth, float cellHeight);
// The same points in one list, row by row.
std::vector<eng::Vec2> GetV2DGrid(eng::Vec3 start, int rows, int columns, float cellWidth, float cellHeight);

}  // namespace VornUtils::GridTool
