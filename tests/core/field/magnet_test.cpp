// The magnet field: the force law, which magnets act on which, the cap, and
// what the field does to real bodies (one pulled body, and a whole pile).
#include <cmath>

#include "core/arena/arena_fixture.h"
#include "engine/base/random.h"
#include "support/runtime_fixture.h"

namespace arenatest {
namespace {

class MagnetField : public cmtest::RuntimeTest {
protected:
    MagnetWorld* world = nullptr;

    void SetUp() override {
        RuntimeTest::SetUp();
        world = eng::GameObject::create("MagnetWorld")->addComponent<MagnetWorld>();
    }

    // A magnet on its own root object; with a body it floats (no gravity).
    static Magnet* magnet(eng::Vec3 at, float strength, Magnet::Pole pole, bool body = false, bool absorbable = false,
                          eng::GameObject* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::create("Magnet");
        if (parent) go->transform()->setParent(parent->transform(), false);
        go->transform()->setPosition(at);
        if (body) {
            auto* rb = go->addComponent<eng::Rigidbody>();
            rb->setUseGravity(false);
            go->addComponent<eng::SphereCollider>(0.1f);
        }
        auto* m = go->addComponent<Magnet>();
        m->MagnetForce = strength;
        m->MagneticPole = pole;
        m->CanBeabsorb = absorbable;
        return m;
    }
};

using P = Magnet::Pole;

TEST_F(MagnetField, ForceLawOfTwoMagnets) {
    struct Case {
        float q1, q2;
        P p1, p2;
        float distance;
        float gilbert;  // along the line toward the other magnet; negative = away
    };
    const Case cases[] = {
        {10, 10, P::North, P::South, 2.0f, 0.198944f},   // 0.05 × 100 / (4π × 2)
        {10, 10, P::North, P::North, 2.0f, -0.198944f},  // like poles push apart
        {10, 10, P::South, P::South, 2.0f, -0.198944f},
        {20, 5.6f, P::North, P::South, 4.0f, 0.05f * 112.0f / (4.0f * 3.14159265f * 4.0f)},
    };
    for (const Case& k : cases) {
        eng::resetAll();
        world = eng::GameObject::create("MagnetWorld")->addComponent<MagnetWorld>();
        Magnet* a = magnet({1, 0, 0}, k.q1, k.p1);
        Magnet* b = magnet({1, 0, k.distance}, k.q2, k.p2);
        const eng::Vec3 f = world->CalculateGilbertForce(*a, *b);
        EXPECT_NEAR(f.z, k.gilbert, 1e-5f);
        EXPECT_NEAR(f.x, 0.0f, 1e-6f);
        // The field weights each pair by q1 × q2: 19.9 toward the other for the worked example.
        const eng::Vec3 field = world->FieldOn(*a);
        EXPECT_NEAR(field.z, k.gilbert * k.q1 * k.q2, 1e-3f);
    }
}

TEST_F(MagnetField, WeakMagnetsPushNothing) {
    Magnet* a = magnet({0, 0, 0}, 10, P::North);
    magnet({0, 0, 2}, 4.0f, P::South);
    EXPECT_EQ(world->FieldOn(*a), eng::Vec3{});
    magnet({0, 0, -2}, 5.0f, P::South);  // from 5 on it counts
    EXPECT_LT(world->FieldOn(*a).z, 0.0f);
}

TEST_F(MagnetField, MagnetsUnderOneParentIgnoreEachOther) {
    eng::GameObject* parent = eng::GameObject::create("Content");
    Magnet* a = magnet({0, 0, 0}, 20, P::North, false, false, parent);
    magnet({0, 0, 1}, 20, P::South, false, false, parent);
    EXPECT_EQ(world->FieldOn(*a), eng::Vec3{});
    magnet({0, 0, 3}, 10, P::South);
    EXPECT_GT(world->FieldOn(*a).z, 0.0f);
}

TEST_F(MagnetField, CoincidentMagnetsGiveNoForceAndNoNaN) {
    Magnet* a = magnet({1, 2, 3}, 20, P::North, true, true);
    magnet({1, 2, 3}, 20, P::South);
    const eng::Vec3 f = world->FieldOn(*a);
    EXPECT_EQ(f, eng::Vec3{});
    step(3);
    const eng::Vec3 p = a->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(p, (eng::Vec3{1, 2, 3}));
}

TEST_F(MagnetField, TheTotalIsCappedAtMaxForce) {
    Magnet* a = magnet({0, 0, 0}, 100, P::North);
    magnet({0.05f, 0, 0}, 100, P::South);
    magnet({0, 0.05f, 0}, 100, P::South);
    EXPECT_NEAR(world->FieldOn(*a).magnitude(), world->MaxForce, 1e-2f);
    world->MaxForce = 50;
    EXPECT_NEAR(world->FieldOn(*a).magnitude(), 50.0f, 1e-4f);
}

TEST_F(MagnetField, OnlyAbsorbableBodiesMoveButEveryMagnetPulls) {
    Magnet* free = magnet({0, 0, 0}, 10, P::North, true, true);
    Magnet* anchored = magnet({2, 0, 0}, 10, P::South, true, false);
    const float expected = world->FieldOn(*free).x;  // ≈ 19.9 N toward +x
    ASSERT_NEAR(expected, 19.894f, 1e-2f);
    const long long before = eng::physics::world().stepCount();
    step(6);
    const auto seconds = static_cast<float>(eng::physics::world().stepCount() - before) * 0.02f;
    const eng::Vec3 v = free->RigidBody->velocity();
    const float mass = free->RigidBody->mass();
    // F / m for each step's time (the pull barely changes over the few centimetres moved).
    EXPECT_NEAR(v.x, expected / mass * seconds, 0.02f * expected / mass * seconds);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_EQ(anchored->RigidBody->velocity(), eng::Vec3{});
    EXPECT_EQ(anchored->transform()->position(), (eng::Vec3{2, 0, 0}));
}

TEST_F(MagnetField, AMagnetWithoutABodyIsNeverMoved) {
    Magnet* a = magnet({0, 0, 0}, 10, P::North, false, true);
    magnet({2, 0, 0}, 10, P::South);
    step(5);
    EXPECT_EQ(a->transform()->position(), eng::Vec3{});
}

// The shipped field on a pile: cubes dropped round the arena gather and come to rest.
class PileInTheField : public ArenaTest {};

TEST_F(PileInTheField, APileSettlesCalmlyInsideTheZone) {
    build(8);
    std::vector<BlockCtrl*> cubes;
    // Top-tier cubes never merge, so the pile keeps all of them.
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // golden-angle spiral
        const float radius = 1.2f + 4.2f * std::sqrt(static_cast<float>(i) / 40.0f);
        cubes.push_back(place(10, {radius * std::cos(angle), 0.0f, radius * std::sin(angle)}));
        cubes.back()->isFistCollision = true;
    }
    // Gathered within a couple of seconds...
    stepSeconds(2.0);
    float farthest = 0.0f;
    for (BlockCtrl* c : cubes) farthest = std::max(farthest, std::hypot(c->transform()->position().x, c->transform()->position().z));
    EXPECT_LT(farthest, 4.5f) << "the pile has not gathered";

    // ...and at rest a few seconds later: over a whole second no cube shifts by
    // more than a couple of centimetres or turns by more than a couple of degrees.
    stepSeconds(4.0);
    std::vector<eng::Vec3> from;
    std::vector<eng::Quat> turn;
    for (BlockCtrl* c : cubes) {
        from.push_back(c->transform()->position());
        turn.push_back(c->transform()->rotation());
    }
    float highest = 0.0f;
    farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        for (BlockCtrl* c : cubes) {
            const eng::Vec3 p = c->transform()->position();
            farthest = std::max(farthest, std::hypot(p.x, p.z));
            highest = std::max(highest, p.y);
        }
    }
    float moved = 0.0f, turned = 0.0f;
    for (size_t i = 0; i < cubes.size(); ++i) {
        moved = std::max(moved, (cubes[i]->transform()->position() - from[i]).magnitude());
        turned = std::max(turned, eng::Quat::angle(turn[i], cubes[i]->transform()->rotation()));
    }
    EXPECT_EQ(countInPlay(10), 40);
    EXPECT_LT(moved, 0.03f) << "the pile still moves";
    EXPECT_LT(turned, 2.0f) << "the pile still turns";
    EXPECT_LT(farthest, BlockManager::kZoneRadius) << "a cube lies outside the zone";
    EXPECT_LT(highest, 0.2f) << "a cube was pushed up onto the others";
    EXPECT_FALSE(arena->BlockOutSide);
}

}  // namespace
}  // namespace arenatest
