// The coverage grid of one card: wL x hL points over the target area, lower
// edges included, upper edges not. A point is marked once the paint layer
// under it is scratched; the share marked decides the reveal. Counts are
// whole points, so "45 of 100" is compared exactly.
#pragma once

#include <vector>

#include "engine/ui/rect_node.h"
#include "engine/ui/picture.h"
#include "ui/rewards/ticket/point.h"

class ScratchMask;

class TargetImage {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;

    explicit TargetImage(eng::ui::Rect rect);

    eng::Ref<eng::ui::Picture> Image;  // the area's picture (may be none)
    eng::ui::Rect Rect;
    std::vector<Point> points;
    int wL = kColumns;
    int hL = kRows;

    // Marks every point inside rect (edges included) whose pixel of mask is
    // scratched, every point inside it when mask is null; returns the share
    // of points marked (0-1, in steps of 1 / point count).
    float AddIntersectRects(const eng::ui::Rect& rect, const ScratchMask* mask = nullptr);
    // Points marked so far.
    int MarkedCount() const { return marked_; }
    int PointCount() const { return static_cast<int>(points.size()); }
    // Marks from scratch: every point whose pixel of mask is scratched.
    int Recount(const ScratchMask& mask);

private:
    int marked_ = 0;
};
