// The launch surface: horizontal drags on it turn the launcher (obj) about the
// world vertical, and lifting the finger off it raises "PLAYER_TOUCHUP", the
// launch request. Both stop while the game is paused. The turn is smoothed:
// each frame `angle` moves toward the drag value by frame time × 5, and obj
// turns by 0.8 × angle about the vertical through its position, then by angle
// about its own up axis.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"

class UIModelRotate : public eng::Component {
public:
    // Horizontal axis magnitudes (pointer pixels × 0.1 per frame).
    static constexpr float kMaxAxisStep = 7.0f;     // larger jumps leave the drag speed as it was
    static constexpr float kMaxFirstStep = 2.0f;    // larger first moves after standing still are ignored
    static constexpr float kSmoothingRate = 5.0f;   // angle follows the drag by frame time × this
    static constexpr float kAroundShare = 0.8f;     // share of the turn made about the vertical through obj

    eng::Ref<eng::GameObject> obj;  // the launcher pivot that is turned
    float m_fDeltaX = 0;            // current drag speed
    float m_fDeltaY = 0;
    eng::Vec3 lastpos;              // pointer position of the previous frame
    float m_fSpeed = 3.5f;          // degrees per unit of horizontal pointer movement
    bool isClick = false;           // the pointer is on the surface
    bool AudioRotate = false;       // turn obj by itself while not touched
    float angle = 0;                // smoothed turn per frame, degrees
    float _Angle = 0;               // kAroundShare × angle
    float mousevalue = 0;           // previous frame's absolute horizontal movement

    std::string typeName() const override { return "UIModelRotate"; }
    void onStart() override;
    void onUpdate() override;

    void OnMouseDown();
    void OnMouseUp();
    void DragObj();
};
