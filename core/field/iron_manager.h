// Spawns iron filings on a grid in a frame around SpawnPoint: the outer box
// Size minus the inner box MinSize, both centred on the point, in its plane.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"

class IronManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> SpawnPoint;
    eng::Vec3 MinSize{};  // inner box, left empty
    eng::Vec3 Size{};     // outer box
    int TargetCount = 0;
    // A trigger: set it to spawn once (when a spawn point is set); it clears itself.
    bool SpawnFilings = false;
    std::shared_ptr<eng::Template> IronFiling;
    eng::Color SizeColor{0.0f, 0.0f, 1.0f, 0.15f};     // drawing aids
    eng::Color MinSizeColor{0.0f, 0.0f, 1.0f, 0.25f};

    std::string typeName() const override { return "IronManager"; }
    void onUpdate() override;

    // Sets the trigger and acts on it at once.
    void SetSpawnFilings(bool on);
    // A new "Iron Filings" object under the manager with a filing at each grid point.
    eng::GameObject* Spawn();
    // A random point of the frame: each coordinate between MinSize / 2 and Size / 2, either sign.
    eng::Vec3 GetTargetPoint() const;
    // The grid points of the frame for about `count` filings (√count per side), in world space.
    std::vector<eng::Vec3> GetTargetPoints(int count) const;

private:
    void CheckTrigger();
};
