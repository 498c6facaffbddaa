// The real game scene "Main", built headless on a fresh data directory with the
// tutorial already done, and helpers to tap the launch surface like a player.
#pragma once

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "core/arena/put_block.h"
#include "core/launcher/ui_model_rotate.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "scenes/main_scene.h"

namespace launchertest {

class MainSceneTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::render::installPhysicsPicking();
        eng::input::install();
        VornEvents::GlobalEvent::Addlistener<>(VornEvents::GlobalEvents::OnFireAnyBlock, this, "launch",
                                               [this] { ++launches; });
    }

    // Builds "Main" with the record at `level` and runs its first frame, in which
    // the level begins and the first cube starts its presentation.
    void build(int level = 4) {
        GameSave::Data().Level = level;
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        step();
        presentedAt = eng::Time::time();
    }

    static BlockManager* arena() { return BlockManager::Instance; }
    static PutBlock* launcher() { return arena()->_publock.get(); }
    static UIModelRotate* surface() { return eng::findObjectOfType<UIModelRotate>(); }

    eng::Vec2 surfacePoint() const {
        const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(surface()->transform()->position());
        return {s.x, s.y};
    }
    // A press on the launch surface, then the lift one frame later.
    void tap() {
        const eng::Vec2 p = surfacePoint();
        eng::input::injectPointerDown(p);
        step();
        eng::input::injectPointerUp(p);
        step();
    }
    // Steps until `seconds` after the first cube's presentation began.
    void stepUntil(double seconds) {
        while (eng::Time::time() + 1e-9 < presentedAt + seconds) step();
    }

    int launches = 0;
    double presentedAt = 0;
};

}  // namespace launchertest
