/*
 * Each hit refills a countdown that the per-frame update drains; when it runs out, the hit flag
 * clears and the exit callback runs once.
 */
#include "ui/general/drag_raycast_receiver.h"

#include "engine/time/time.h"

namespace Vorn::DragRaycast {

void DragRaycastReceiver::OnHitRayCast(const eng::physics::RaycastHit&) {
    if (onRaycastHit) onRaycastHit();
    isRaycastHit = true;
    _hitKeepDuration = hitKeepDuration;
}

void DragRaycastReceiver::onUpdate() {
    if (!isRaycastHit) return;
    _hitKeepDuration -= eng::Time::deltaTime();
    if (_hitKeepDuration > 0) return;
    isRaycastHit = false;
    if (onRaycastExit) onRaycastExit();
}

}  // namespace Vorn::DragRaycast
