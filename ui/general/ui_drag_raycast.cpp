/*
 * Pointer events move the icon and set the dragging flag, while the per-frame update casts from
 * wherever the icon is, so a finger held still keeps notifying the receiver. A hit goes to the
 * first receiver component on the struck object, if its tag allows. The drop places the icon,
 * casts once more and then returns the icon to local zero.
 */
#include "ui/general/ui_drag_raycast.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "ui/general/drag_raycast_receiver.h"

namespace Vorn::DragRaycast {

// The icon lives on a screen-space surface, where world x and y are screen pixels.

void UIDragRaycast::onCreate() {
    if (mIcon) return;
    eng::GameObject* icon = eng::GameObject::create("Icon");
    icon->transform()->setParent(transform(), false);
    mIcon = icon;
}

void UIDragRaycast::onUpdate() {
    if (!isDragging) return;
    eng::physics::RaycastHit hit;
    if (CastFromIcon(hit)) OnRaycastHit(hit);
}

void UIDragRaycast::onBeginDrag(eng::PointerEvent&) { isDragging = true; }

void UIDragRaycast::onDrag(eng::PointerEvent& e) {
    isDragging = true;
    PlaceIcon(e.position);
}

void UIDragRaycast::onEndDrag(eng::PointerEvent& e) {
    isDragging = false;
    PlaceIcon(e.position);
    eng::physics::RaycastHit hit;
    // This cast must come before the icon returns, or the ray would pass through its rest position
    // instead of the drop point.
    if (CastFromIcon(hit)) OnRaycastHit(hit);
    if (eng::GameObject* icon = mIcon.get()) icon->transform()->setLocalPosition(eng::Vec3::zero());
}

void UIDragRaycast::OnRaycastHit(const eng::physics::RaycastHit& hit) {
    if (!hit.gameObject) return;
    IDragRaycastReceiver* receiver = nullptr;
    for (const auto& c : hit.gameObject->components())
        if (!c->isDestroying())
            if ((receiver = dynamic_cast<IDragRaycastReceiver*>(c.get()))) break;
    if (!receiver) return;
    const std::string tag = receiver->GetReceiveTag();
    // With the receiver's tag "a", emitTags {"b"} stops here and {"a", "b"} goes on; an empty tag
    // skips the search.
    if (!tag.empty() && std::find(emitTags.begin(), emitTags.end(), tag) == emitTags.end()) return;
    receiver->OnHitRayCast(hit);
}

eng::Vec2 UIDragRaycast::IconScreenPoint() const {
    const eng::GameObject* icon = mIcon.get();
    const eng::Vec3 p = icon ? icon->transform()->position() : transform()->position();
    return {p.x, p.y};
}

void UIDragRaycast::PlaceIcon(eng::Vec2 pointer) {
    eng::GameObject* icon = mIcon.get();
    if (!icon) return;
    const eng::Vec2 p = pointer + offset;
    icon->transform()->setPosition({p.x, p.y, 0.0f});
}

bool UIDragRaycast::CastFromIcon(eng::physics::RaycastHit& hit) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Ray ray = cam->screenPointToRay(IconScreenPoint());
    // A miss returns before _lastRaycastHit is written, so that field keeps the latest successful
    // hit.
    hit = _lastRaycastHit;
    // The far clip plane limits the ray's length, and trigger colliders count as hits.
    if (!eng::physics::raycast(ray.origin, ray.direction, cam->farClipPlane, eng::physics::kAllLayers, hit,
                               eng::physics::QueryTriggers::Collide))
        return false;
    _lastRaycastHit = hit;
    return true;
}

}  // namespace Vorn::DragRaycast
