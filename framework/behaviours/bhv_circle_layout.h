// Every frame puts all children of its node on a circle around it: child i
// at (step x i + offset) degrees about the axis, radius away. AverageFill
// shares the full turn among the children, FixedStep steps `spacing` degrees.
// Horizontal circles turn about up starting forward, Vertical ones about
// forward starting up. With lookAtToPivot a child's up (Horizontal) or forward
// (Vertical) points at the node, otherwise along world up or forward.
//
// Defaults the scene usually sets: radius 1, spacing 30 degrees. A child on
// the node itself (radius 0) has no direction to look along: its turn is
// skipped and logged once.
#pragma once

#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvCircleLayout : public eng::Component {
public:
    enum Mode { AverageFill = 0, FixedStep = 1 };
    enum CircleAxis { Horizontal = 0, Vertical = 1 };
    static constexpr float ONE_CIRCLE = 360;

    Mode mode = AverageFill;
    CircleAxis circleAxis = Horizontal;
    bool lookAtToPivot = false;
    float offset = 0;    // degrees
    float spacing = 30;  // degrees, FixedStep
    float radius = 1;

    void UpdateLayout();
    void onUpdate() override { UpdateLayout(); }

    std::string typeName() const override { return "BhvCircleLayout"; }

private:
    LogOnce degenerate_;
};

}  // namespace VornUtils
