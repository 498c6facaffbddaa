// The prize wheel's template "ui/UIPrize" and where its parts stand.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"

namespace cubemerge {

inline constexpr const char* kPrizeWheelPath = "ui/UIPrize";

// Places in the panel, in reference pixels: the panel's size, the wheel's
// centre from the panel's centre, the disc's and the segments' radii.
struct PrizeWheelLayout {
    static constexpr eng::Vec2 kPanel{980, 1500};
    static constexpr eng::Vec2 kWheelCentre{0, 110};
    static constexpr float kDiscSize = 720;
    static constexpr float kRimSize = 840;
    static constexpr float kLampRadius = 392;
    static constexpr float kSegmentRadius = 240;
    static constexpr eng::Vec2 kPointer{0, 395};  // from the wheel's centre
    static constexpr eng::Vec2 kPointerSize{110, 146};
    static constexpr eng::Vec2 kStartBtn{0, 170};  // from the panel's bottom
    static constexpr eng::Vec2 kStartBtnSize{520, 150};
    static constexpr eng::Vec2 kCloseBtn{-80, -80};  // from the panel's top-right corner
    static constexpr eng::Vec2 kCloseBtnSize{110, 110};
};

eng::GameObject* buildPrizeWheel();
// Registers "ui/UIPrize".
void RegisterPrizeWheel();

}  // namespace cubemerge
