// One point of a ticket's coverage grid: where it lies (paint-layer units)
// and whether the cover under it has been scratched away.
#pragma once

#include "engine/base/math.h"

struct Point {
    eng::Vec2 Position;
    bool isPaint = false;
};
