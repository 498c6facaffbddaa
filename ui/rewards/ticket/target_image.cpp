/*
 * Lays a grid of points over a rectangle and counts those that strokes uncover. The constructor
 * stores them row by row, which the index i * wL + j in AddIntersectRects relies on. That method
 * only adds marks and keeps marked_ in step, so the share needs no pass over the grid, while
 * Recount rebuilds marks and total from the mask.
 */
#include "ui/rewards/ticket/target_image.h"

#include <algorithm>
#include <cmath>

#include "ui/rewards/ticket/scratch_mask.h"

TargetImage::TargetImage(eng::ui::Rect rect) : Rect(rect) {
    points.reserve(static_cast<std::size_t>(wL * hL));
    for (int i = 0; i < hL; ++i)
        for (int j = 0; j < wL; ++j)
            points.push_back(Point{{rect.x + static_cast<float>(j) * rect.width / static_cast<float>(wL),
                                    rect.y + static_cast<float>(i) * rect.height / static_cast<float>(hL)},
                                   false});
}

float TargetImage::AddIntersectRects(const eng::ui::Rect& rect, const ScratchMask* mask) {
    if (points.empty()) return 0.0f;
    // Only the rows and columns the rectangle can hold are looked at, so a
    // stroke costs the same on a fresh card as on a nearly scratched one.
    const float dx = Rect.width / static_cast<float>(wL), dy = Rect.height / static_cast<float>(hL);
    auto span = [](float lo, float hi, float origin, float step, int count, int& first, int& last) {
        // With no spacing there is nothing to divide by, so the whole axis is searched.
        if (step <= 0) {
            first = 0;
            last = count - 1;
            return;
        }
        // One spare index on each side absorbs rounding, and contains decides in the end. From
        // origin 50 with step 30, a stroke from 95 to 125 looks at columns 0 to 4 and accepts only
        // the one at 110.
        first = std::max(0, static_cast<int>(std::floor((lo - origin) / step)) - 1);
        last = std::min(count - 1, static_cast<int>(std::ceil((hi - origin) / step)) + 1);
    };
    int j0, j1, i0, i1;
    span(rect.x, rect.xMax(), Rect.x, dx, wL, j0, j1);
    span(rect.y, rect.yMax(), Rect.y, dy, hL, i0, i1);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            Point& p = points[static_cast<std::size_t>(i * wL + j)];
            if (p.isPaint || !rect.contains(p.Position)) continue;
            if (mask && !mask->IsScratched(p.Position)) continue;
            p.isPaint = true;
            ++marked_;
        }
    return static_cast<float>(marked_) / static_cast<float>(points.size());
}

int TargetImage::Recount(const ScratchMask& mask) {
    marked_ = 0;
    for (Point& p : points) {
        p.isPaint = mask.IsScratched(p.Position);
        if (p.isPaint) ++marked_;
    }
    return marked_;
}
