// Drives one property of its node with a SineBase wave: a local position or
// rotation axis, the local scale (all axes or one), or nothing (`value`, for
// code that reads GetValue()). Positions and angles follow outside moves: when
// other code moved the property since the last frame, the wave's centre moves
// by the same amount, so the node keeps oscillating around where it was put.
// Scales do not track. eulerX is kept within -90 ... 90 so its reading back
// from the rotation stays the value that was written.
#pragma once

#include "framework/behaviours/sine_base.h"

namespace VornUtils {

enum class Movement {
    horizontal = 0,  // local x
    vertical = 1,    // local y
    depth = 2,       // local z
    scale = 3,       // all three local scale axes
    scaleX = 4,
    scaleY = 5,
    scaleZ = 6,
    eulerX = 7,  // local rotation angles, degrees
    eulerY = 8,
    eulerZ = 9,
    value = 10,  // nothing applied
};

class BhvSine : public SineBase {
public:
    Movement movement = Movement::horizontal;

    // Changes what is driven and takes its current value as the new centre.
    void SetMovement(Movement m);

    std::string typeName() const override { return "BhvSine"; }

protected:
    void AfterInit() override;
    void UpdateFromPhase(float v) override;

private:
    float read() const;
    void write(float v);
};

}  // namespace VornUtils
