// Delivery of pointer events to the 3D object under a pointer. A picker finds
// that object (the platform sets one that casts a physics ray from the main
// camera); a blocker lets an interface layer claim points it covers first.
//
// Per pointer: down → enter + down on the object under it; moves past the drag
// threshold → begin-drag, then drag, on the pressed object; up → up on it, click
// if released over it, drop on the object under the release and end-drag if
// dragging, then exit on the object entered at the press.
#pragma once

#include <functional>

#include "engine/base/math.h"

namespace eng {
class GameObject;
}

namespace eng::input {

using Picker = std::function<GameObject*(Vec2 screenPos)>;
using Blocker = std::function<bool(Vec2 screenPos, int pointerId)>;

void setPicker(Picker picker);
void setBlocker(Blocker blocker);
bool hasPicker();
// Pixels a press must move before it counts as a drag (default 10).
void setDragThreshold(float pixels);
// The object the pointer pressed and has not released, or null.
GameObject* pressedObject(int pointerId);

}  // namespace eng::input
