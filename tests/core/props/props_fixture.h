// "Main" headless with its props, the cubes placed by hand, and a way to
// count the blasts the prop manager made.
#pragma once

#include <vector>

#include "core/props/award_box.h"
#include "core/props/boom.h"
#include "core/props/prop_block.h"
#include "core/props/prop_manager.h"
#include "ui/rewards/cycle_fixture.h"

namespace propstest {

class PropsTest : public cycletest::CycleTest {
protected:
    // "Main" at level, its opening cubes gone and the toy's timer stopped, so
    // each test lays out only what it needs.
    void buildEmpty(int level = 6) {
        build(level);
        for (BlockCtrl* c : cubesInPlay()) c->PutInPool();
        PropManager::Instance->StopFlyTimer();
        step();
    }
    // A settled cube of `tier` at a world point on the floor.
    static BlockCtrl* place(int tier, eng::Vec3 at) {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(tier));
        go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
        go->transform()->setPosition(at);
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        c->ResetData();
        c->FreeMagent();
        return c;
    }
    static std::vector<Boom*> blasts() { return eng::findObjectsOfType<Boom>(); }
    static GameSave::SaveData& record() { return GameSave::Data(); }
    // The record as stored, read back.
    static GameSave::SaveData stored() {
        GameSave::Save();
        eng::Prefs::shared().flush();
        GameSave::SaveData live = GameSave::Data();
        GameSave::Load();
        GameSave::SaveData read = GameSave::Data();
        GameSave::Data() = live;
        return read;
    }
    static UIGameWnd* hud() { return eng::findObjectOfType<UIGameWnd>(true); }
    static eng::GameObject* hudButton(const char* name) { return findBelow(hud()->transform(), name); }
};

}  // namespace propstest
