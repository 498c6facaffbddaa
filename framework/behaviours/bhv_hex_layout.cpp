/*
 * Works out tile centres for a hexagonal board and assigns them to the node's children by sibling
 * index. The static functions fill one working list shared by all callers, while UpdateLayout
 * copies the result before using it. The tile size is checked before any division, both in the
 * static path and in the component's own layout.
 */
#include "framework/behaviours/bhv_hex_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

namespace {

std::vector<eng::Vec2>& tilePositions() {
    static std::vector<eng::Vec2> list;
    return list;
}

// The static entry points have no component to name; they warn once per process.
LogOnce& staticWarning() {
    static LogOnce once;
    // A static initialiser runs once, so the reset callback is registered a single time however
    // often this is called.
    static const bool registered = (eng::registerReset(&once, [] { once = LogOnce{}; }), true);
    (void)registered;
    return once;
}

eng::Vec2 onAngle(float degrees, float distance) {
    const float r = degrees * eng::kDeg2Rad;
    return {std::cos(r) * distance, std::sin(r) * distance};
}

}  // namespace

int BhvHexLayout::GetHexLayoutWidth(int childCount) {
    int rings = 1;
    long long held = 1;
    while (held < childCount) {
        // Ring n beyond the centre adds 6n tiles: for 8 children held goes 1, 7, 19 and the answer
        // is 3. The long long keeps the sum from overflowing for a childCount near the int limit.
        held += 6LL * rings;
        ++rings;
    }
    return rings;
}

bool BhvHexLayout::hasTileSize(float innerRadius) {
    // A NaN radius already fails the comparisons; isfinite is there to reject infinity.
    return 3 * innerRadius - 1 > 0 && 4 * innerRadius - 2 > 0 && std::isfinite(innerRadius);
}

const std::vector<eng::Vec2>& BhvHexLayout::GetHexLayoutPositions(int rings, float width, float innerRadius,
                                                                  bool sortTop) {
    std::vector<eng::Vec2>& out = tilePositions();
    out.clear();
    if (!hasTileSize(innerRadius)) {
        staticWarning().warn("BhvHexLayout",
                             fmt::format("inner radius {} gives no tile size (it must be above 0.5); no positions",
                                         innerRadius));
        return out;
    }
    const float sqrt3 = std::sqrt(3.0f);
    // The smaller of two limits is the tile size. With width 3 and innerRadius 2 they are 0.6 and
    // about 0.577, so step is 0.5 and neighbouring centres lie 1 apart.
    const float tile = std::min(width / (3 * innerRadius - 1), width / (4 * innerRadius - 2) * 2 / sqrt3);
    const float step = tile * sqrt3 / 2;
    // Pushed outside the loop, so a ring count of 0 or less still gives one tile.
    out.push_back({0, 0});
    for (int i = 1; i < rings; ++i) {
        for (int j = 1; j <= 6; ++j) {
            const eng::Vec2 corner = onAngle(j * 60.0f + 30, 2 * i * step);
            out.push_back(corner);
            // From a corner, the direction 120 degrees further round leads along the edge to the
            // next corner. Ring i has i - 1 tiles between corners, so ring 2 holds 6 corners and 6
            // between them.
            const eng::Vec2 along = onAngle((j + 2) * 60.0f + 30, 2 * step);
            for (int k = 1; k < i; ++k) out.push_back(corner + along * static_cast<float>(k));
        }
    }
    if (sortTop)
        std::stable_sort(out.begin(), out.end(), [](eng::Vec2 a, eng::Vec2 b) {
            // Height weighs 100 times as much as sideways distance, so it decides unless the
            // sideways difference is over 100 times larger. Equal keys, such as mirrored tiles,
            // keep their ring order.
            return std::fabs(a.x) - 100 * a.y < std::fabs(b.x) - 100 * b.y;
        });
    return out;
}

const std::vector<eng::Vec2>& BhvHexLayout::GetHexLayoutPositions(int childCount, float innerRadius) {
    return GetHexLayoutPositions(GetHexLayoutWidth(childCount), 2 * innerRadius, innerRadius, true);
}

void BhvHexLayout::UpdateLayout() {
    if (!hasTileSize(innerRadius)) {
        degenerate_.warn(*this, "inner radius gives no tile size (it must be above 0.5); layout skipped");
        return;
    }
    // Copied because the next call for positions, from any caller, overwrites the shared list.
    const std::vector<eng::Vec2> tiles = GetHexLayoutPositions(boardRadius, static_cast<float>(width), innerRadius, false);
    const std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* child : children) {
        const int s = child->siblingIndex();
        if (s < static_cast<int>(tiles.size())) {
            child->gameObject()->setActive(true);
            child->setLocalPosition({tiles[s].x, 0, tiles[s].y});
        } else {
            child->gameObject()->setActive(false);
        }
    }
}

}  // namespace VornUtils
