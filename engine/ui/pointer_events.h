// The interface's pointer events. Each frame, after input, the primary
// pointer is ray cast against every surface; the top-most hit decides:
//   enter/exit  to each object of the hit's ancestor chain as the chain
//               changes (a touch pointer exists only while it is down, so it
//               enters as it goes down and exits after it lifts);
//   down        to the nearest object, from the hit up, with a component that
//               handles it (Component::pointerMask); likewise click, drag, drop;
//   begin-drag  once the press has moved the drag threshold; a drag handled by
//               another object than the press cancels the press (up, no click);
//   up, click   on release, click only when released over the same handler;
//   drop        to the handler under the release, then end-drag.
// A ray cast hits visuals that are raycast targets, inside their clip, unless
// an opacity group above lets pointers through. While the pointer is over a
// hit, the 3D scene does not get it (see pointerOverUi and the input blocker).
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Visual;
class Surface;

struct RaycastHit {
    GameObject* object = nullptr;
    Visual* visual = nullptr;
    Surface* surface = nullptr;
    Vec2 screenPosition;
    Vec3 worldPosition;
    int depth = 0;  // drawing index; higher is on top
};

// Every element under the screen point, the top-most first.
std::vector<RaycastHit> raycastAll(Vec2 screenPos);
// The top-most element under the point, or null.
GameObject* raycastTop(Vec2 screenPos);
// Whether the point (default: the primary pointer) is over a raycast target
// or a claimed overlay; the 3D scene's pointer events skip such points.
bool pointerOverUi(Vec2 screenPos);
bool pointerOverUi();

// Pointer state of the interface (null when none).
GameObject* hoveredObject();
GameObject* pressedObject();
GameObject* draggedObject();
// The focused control (a text field takes keys while selected).
GameObject* selectedObject();
void setSelectedObject(GameObject* go);

// Pixels a press must move before it counts as a drag (default 10).
void setDragThreshold(float pixels);
float dragThreshold();

namespace detail {
// Runs once per frame from the interface's BeginFrame system.
void processPointer();
void resetPointerState();
}  // namespace detail

}  // namespace eng::ui
