// Places the children of its node on a hexagonal board: the centre tile, then
// ring after ring around it, each ring one tile wider. The board is laid in
// the node's local xz plane. Layouts run when a caller asks (UpdateLayout).
//
// A tile size needs 3 x innerRadius - 1 and 4 x innerRadius - 2 above 0
// (innerRadius above 1/2): below that the board has no size, no positions are
// made, the children are left where they are, and a warning is logged once.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvHexLayout : public eng::Component {
public:
    int width = 3;
    float innerRadius = 2;
    float outerRadius = 1.5f;  // kept for scene data, not used
    int boardRadius = 2;       // rings, the centre included

    // Rings needed to hold childCount tiles (1 holds 1, 2 holds 7, 3 holds 19, ...);
    // 1 for no children at all.
    static int GetHexLayoutWidth(int childCount);
    // Tile centres, the centre first, then ring by ring. sortTop orders them
    // highest first and, at one height, nearest the vertical axis first.
    // The list is the shared working list: valid until the next call. Empty
    // for an innerRadius that gives no tile size.
    static const std::vector<eng::Vec2>& GetHexLayoutPositions(int boardRadius, float width, float innerRadius,
                                                               bool sortTop);
    // A board just big enough for childCount tiles, 2 x innerRadius wide, sorted top first.
    static const std::vector<eng::Vec2>& GetHexLayoutPositions(int childCount, float innerRadius);

    // Child s goes to tile s at local (x, 0, y) and is activated; children past
    // the last tile are deactivated.
    void UpdateLayout();

    std::string typeName() const override { return "BhvHexLayout"; }

private:
    static bool hasTileSize(float innerRadius);
    LogOnce degenerate_;
};

}  // namespace VornUtils
