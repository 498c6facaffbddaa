// Arranges its direct children as a stack of money models: stacked rings
// (Tower), stacked lines (Heap) or rows on the ground (Plane). Layers shrink
// by `offsetCount` models going up; with `autoSize` the bottom layer and the
// radii follow the number of children.
//
// The static functions are the layout's arithmetic. Arguments that cannot
// give a layout (a negative layer step or bottom, a bottom of 0 with children
// to place, a largest bottom below 1) are refused with a logged error and give
// no positions: the children keep theirs.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

struct TowerInfo {
    int bottomCount = 5;
    float bottomRadius = 1.0f;
    float bottomSpin = 0.0f;  // kept with the layout's data; the layout does not use it
    int offsetCount = 1;
    float offsetRadius = 0.1f;
    float offsetTowerSpin = 0.0f;  // degrees per distinct layer size
    bool autoSize = false;
};

class Bhv3DShapeLayout : public eng::Component {
public:
    enum class Shape : int { Tower = 0, Heap = 1, Plane = 2 };

    TowerInfo towerInfo;
    eng::Vec3 cellSize{0.5f, 0.12f, 0.5f};
    Shape shape = Shape::Tower;
    std::vector<eng::Vec3> _sortPosition;

    std::string typeName() const override { return "Bhv3DShapeLayout"; }

    // Computes `_sortPosition` for the current children and moves child i there.
    void RefreshLayout();

    static std::vector<eng::Vec3> GetTowerPositions(eng::Vec3 cellSize, int count, Shape shape, const TowerInfo& info);
    // Models per layer, bottom layer first; empty when refused.
    static std::vector<int> GetTowerHeights(int children, int bottom, int offset);
    // The bottom layer that a tower of layers top, top + offset, ... holding
    // every child needs, within 1 ... maxBottom; 0 when refused.
    static int GetFitTowerBottomCount(int children, int maxBottom, int offset, int top);
    static float GetRadiusScaleByCount(int n);
    static std::vector<eng::Vec3> GetLinePositions(float width, int count, float offsetZ);
    static std::vector<eng::Vec3> GetRingPositions(float radius, int count, float offsetAngle);

private:
    static std::vector<eng::Vec3> _tempList;  // scratch of one layer's positions
};
