// The colour cycle of the top cubes and the small scene behaviours of the magnet family.
#include <cmath>

#include "core/field/iron_manager.h"
#include "core/field/lock_rotation.h"
#include "core/field/mag_lev.h"
#include "core/field/magnet.h"
#include "core/field/magnet_force_setter.h"
#include "core/field/my_follow.h"
#include "core/arena/rotate_color_palette.h"
#include "core/arena/set_scale.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "support/runtime_fixture.h"

namespace {

class Behaviours : public cmtest::RuntimeTest {};

// Each renderer gets a material of its own, so a colour read back from one object cannot have come
// from painting another.
eng::MeshRenderer* paintable(const char* name, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::create(name);
    if (parent) go->transform()->setParent(parent->transform(), false);
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->setSharedMaterial(std::make_shared<eng::Material>());
    return r;
}

TEST_F(Behaviours, ThePaletteWalksRoundTheHueWheel) {
    eng::MeshRenderer* body = paintable("Body");
    auto* p = eng::GameObject::create("Palette")->addComponent<RotateColorPalette>();
    p->TargetObjList = {body->gameObject()};
    // Each phase moves one channel across the full range at 0.85 per second.
    struct Phase {
        // The index the palette moves on to when the sweep is done; the loop below waits for that
        // change, not for a colour.
        int index;
        eng::Color end;
    };
    // The walk starts at yellow (1, 1, 0) with index 0. Red falls to give (0, 1, 0), blue rises to
    // give (0, 1, 1), and so on; the sixth sweep raises green and is back at yellow and index 0.
    const Phase phases[] = {{1, {0, 1, 0}}, {2, {0, 1, 1}}, {3, {0, 0, 1}}, {4, {1, 0, 1}}, {5, {1, 0, 0}}, {0, {1, 1, 0}}};
    int steps = 0;
    for (const Phase& ph : phases) {
        int inPhase = 0;
        // The cap of 1000 ends the loop if the index never changes; the step count below then
        // fails instead of the test hanging.
        while (p->index != ph.index && inPhase < 1000) {
            p->Tick(0.02f);
            ++inPhase;
        }
        // 1 / (0.85 × 0.02) ≈ 58.8 steps per channel sweep.
        EXPECT_EQ(inPhase, 59) << "phase ending in " << ph.index;
        // 58 steps cover 0.986 of the range and 59 cover 1.003, so the last step overshoots. The
        // channel has to stop at exactly 0 or 1, without carrying the extra 0.003 into the next
        // phase.
        EXPECT_EQ(p->CurrentColor(), ph.end) << "phase ending in " << ph.index;
        EXPECT_EQ(body->sharedMaterial(0)->color(), ph.end);
        steps += inPhase;
    }
    EXPECT_EQ(steps, 6 * 59);
}

TEST_F(Behaviours, ThePalettePaintsTheFirstRendererAmongChildren) {
    eng::GameObject* holder = eng::GameObject::create("Holder");
    eng::MeshRenderer* own = paintable("Own");
    own->transform()->setParent(holder->transform(), false);
    // The holder has a renderer too, which must be passed over: the child is painted, while the
    // holder's material keeps the white it started with.
    holder->addComponent<eng::MeshRenderer>()->setSharedMaterial(std::make_shared<eng::Material>());
    auto* p = eng::GameObject::create("Palette")->addComponent<RotateColorPalette>();
    p->TargetObjList = {holder};
    p->Tick(0.5f);
    EXPECT_EQ(own->sharedMaterial(0)->color(), p->CurrentColor());
    EXPECT_EQ(holder->getComponent<eng::MeshRenderer>()->sharedMaterial(0)->color(), eng::Color::white());
}

TEST_F(Behaviours, AnEmptyPaletteDoesNothingAndAudioRotateTicksEveryFrame) {
    auto* p = eng::GameObject::create("Palette")->addComponent<RotateColorPalette>();
    // With no targets even a full second must not advance the cycle, so the colour is still the
    // starting yellow.
    p->Tick(1.0f);
    EXPECT_EQ(p->CurrentColor(), eng::Color(1, 1, 0));
    eng::MeshRenderer* body = paintable("Body");
    // A target is set before stepping, so an empty list cannot be the reason why red stays at 1
    // while AudioRotate is still off.
    p->TargetObjList = {body->gameObject()};
    step(10);
    EXPECT_EQ(p->R, 1.0f);
    p->AudioRotate = true;
    step(10);
    // The first phase lowers red, so a value below 1 shows that frames now advance the cycle
    // without a call to Tick.
    EXPECT_LT(p->R, 1.0f);
}

TEST_F(Behaviours, TheForceSetterDrivesEveryMagnetUnderIt) {
    eng::GameObject* group = eng::GameObject::create("Group");
    // The group stays inactive until its magnets are in place and the force is set, so nothing
    // that runs on activation meets a half-built group.
    group->setActive(false);
    Magnet* magnets[3];
    for (Magnet*& m : magnets) {
        eng::GameObject* go = eng::GameObject::create("M");
        go->transform()->setParent(group->transform(), false);
        m = go->addComponent<Magnet>();
    }
    auto* setter = group->addComponent<MagnetForceSetter>();
    setter->MagnetForce = 12.0f;
    group->setActive(true);
    step();
    for (Magnet* m : magnets) EXPECT_FLOAT_EQ(m->MagnetForce, 12.0f);
    // A second value shows that the setter keeps passing its force on, and does not do so just
    // once at the start.
    setter->MagnetForce = 3.0f;
    step();
    for (Magnet* m : magnets) EXPECT_FLOAT_EQ(m->MagnetForce, 3.0f);
}

TEST_F(Behaviours, MagLevDrivesTheWheelsOfTheHeldArrow) {
    eng::input::install();
    eng::GameObject* car = eng::GameObject::create("MagLev");
    car->setActive(false);
    auto* lev = car->addComponent<MagLev>();
    // This order fixes how the power lists below are read: index 0 is FL, 4 is MM and 8 is BR.
    eng::Ref<Magnet>* slots[] = {&lev->FL, &lev->FM, &lev->FR, &lev->ML, &lev->MM,
                                 &lev->MR, &lev->BL, &lev->BM, &lev->BR};
    Magnet* wheels[9];
    for (int i = 0; i < 9; ++i) {
        eng::GameObject* go = eng::GameObject::create("Wheel");
        go->transform()->setParent(car->transform(), false);
        wheels[i] = go->addComponent<Magnet>();
        *slots[i] = wheels[i];
    }
    lev->DefaultPower = 1;
    lev->BalancePower = 2;
    lev->DrivePower = 9;
    eng::GameObject* track = eng::GameObject::create("Track");
    lev->MagTrack = track;
    car->transform()->setPosition({3, 4, 5});
    car->setActive(true);
    const auto powers = [&] {
        std::vector<float> out;
        for (Magnet* m : wheels) out.push_back(m->MagnetForce);
        return out;
    };
    // Before any step, activation alone has given MM the BalancePower of 2 and the other eight the
    // DefaultPower of 1.
    EXPECT_EQ(powers(), (std::vector<float>{1, 1, 1, 1, 2, 1, 1, 1, 1}));

    struct Case {
        eng::input::Key key;
        std::vector<float> expected;
    };
    // An arrow raises one outer row or column of the 3 × 3 layout to the DrivePower of 9: Up takes
    // indices 0 to 2, Left takes 0, 3 and 6. Index 4 keeps its 2 in each case.
    const Case cases[] = {
        {eng::input::Key::Up, {9, 9, 9, 1, 2, 1, 1, 1, 1}},
        {eng::input::Key::Left, {9, 1, 1, 9, 2, 1, 9, 1, 1}},
        {eng::input::Key::Right, {1, 1, 9, 1, 2, 9, 1, 1, 9}},
        {eng::input::Key::Down, {1, 1, 1, 1, 2, 1, 9, 9, 9}},
    };
    for (const Case& k : cases) {
        eng::input::injectKey(k.key, true);
        step();
        EXPECT_EQ(powers(), k.expected) << static_cast<int>(k.key);
        // Releasing the key must bring the resting powers back within one step, which also keeps
        // the cases independent of each other.
        eng::input::injectKey(k.key, false);
        step();
        EXPECT_EQ(powers(), (std::vector<float>{1, 1, 1, 1, 2, 1, 1, 1, 1}));
    }
    // Wheels combine as bit flags, so one call reaches indices 0 and 8 and leaves index 1 at 1.
    // The powers are read before the next step.
    lev->SetPower(MagnetWheel::FL | MagnetWheel::BR, 7);
    EXPECT_FLOAT_EQ(wheels[0]->MagnetForce, 7);
    EXPECT_FLOAT_EQ(wheels[8]->MagnetForce, 7);
    EXPECT_FLOAT_EQ(wheels[1]->MagnetForce, 1);
    step(2);
    // The track takes x and z from the car at (3, 4, 5) but keeps its own height of 0.
    EXPECT_EQ(track->transform()->position(), (eng::Vec3{3, 0, 5}));
}

TEST_F(Behaviours, IronFilingsFillTheFrameButNotItsHole) {
    auto* iron = eng::GameObject::create("Iron")->addComponent<IronManager>();
    eng::GameObject* spawn = eng::GameObject::create("Spawn");
    spawn->transform()->setPosition({10, 0, 0});
    iron->SpawnPoint = spawn;
    // Both sizes are full widths centred on the spawn point: 4 reaches 2 to each side, and 2
    // leaves a hole reaching 1 to each side.
    iron->Size = {4, 4, 0};
    iron->MinSize = {2, 2, 0};
    // 16 → a 4 × 4 grid at -2, -1, 0, 1 per axis; only (0, 0) lies in the hole (|x|, |y| < 1).
    const std::vector<eng::Vec3> points = iron->GetTargetPoints(16);
    ASSERT_EQ(points.size(), 15u);
    for (const eng::Vec3& p : points) {
        const float x = p.x - 10, y = p.y;
        EXPECT_FALSE(std::fabs(x) < 1 && std::fabs(y) < 1) << x << "," << y;
        EXPECT_NEAR(x, std::round(x), 1e-5f);
        EXPECT_GE(x, -2.0f);
        // The grid starts on the lower edge and its spacing is 4 / 4 = 1, so the last point is at
        // 1, one spacing short of the upper edge at 2.
        EXPECT_LE(x, 1.0f);
    }
    // √15 → 3 per side at -2, -2/3, 2/3: the four inner points are in the hole.
    EXPECT_EQ(iron->GetTargetPoints(15).size(), 5u);
    EXPECT_TRUE(iron->GetTargetPoints(0).empty());

    // Random points obey a stricter rule than the grid: both coordinates must clear the hole. The
    // grid point (-2, 0) is allowed above but would fail here.
    for (int i = 0; i < 50; ++i) {
        const eng::Vec3 p = iron->GetTargetPoint() - eng::Vec3{10, 0, 0};
        EXPECT_GE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.x), 2.0f);
        EXPECT_GE(std::fabs(p.y), 1.0f);
        EXPECT_LE(std::fabs(p.y), 2.0f);
    }

    eng::templates::add("object/IronFiling", [] { return eng::GameObject::create("IronFiling"); });
    iron->IronFiling = eng::templates::get("object/IronFiling");
    iron->TargetCount = 16;
    // The call spawns at once, without a step, and clears its own flag. A count of 16 gives 15
    // filings, because the grid point in the hole is dropped.
    iron->SetSpawnFilings(true);
    EXPECT_FALSE(iron->SpawnFilings);
    eng::Transform* filings = iron->transform()->find("Iron Filings");
    ASSERT_NE(filings, nullptr);
    EXPECT_EQ(filings->childCount(), 15);

    iron->SpawnPoint = nullptr;
    // Setting the field directly is picked up by the next step. The flag must clear even when
    // nothing can be spawned, and the one child left is the "Iron Filings" holder from before.
    iron->SpawnFilings = true;
    step();
    EXPECT_FALSE(iron->SpawnFilings);
    EXPECT_EQ(iron->transform()->childCount(), 1);  // no spawn point: nothing new
}

TEST_F(Behaviours, LockRotationFollowAndScale) {
    eng::GameObject* parent = eng::GameObject::create("Parent");
    eng::GameObject* locked = eng::GameObject::create("Locked");
    locked->transform()->setParent(parent->transform(), false);
    // This world rotation is set before LockRotation is added and is the one to be held; turning
    // the parent would otherwise carry the child along with it.
    locked->transform()->setRotation(eng::Quat::euler(0, 30, 0));
    locked->addComponent<LockRotation>();
    parent->transform()->setRotation(eng::Quat::euler(0, 90, 45));
    step();
    // The result is compared as an angle with a small tolerance, since working back through the
    // parent's rotation leaves rounding errors.
    EXPECT_LT(eng::Quat::angle(locked->transform()->rotation(), eng::Quat::euler(0, 30, 0)), 0.01f);

    eng::GameObject* leader = eng::GameObject::create("Leader");
    auto* follow = eng::GameObject::create("Follower")->addComponent<MyFollow>();
    step();  // no target: stays
    EXPECT_EQ(follow->transform()->position(), eng::Vec3{});
    follow->Target = leader;
    leader->transform()->setPosition({1, 2, 3});
    step();
    EXPECT_EQ(follow->transform()->position(), (eng::Vec3{1, 2, 3}));

    auto* s = eng::GameObject::create("Scaled")->addComponent<SetScale>();
    s->Scale(2.5f);
    EXPECT_FLOAT_EQ(s->Scale(), 2.5f);
    EXPECT_EQ(s->transform()->localScale(), (eng::Vec3{2.5f, 2.5f, 2.5f}));
}

}  // namespace
