/*
 * Casts a physics ray from the main camera and gives the input layer a pointer to that function;
 * without a camera or a hit the answer is null.
 */
#include "engine/render/physics_picking.h"

#include "engine/input/pointer_events.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"

namespace eng::render {

GameObject* pickWithMainCamera(Vec2 screenPos) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Ray ray = cam->screenPointToRay(screenPos);
    physics::RaycastHit hit;
    // With planes at 0.5 and 100, hits beyond 99.5 along the ray are ignored.
    float reach = cam->farClipPlane - cam->nearClipPlane;
    if (!physics::raycast(ray.origin, ray.direction, reach, cam->cullingMask, hit, physics::QueryTriggers::Collide))
        return nullptr;
    return hit.gameObject;
}

void installPhysicsPicking() { input::setPicker(&pickWithMainCamera); }

}  // namespace eng::render
