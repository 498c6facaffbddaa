// Scene-wide hook for drag ray hits; the game hangs nothing on it yet.
#pragma once

#include "engine/physics/queries.h"
#include "engine/scene/component.h"

namespace Vorn::DragRaycast {

class DragRaycastManager : public eng::Component {
public:
    // Reads as none once the manager is destroyed.
    static inline eng::Ref<DragRaycastManager> Instance;

    std::string typeName() const override { return "DragRaycastManager"; }
    void onCreate() override { Instance = this; }
    void OnRaycastHit(const eng::physics::RaycastHit&) {}
};

}  // namespace Vorn::DragRaycast
