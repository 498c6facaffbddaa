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
    // The box of a toy launched now, dropped from it at once; the toy goes.
    static AwardBox* droppedBox() {
        PropManager::Instance->CreatFlyToy();
        eng::GameObject* toy = nullptr;
        for (eng::Transform* t : PropManager::Instance->transform()->children())
            if (t->gameObject()->name().starts_with("AirPlane")) toy = t->gameObject();
        if (!toy) return nullptr;
        AwardBox* box = toy->getComponentsInChildren<AwardBox>().front();
        PropManager::Instance->putAwarBox(toy);
        eng::destroy(toy);
        return box;
    }
    // A cube fresh from the launcher touching the box.
    static void hitByFreshCube(AwardBox* box) {
        BlockCtrl* flying = place(1, box->transform()->position());
        eng::Collision hit;
        hit.gameObject = flying->gameObject();
        box->onContactBegin(hit);
    }
    static UIGameWnd* hud() { return eng::findObjectOfType<UIGameWnd>(true); }
    static eng::GameObject* hudButton(const char* name) { return findBelow(hud()->transform(), name); }
};

}  // namespace propstest
