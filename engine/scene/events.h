// Data handed to components by the physics and input layers.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace eng {

class GameObject;
class Component;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points from the other body toward this one
    float separation = 0;
};

// A contact between this body and another, as seen from this body.
struct Collision {
    Ref<GameObject> gameObject;  // the other body's object
    Component* collider = nullptr;   // the other collider component
    Component* rigidbody = nullptr;  // the other body component, if any
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;
    GameObject* other() const;  // defined in gameobject.h
};

enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since the last event
    Vec2 pressPosition;  // where the press began
    Ref<GameObject> pressed;  // object the press went down on
    Ref<GameObject> target;   // object receiving this event
    bool dragging = false;
    bool used = false;
};

}  // namespace eng
