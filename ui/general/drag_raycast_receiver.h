// A scene object that hears an interface icon dragged over it: the dragger's
// ray hits the object's collider every frame the icon hovers, and the hit
// counts for hitKeepDuration after the last ray, so a hover without gaps reads
// as one enter and one exit.
#pragma once

#include <functional>
#include <string>

#include "engine/physics/queries.h"
#include "engine/scene/component.h"

namespace Vorn::DragRaycast {

class IDragRaycastReceiver {
public:
    virtual ~IDragRaycastReceiver() = default;
    // Empty: any dragger may notify this receiver.
    virtual std::string GetReceiveTag() = 0;
    virtual void OnHitRayCast(const eng::physics::RaycastHit& hit) = 0;
};

class DragRaycastReceiver : public eng::Component, public IDragRaycastReceiver {
public:
    std::string receiveTag;
    std::function<void()> onRaycastHit;   // every frame a ray hits
    std::function<void()> onRaycastExit;  // once the hits have stopped for hitKeepDuration
    bool isRaycastHit = false;
    float hitKeepDuration = 0.1f;
    float _hitKeepDuration = 0;

    std::string typeName() const override { return "DragRaycastReceiver"; }
    std::string GetReceiveTag() override { return receiveTag; }
    void OnHitRayCast(const eng::physics::RaycastHit& hit) override;
    void onUpdate() override;
};

}  // namespace Vorn::DragRaycast
