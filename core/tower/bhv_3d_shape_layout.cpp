/*
 * Turns a number of children into layer sizes, then into one local position per model, and moves
 * the children there. The bottom size is fitted first when automatic sizing is on; the layer sizes
 * follow from it, and each layer is then placed as a ring or a line. Positions come out bottom
 * layer first and are matched to children by index, so child order decides who stands where.
 * Refused arguments travel through as an empty list, which moves nothing.
 */
#include "core/tower/bhv_3d_shape_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"

namespace {
constexpr const char* kLogContext = "Bhv3DShapeLayout";
}

// Shared by all instances and overwritten for each layer, so layouts must not be computed on two
// threads at once.
std::vector<eng::Vec3> Bhv3DShapeLayout::_tempList;

void Bhv3DShapeLayout::RefreshLayout() {
    if (shape != Shape::Tower && shape != Shape::Heap && shape != Shape::Plane) return;
    const std::vector<eng::Transform*>& children = transform()->children();
    _sortPosition = GetTowerPositions(cellSize, static_cast<int>(children.size()), shape, towerInfo);
    // The two lengths can differ. A refused layout has no positions, and the layers can hold more
    // than the children: 12 children on a bottom of 4 with step 1 give layers 4, 3, 3, 2, 1, which
    // is 13 places.
    const std::size_t n = std::min(_sortPosition.size(), children.size());
    for (std::size_t i = 0; i < n; ++i) children[i]->setLocalPosition(_sortPosition[i]);
}

std::vector<eng::Vec3> Bhv3DShapeLayout::GetTowerPositions(eng::Vec3 cellSize, int count, Shape shape,
                                                           const TowerInfo& info) {
    std::vector<eng::Vec3> out;
    int bottom = info.bottomCount;
    if (info.autoSize) bottom = GetFitTowerBottomCount(count, bottom, info.offsetCount, 1);
    const std::vector<int> heights = GetTowerHeights(count, bottom, info.offsetCount);
    if (heights.empty()) return out;

    // A layer's index in this list sets its shrink and spin, so layers of equal size line up.
    // Heights 4, 3, 3, 2, 1 give indices 0, 1, 1, 2, 3.
    std::vector<int> distinct;  // layer sizes in order of first appearance
    for (int h : heights)
        if (std::find(distinct.begin(), distinct.end(), h) == distinct.end()) distinct.push_back(h);

    const int layers = static_cast<int>(heights.size());
    float base = info.bottomRadius;
    float step = info.offsetRadius;
    if (info.autoSize) {
        if (shape == Shape::Tower) {
            step = 0.0f;
            base = cellSize.x * 2.0f * GetRadiusScaleByCount(layers);
        } else {
            // One cell less per distinct size: with cells 0.5 wide and a bottom of 4, the widths
            // are 2.0, 1.5, 1.0 and so on.
            step = cellSize.x;
            base = static_cast<float>(bottom) * cellSize.x;
        }
    }
    for (int k = 0; k < layers; ++k) {
        const int h = heights[static_cast<std::size_t>(k)];
        const float u = static_cast<float>(std::distance(distinct.begin(), std::find(distinct.begin(), distinct.end(), h)));
        const float y = cellSize.y * static_cast<float>(k);
        switch (shape) {
            case Shape::Tower: {
                // The automatic radius grows with the layer's own count and is capped at one cell:
                // with cells of 0.5, 4 models get 0.25, and the cap applies from 13 models. The
                // manual radius shrinks by distinct size and never falls below one cell.
                const float radius = info.autoSize
                                         ? std::min(cellSize.x * 0.5f * GetRadiusScaleByCount(h), cellSize.x)
                                         : std::max(base - u * step, cellSize.x);
                _tempList = GetRingPositions(radius, h, -info.offsetTowerSpin * u);
                for (eng::Vec3 p : _tempList) out.push_back({p.x, y, p.z});
                break;
            }
            case Shape::Heap:
                _tempList = GetLinePositions(std::max(base - u * step, cellSize.x), h, 0.0f);
                for (eng::Vec3 p : _tempList) out.push_back({p.x, y, p.z});
                break;
            case Shape::Plane: {
                // Layers become rows centred on the origin: three rows lie at -1, 0 and +1 cell
                // depths.
                const float z = cellSize.z * (static_cast<float>(k) - static_cast<float>(layers - 1) * 0.5f);
                _tempList = GetLinePositions(std::max(base - u * step, cellSize.z), h, 0.0f);
                for (eng::Vec3 p : _tempList) out.push_back({p.x, 0.0f, z});
                break;
            }
        }
    }
    return out;
}

std::vector<int> Bhv3DShapeLayout::GetTowerHeights(int children, int bottom, int offset) {
    std::vector<int> heights;
    if (children <= 0) return heights;
    if (offset < 0 || bottom < 0) {
        eng::log::errorf(kLogContext, "no tower for {} models: bottom {} and layer step {} must not be negative",
                         children, bottom, offset);
        return heights;
    }
    if (bottom == 0) {
        eng::log::errorf(kLogContext, "no tower for {} models on a bottom layer of 0", children);
        return heights;
    }
    // Layers shrink going up while models remain and a layer holds one at least;
    // a layer takes no more than the models left.
    int r = children;
    for (int size = bottom; r > 0 && size >= 1; size -= offset) {
        const int take = std::min(size, r);
        heights.push_back(take);
        r -= take;
        if (offset == 0 && take < size) break;
    }
    const std::vector<int> firstLayers = heights;
    const int m = *std::max_element(heights.begin(), heights.end());
    // Inserting before the first layer of the same size keeps the sizes from growing on the way
    // up. The size must already be in the list.
    auto insertAtFirst = [&heights](int size) {
        auto at = std::find(heights.begin(), heights.end(), size);
        heights.insert(at, size);
    };
    // Leftover models first fill whole layers of the largest size: 20 models on a bottom of 4 with
    // step 1 leave 10 after 4, 3, 2, 1, so two more layers of 4 go in and 2 models remain.
    if (r >= m) {
        for (int i = 0; i < r / m; ++i) insertAtFirst(m);
        r %= m;
    }
    while (r >= 1) {
        int s = 0;
        for (std::size_t i = 0; i < firstLayers.size(); ++i)
            if (static_cast<int>(i) > s) s = firstLayers[i];
        if (s < 1) s = m;  // one layer only: the rest goes on a layer like it
        insertAtFirst(s);
        r -= s;
    }
    return heights;
}

int Bhv3DShapeLayout::GetFitTowerBottomCount(int children, int maxBottom, int offset, int top) {
    if (maxBottom < 1 || offset < 0) {
        eng::log::errorf(kLogContext, "no bottom layer fits {} models within 1..{} at a layer step of {}", children,
                         maxBottom, offset);
        return 0;
    }
    if (offset == 0) return std::clamp(std::min(maxBottom, children), 1, maxBottom);
    int last = 0;
    int size = std::max(top, 1);
    // Grows layers from the top down until the children run out; the last size reached is the
    // bottom. With top 1 and step 1, 7 children take 1, 2, 3 and a partly filled 4, giving 4.
    for (int r = children; r > 0; r -= size, size += offset) last = size;
    return std::clamp(last, 1, maxBottom);
}

float Bhv3DShapeLayout::GetRadiusScaleByCount(int n) {
    static constexpr float kScale[] = {0.0f, 0.0f, 0.5f, 0.67f, 1.0f, 1.05f, 1.15f};
    if (n < 0) return 0.0f;
    if (n <= 6) return kScale[n];
    // Continues from the table's last entry, so 6 gives 1.15 and 8 gives 1.43.
    return static_cast<float>(n - 6) * 0.14f + 1.15f;
}

std::vector<eng::Vec3> Bhv3DShapeLayout::GetLinePositions(float width, int count, float /*offsetZ*/) {
    std::vector<eng::Vec3> out;
    if (count <= 1) {
        if (count == 1) out.push_back({});
        return out;
    }
    out.reserve(static_cast<std::size_t>(count));
    // Each model sits in the middle of its equal share of the width: 4 models over 2.0 stand at
    // -0.75, -0.25, 0.25 and 0.75.
    for (int i = 0; i < count; ++i)
        out.push_back({((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f) * width, 0.0f, 0.0f});
    return out;
}

std::vector<eng::Vec3> Bhv3DShapeLayout::GetRingPositions(float radius, int count, float offsetAngle) {
    std::vector<eng::Vec3> out;
    if (count <= 1) {
        // A lone model goes to the centre whatever the radius, so a top layer of one stands on the
        // tower's axis.
        if (count == 1) out.push_back({});
        return out;
    }
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) * 360.0f / static_cast<float>(count) + offsetAngle) * eng::kDeg2Rad;
        out.push_back({std::cos(a) * radius, 0.0f, std::sin(a) * radius});
    }
    return out;
}
