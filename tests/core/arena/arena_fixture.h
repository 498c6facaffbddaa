// The arena as the game scene builds it, without the level flow: floor, tables,
// the arena manager with its cube parent, launcher, aim line and warning, the
// currency bar under a window manager, the magnet field of arena.json and the
// real cube templates and pools. Cubes are placed or launched through the
// arena's own calls; events and sounds are recorded as the frames run.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/block_config.h"
#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/core_fixture.h"
#include "core/level/creation_order.h"
#include "core/tables/csv_manager.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/field/magnet.h"
#include "core/field/magnet_world.h"
#include "core/arena/put_block.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "framework/csv/csv_helper.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/pools/multi_object_pool.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/cube_template.h"
#include "ui/rewards/ui_money_wnd.h"

namespace arenatest {

using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;

// What the bus carried, with the game time of each.
struct EventLog {
    struct Video {
        double time;
        eng::Vec3 position;
    };
    struct Show {
        double time;
        PoolType tier;
    };
    struct Combo {
        double time;
        int combo;
    };
    std::vector<Video> videos;
    std::vector<Show> shows;
    std::vector<Combo> combos;
    std::vector<eng::Vec3> booms;

    // Each handler copies what it needs and, but for booms, stamps it with eng::Time::time(), so a
    // test can compare when two events came. The handlers hold this, so the log must stay where it
    // is while they are registered. build() calls it last, which leaves anything dispatched during
    // set-up out of the lists.
    void listen() {
        GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, this, "log",
                                            [this](const eng::Vec3& p) { videos.push_back({eng::Time::time(), p}); });
        GlobalEvent::Addlistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, "log",
                                           [this](const PoolType& t) { shows.push_back({eng::Time::time(), t}); });
        GlobalEvent::Addlistener<eng::Vec3, int>(
            GlobalEvents::BLOCKCOMBO, this, "log",
            [this](const eng::Vec3&, const int& n) { combos.push_back({eng::Time::time(), n}); });
        GlobalEvent::Addlistener<eng::Vec3, bool>(GlobalEvents::BLACKBOOMTOUCH, this, "log",
                                                  [this](const eng::Vec3& p, const bool&) { booms.push_back(p); });
    }
};

// Tests call build() for the level they need, then place() or launch() cubes and step frames.
// SetUp makes no arena, so the pointers below are null until the first build() fills them. SetUp
// does not empty events either: a test that tears down and builds again still has the first run's
// entries in the lists.
class ArenaTest : public coretest::CoreTest {
protected:
    BlockManager* arena = nullptr;
    PutBlock* launcher = nullptr;
    eng::GameObject* content = nullptr;
    eng::GameObject* target = nullptr;
    eng::GameObject* warning = nullptr;
    eng::LineRenderer* line = nullptr;
    MagnetWorld* field = nullptr;
    UIMoneyWnd* bar = nullptr;
    EventLog events;

    void SetUp() override {
        CoreTest::SetUp();
        VornUtils::EasyCSV::CsvHelper::Clear();
        // Number pictures are not looked at here: a blank one per label is enough.
        BlockPngConfig::SetPictureMaker(
            [](std::string_view, int, eng::Color) { return std::make_shared<eng::Texture2D>(2, 2); });
        eng::audio::clearRecording();
    }
    void TearDown() override {
        // Takes out the blank maker set in SetUp, so it lasts no longer than the test.
        BlockPngConfig::SetPictureMaker(nullptr);
        VornUtils::EasyCSV::CsvHelper::Clear();
        CoreTest::TearDown();
    }

    // The arena at `level`, pools made and the level's tier looks set.
    void build(int level) {
        GameSave::Data().Level = level;
        RegisterCoreCreationOrder();
        const cubemerge::ArenaTuning tuning = cubemerge::ArenaTuning::Load();
        cubemerge::ApplyArenaPhysics(tuning);
        cubemerge::RegisterCubeTemplates(tuning);

        // Every object and reference is put together between beginBuild and endBuild; the calls
        // that make cubes and set looks come after, when the arena, its launcher and BlockContent
        // are joined up.
        eng::runtime().beginBuild();
        eng::GameObject* floor = eng::GameObject::create("Floor");
        // With height 1 and its centre at -0.5 the floor's top lies at y = 0, the height at which
        // tests put resting cubes.
        floor->addComponent<eng::BoxCollider>(eng::Vec3{26.0f, 1.0f, 26.0f}, eng::Vec3{0.0f, -0.5f, 0.0f});
        eng::GameObject::create("CsvManager")->addComponent<CsvManager>();
        eng::GameObject::create("GameManager")->addComponent<GameManager>();

        // The launcher's pivot is the arena manager's object, aiming at the centre.
        eng::GameObject* pivot = eng::GameObject::create("BlockManager");
        // The points below are children of this pivot, so their positions add to it:
        // BlockCreatPoint at (2.2, 2.4, -1.8) lies at (2.2, 2.4, -9.4) in the world. BlockSetPoint
        // has no offset, so a held cube's spot is the pivot itself, which is why the aim line
        // tests look for z = -7.6.
        pivot->transform()->setPosition({0.0f, 0.0f, -7.6f});
        arena = pivot->addComponent<BlockManager>();
        eng::GameObject* station = child(pivot, "BlockTransferStation", {});
        launcher = pivot->addComponent<PutBlock>();
        launcher->BlockCreatPoint = child(pivot, "BlockCreatPoint", {2.2f, 2.4f, -1.8f});
        launcher->centerPoint = child(pivot, "centerPoint", {0.9f, 1.6f, -0.9f});
        launcher->BlockSetPoint = child(pivot, "BlockSetPoint", {0.0f, 0.0f, 0.0f});
        launcher->BlockTransferStation = station;
        target = eng::GameObject::create("BlockTarget");
        target->transform()->setPosition({0.0f, 0.5f, 0.0f});
        launcher->BlockTarget = target;
        arena->_publock = launcher;

        content = eng::GameObject::create("BlockContent");
        arena->BlockContent = content;
        arena->popContent = eng::GameObject::create("PopContent");
        warning = eng::GameObject::create("WaringZoo");
        warning->setActive(false);
        arena->WaringZoo = warning;
        line = eng::GameObject::create("AimLine")->addComponent<eng::LineRenderer>();
        line->setSharedMaterial(std::make_shared<eng::Material>(eng::ShaderKind::Line, "AimLine"));
        arena->Line = line;
        arena->blackMaterial = std::make_shared<eng::Material>(eng::ShaderKind::Lit, "Black");
        arena->blackMaterial->setColor(eng::Color::black());

        eng::GameObject* ui = eng::GameObject::create("UIRoot");
        ui->addComponent<VornUtils::UIManager>();
        eng::GameObject* barGo = child(ui, "UIMoneyWnd", {});
        bar = barGo->addComponent<UIMoneyWnd>();

        field = cubemerge::BuildArenaMagnets(tuning);
        eng::runtime().endBuild();

        // Pools first, then the three look tables, all for the same level as the saved one, so
        // that cubes taken by place() and launch() find their tier's material, picture and label.
        arena->CreateBlock();
        arena->SetTxt2dList(level);
        arena->SetMatList(level);
        arena->SetLevelStrList(level);
        events.listen();
    }

    // local is an offset from the parent: the object is attached without keeping its world
    // position and then placed in the parent's space.
    static eng::GameObject* child(eng::GameObject* parent, const char* name, eng::Vec3 local) {
        eng::GameObject* go = eng::GameObject::create(name);
        go->transform()->setParent(parent->transform(), false);
        go->transform()->setLocalPosition(local);
        return go;
    }

    // A cube resting in the field, as the opening layout places it.
    BlockCtrl* place(int tier, eng::Vec3 at, bool black = false) {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(tier));
        EXPECT_NE(go, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the failed check is
        // recorded above and the caller gets null.
        if (!go) return nullptr;
        go->transform()->setParent(content->transform(), true);
        go->transform()->setPosition(at);
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        // The mark comes before ToyChange, which picks the look from it, and both come before the
        // cube is let go into the field.
        if (black) {
            c->isBlack = true;
            c->ToyChange();
        }
        c->ResetData();
        c->FreeMagent();
        return c;
    }

    // A cube launched from `from` toward the launcher's target.
    BlockCtrl* launch(int tier, eng::Vec3 from) {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(tier));
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        go->transform()->setParent(content->transform(), true);
        go->transform()->setPosition(from);
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        // The target is set before Activation starts the flight. It may be changed afterwards, as
        // the held cube tests do to send a cube at the launcher.
        c->target = target;
        c->ResetData();
        c->Activation();
        return c;
    }

    // Looks at the direct children of BlockContent in their order there. The cube in the launcher
    // is not among them until PutFiller moves it over, so it is not counted.
    std::vector<BlockCtrl*> inPlay() const {
        std::vector<BlockCtrl*> out;
        for (eng::Transform* t : content->transform()->children())
            if (BlockCtrl* c = t->gameObject()->getComponent<BlockCtrl>()) out.push_back(c);
        return out;
    }
    int countInPlay(int tier) const {
        int n = 0;
        for (BlockCtrl* c : inPlay()) n += static_cast<int>(c->Tier()) == tier;
        return n;
    }
    static int pooled(int tier) { return VornUtils::MultiObjectPool::Instance().Count(static_cast<PoolType>(tier)); }
    // How often `go` waits in its tier's queue.
    static int timesQueued(eng::GameObject* go, int tier) {
        const auto& queue = VornUtils::MultiObjectPool::Instance()._poolDic[static_cast<PoolType>(tier)];
        // Compares object addresses. A cube returned once gives 1; 2 would mean it was put back
        // twice and could be dealt to two owners.
        return static_cast<int>(std::count_if(queue.begin(), queue.end(), [go](const auto& r) { return r.get() == go; }));
    }

    // One-shot plays of clip on the effect channels, in order, with their pitch.
    static std::vector<std::pair<std::string, float>> plays(std::string_view prefix) {
        std::vector<std::pair<std::string, float>> out;
        // Keeps one-shot events whose clip name starts with prefix: "combo" gathers combo00 to
        // combo04, while "combo00" gathers only that clip.
        for (const eng::audio::Event& e : eng::audio::recording())
            if (e.kind == eng::audio::EventKind::OneShot && std::string_view(e.clipName).starts_with(prefix))
                out.emplace_back(e.clipName, e.pitch);
        return out;
    }
};

}  // namespace arenatest
