// The launch surface: horizontal drags on it turn the launcher (obj) about the
// vertical, and lifting the finger off it raises "PLAYER_TOUCHUP", the launch
// request. Both stop while the game is paused. The turn is smoothed: each frame
// `angle` moves toward the drag value by frame time × 5, and obj turns by
// 0.8 × angle about the vertical through its position, then by angle about its
// own vertical. Which way the vertical points (turnAxis) decides which way a
// drag turns obj on screen; the scene chooses it for its camera.
//
// The turn is bounded: obj never goes farther than maxTurn degrees either side
// of the direction it faced at the start (the turn stops there, coast and all).
// A turn made by someone else (the level's start facing it ahead again) ends
// the coast as well.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"

class UIModelRotate : public eng::Component {
public:
    // The horizontal axis counts the pointer's movement in fifteenths of the
    // window width, so the same share of the screen turns the same on any size
    // (on 540 pixels one unit is 36 pixels: a quick 60-pixel flick is 1.7 units).
    static constexpr float kAxisPerScreenWidth = 15.0f;
    // Horizontal axis magnitudes per frame.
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
    eng::Vec3 turnAxis = eng::Vec3::up();  // the vertical obj turns about, up or down
    float maxTurn = 180.0f;         // degrees either side of the starting direction

    // The horizontal axis this frame's pointer movement makes.
    static float AxisX();
    // Axis units per pixel of horizontal movement on the current window.
    static float AxisPerPixel();
    // obj's turn about the world up axis (clockwise seen from above) per degree of angle.
    float YawPerAngle() const;
    // How far obj is turned from its starting direction about the world up axis, degrees.
    float TurnFromRest() const;

    std::string typeName() const override { return "UIModelRotate"; }
    void onStart() override;
    void onUpdate() override;

    void OnMouseDown();
    void OnMouseUp();
    void DragObj();

private:
    void KeepRest();
    // This frame's turn about the world up axis, cut where it would pass maxTurn.
    float BoundedYaw(float yaw) const;

    bool hasRest_ = false;
    eng::Vec3 restForward_;  // obj's forward when the surface started
    float leftAt_ = 0;       // TurnFromRest() as this component last left obj
};
