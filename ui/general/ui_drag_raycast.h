// Drags an interface icon over the 3D scene: while the icon is dragged, a ray
// from the main camera through the icon's screen point looks for a receiver
// (DragRaycastReceiver) under it, every frame and once more at the drop.
// Receivers with a tag hear only draggers that list the tag in emitTags.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/queries.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"

namespace Vorn::DragRaycast {

class UIDragRaycast : public eng::Component {
public:
    // Follows the finger; an empty child is made when the template gives none.
    eng::Ref<eng::GameObject> mIcon;
    eng::Vec2 offset;  // added to the pointer's screen point
    bool isDragging = false;
    std::vector<std::string> emitTags;
    eng::physics::RaycastHit _lastRaycastHit;

    std::string typeName() const override { return "UIDragRaycast"; }
    unsigned pointerMask() const override {
        return eng::PointerMask::BeginDrag | eng::PointerMask::Drag | eng::PointerMask::EndDrag;
    }
    void onCreate() override;
    void onUpdate() override;
    void onBeginDrag(eng::PointerEvent& e) override;
    void onDrag(eng::PointerEvent& e) override;
    void onEndDrag(eng::PointerEvent& e) override;

    // Notifies the receiver on the hit object when the tags allow it.
    void OnRaycastHit(const eng::physics::RaycastHit& hit);
    void OnRaycastHitCancel() {}

    // The icon's screen point (pixels, origin bottom-left).
    eng::Vec2 IconScreenPoint() const;

private:
    void PlaceIcon(eng::Vec2 pointer);
    // One ray from the main camera through the icon; true on a hit.
    bool CastFromIcon(eng::physics::RaycastHit& hit);
};

}  // namespace Vorn::DragRaycast
