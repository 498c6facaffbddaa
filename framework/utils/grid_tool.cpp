/*
 * Lays out evenly spaced points from a start corner, as rows or as one flat list built from those
 * rows. The ground's z ends up in the y of each 2D point.
 */
#include "framework/utils/grid_tool.h"

namespace VornUtils::GridTool {

Array2D<eng::Vec2> Get2DGrid(eng::Vec3 start, int rows, int columns, float cellWidth, float cellHeight) {
    Array2D<eng::Vec2> grid;
    if (rows <= 0 || columns <= 0) return grid;
    grid.assign(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(columns)));
    // Rows advance along x by cellHeight and columns along z by cellWidth. With start x 1, z 2,
    // width 3 and height 5, cell [1][2] is (6, 8).
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            grid[i][j] = {start.x + static_cast<float>(i) * cellHeight, start.z + static_cast<float>(j) * cellWidth};
    return grid;
}

std::vector<eng::Vec2> GetV2DGrid(eng::Vec3 start, int rows, int columns, float cellWidth, float cellHeight) {
    std::vector<eng::Vec2> points;
    for (const auto& row : Get2DGrid(start, rows, columns, cellWidth, cellHeight))
        points.insert(points.end(), row.begin(), row.end());
    return points;
}

}  // namespace VornUtils::GridTool
