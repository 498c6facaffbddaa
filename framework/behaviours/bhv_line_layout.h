// Spaces the first `count` children of its node along a line through the
// node, gridSize apart; pivot says where on the row the node sits (0.5: the
// middle, so 3 children sit at -1, 0, 1 and 4 at -1.5, -0.5, 0.5, 1.5).
// The rest are deactivated. A direction of no length places nothing (the
// children keep their places) and is logged once.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvLineLayout : public eng::Component {
public:
    int _count = 0;
    float gridSize = 1;
    eng::Vec3 direction = eng::Vec3::right();
    float pivot = 0.5f;

    int count() const { return _count; }
    // Held to 0 ... the number of children, then laid out.
    void setCount(int c);
    void UpdateLayout();

    std::string typeName() const override { return "BhvLineLayout"; }

private:
    LogOnce degenerate_;
};

}  // namespace VornUtils
