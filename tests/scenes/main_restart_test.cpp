// "Main" started a second time in one process, as a return from another scene
// does: the second start must find the cube pools, the tables and the bus as
// the first start left them after its own set-up, and present a cube.
#include <map>
#include <string>

#include "core/arena/block_manager.h"
#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/physics_picking.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "framework/events/global_event.h"
#include "framework/pools/multi_object_pool.h"
#include "scenes/main_scene.h"

namespace {

struct StartState {
    bool presented = false;
    std::map<std::string, size_t> listeners;  // event name -> listeners
    std::map<int, int> pooled;                // tier -> cubes waiting
    size_t ladderRows = 0;
    int poolRoots = 0;                        // objects named "MgrPool"
};

class MainRestart : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::render::installPhysicsPicking();
        eng::input::install();
        cubemerge::RegisterMainScene();
        GameSave::Data().Level = 4;
        GameSave::Data().completTutorial = true;
    }

    // Loads "Main" and runs until its first cube has arrived in the launcher.
    StartState start() {
        StartState s;
        EXPECT_TRUE(eng::scenes::load(cubemerge::kMainSceneName));
        stepSeconds(0.75);
        BlockManager* arena = BlockManager::Instance;
        if (!arena) return s;
        eng::GameObject* held = arena->bandBlock.get();
        s.presented = arena->haveBlockInHolder && held && held->activeInHierarchy();
        for (const auto& [name, set] : VornEvents::GlobalEvent::Target().ListenerDictionary())
            s.listeners[name] = set ? set->size() : 0;
        auto& pool = VornUtils::MultiObjectPool::Instance();
        for (int t = 0; t <= 10; ++t) s.pooled[t] = pool.Count(static_cast<PoolType>(t));
        s.ladderRows = CsvManager::Instance ? CsvManager::Instance->csvLevelDataList.size() : 0;
        for (const auto& go : eng::runtime().objects()) s.poolRoots += !go->isDestroying() && go->name() == "MgrPool";
        return s;
    }
};

TEST_F(MainRestart, TheSecondStartPresentsACubeWithPoolsTablesAndListenersAsTheFirst) {
    const StartState first = start();
    ASSERT_TRUE(first.presented);
    eng::log::clearCaptured();

    const StartState second = start();
    EXPECT_TRUE(second.presented) << "no cube arrived in the launcher after the second start";
    EXPECT_EQ(second.pooled, first.pooled);
    EXPECT_EQ(second.listeners, first.listeners);
    EXPECT_EQ(second.ladderRows, first.ladderRows);
    EXPECT_EQ(second.poolRoots, 1);
    EXPECT_FALSE(eng::log::contains("已存在", eng::log::Level::Warning)) << "a pool was made twice";
    EXPECT_EQ(eng::log::errorCount(), 0);
    for (const eng::log::Entry& e : eng::log::captured())
        EXPECT_EQ(static_cast<int>(e.level), static_cast<int>(eng::log::Level::Info)) << e.context << ": " << e.message;
}

}  // namespace
