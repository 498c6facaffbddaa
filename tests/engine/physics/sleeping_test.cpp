// A resting, asleep scene costs nothing per step, so every change from outside
// must still reach the world: transforms, layers, listeners, moves, velocities.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::physics::RaycastHit;

constexpr int kBlockLayer = 8;

class SleepingTest : public PhysicsTest {
protected:
    // Steps until the body sleeps (it must, well within the limit).
    static void untilAsleep(eng::Rigidbody* rb) {
        for (int i = 0; i < 300 && !rb->isSleeping(); ++i) steps(1);
        ASSERT_TRUE(rb->isSleeping());
    }
};

// What is done to a cube asleep on the floor, and what must follow.
struct Change {
    const char* name;
    std::function<void(GameObject* cube, GameObject* holder)> apply;
    int stepsAfter;
    std::function<void(GameObject* cube)> check;
};

class ChangeToSleepingCube : public SleepingTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeToSleepingCube, ReachesTheWorld) {
    eng::physics::setLayerCollision(kBlockLayer, 0, false);
    floor();
    // The cube hangs under an object without physics of its own.
    GameObject* holder = GameObject::create("Holder");
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    c->transform()->setParent(holder->transform());
    untilAsleep(body(c));

    GetParam().apply(c, holder);
    steps(GetParam().stepsAfter);
    GetParam().check(c);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeToSleepingCube,
    ::testing::Values(
        Change{"ParentMoved", [](GameObject*, GameObject* h) { h->transform()->setPosition({0, 3, 0}); }, 1,
               [](GameObject* c) { EXPECT_NEAR(eng::physics::world().bullet() ? c->transform()->position().y : 0, 3.5f, 0.01f); }},
        Change{"OwnTransformSet", [](GameObject* c, GameObject*) { c->transform()->setPosition({4, 0.5f, 0}); }, 1,
               [](GameObject* c) {
                   RaycastHit hit;
                   ASSERT_TRUE(eng::physics::raycast({4, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
                   EXPECT_EQ(hit.gameObject, c);
               }},
        Change{"LayerChanged", [](GameObject* c, GameObject*) { c->setLayer(kBlockLayer); }, 30,
               [](GameObject* c) { EXPECT_LT(c->transform()->position().y, -0.5f); }},
        Change{"MovedByBody", [](GameObject* c, GameObject*) { c->getComponent<eng::Rigidbody>()->movePosition({2, 0.5f, 0}); },
               1, [](GameObject* c) { EXPECT_NEAR(c->transform()->position().x, 2.0f, 1e-3f); }},
        Change{"ListenerAdded", [](GameObject* c, GameObject*) { c->addComponent<ContactLog>(); }, 2,
               [](GameObject* c) { EXPECT_EQ(c->getComponent<ContactLog>()->kinds("Floor"), "BS"); }},
        Change{"Pushed",
               [](GameObject* c, GameObject*) { c->getComponent<eng::Rigidbody>()->addForce({0, 5, 0}, ForceMode::VelocityChange); },
               1, [](GameObject* c) { EXPECT_GT(c->transform()->position().y, 0.55f); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A body of two boxes, the second on a child object, resting on the floor.
class SleepingCompound : public SleepingTest {
protected:
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    void SetUp() override {
        SleepingTest::SetUp();
        floor();
        root = cube("Root", {0, 0.5f, 0});
        arm = GameObject::create("Arm");
        arm->transform()->setParent(root->transform(), false);
        arm->transform()->setLocalPosition({1, 0, 0});
        arm->addComponent<eng::BoxCollider>();
        untilAsleep(body(root));
    }
};

TEST_F(SleepingCompound, MovingTheChildColliderReshapesTheBody) {
    arm->transform()->setLocalPosition({-1, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({-1, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.gameObject, arm);
    EXPECT_EQ(hit.rigidbody, body(root));
    ASSERT_TRUE(eng::physics::raycast({1, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.gameObject->name(), "Floor");
}

TEST_F(SleepingCompound, ListenerAddedToTheChildHearsTheFloor) {
    ContactLog* log = contacts(arm);
    steps(2);
    EXPECT_EQ(log->kinds("Floor"), "BS");
}

TEST_F(SleepingTest, TriggerOnTheBodysOwnObjectFollowsIt) {
    GameObject* f = floor();
    GameObject* c = cube("Cube", {0, 3, 0});
    c->addComponent<eng::SphereCollider>(1.0f)->setTrigger(true);
    ContactLog* cubeLog = contacts(c);
    ContactLog* floorLog = contacts(f);
    frames(120);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(cubeLog->count('b', "Floor"), 1);
    EXPECT_EQ(floorLog->count('b', "Cube"), 1);
    // It is still where the cube is, now that the cube sleeps.
    untilAsleep(body(c));
    std::vector<eng::Collider*> found =
        eng::physics::overlapSphere({0, 1.3f, 0}, 0.05f, eng::physics::kAllLayers, eng::physics::QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), c);
}

// Records the body's velocity as game code leaves it before each step.
struct VelocityProbe : Component {
    Vec3 last;
    void onFixedStep() override { last = gameObject()->getComponent<eng::Rigidbody>()->velocity(); }
};

TEST_F(SleepingTest, ImpactOnASleepingCubeReportsVelocitiesFromBeforeTheStep) {
    floor();
    GameObject* mover = cube("Mover", {-3, 0.5f, 0});
    GameObject* sleeper = cube("Sleeper", {0, 0.5f, 0});
    auto* probe = mover->addComponent<VelocityProbe>();
    ContactLog* moverLog = contacts(mover);
    ContactLog* sleeperLog = contacts(sleeper);
    untilAsleep(body(mover));
    untilAsleep(body(sleeper));

    body(mover)->setVelocity({6, 0, 0});
    Vec3 before;
    // A velocity set in a callback counts from the next step: the other side
    // still hears the velocity from before this one.
    moverLog->react = [&](char kind, const Collision* c) {
        if (kind == 'B' && c && c->other() == sleeper) body(mover)->setVelocity({0, 20, 0});
    };
    for (int i = 0; i < 100 && sleeperLog->count('B', "Mover") == 0; ++i) {
        before = probe->last;
        steps(1);
        if (sleeperLog->count('B', "Mover") == 0) before = probe->last;
    }
    ASSERT_EQ(sleeperLog->count('B', "Mover"), 1);
    const auto& seenBySleeper = sleeperLog->entries.back();
    const auto& seenByMover = moverLog->entries.back();
    ASSERT_EQ(seenByMover.kind, 'B');
    EXPECT_GT(before.x, 1.0f);
    EXPECT_EQ(seenBySleeper.relativeVelocity, before);         // the mover's, minus the sleeper's zero
    EXPECT_EQ(seenByMover.relativeVelocity, Vec3{} - before);  // and the other way round
}

TEST_F(SleepingTest, BodyMovedThenDestroyedBeforeTheStepLeavesNoTrace) {
    floor();
    GameObject* a = cube("A", {0, 0.5f, 0});
    GameObject* b = cube("B", {3, 0.5f, 0});
    untilAsleep(body(a));
    a->transform()->setPosition({0, 2, 0});
    eng::destroyImmediate(a);
    b->transform()->setPosition({3, 2, 0});
    b->setActive(false);
    steps(2);
    EXPECT_EQ(eng::physics::world().bodyCount(), 0);
    b->setActive(true);
    steps(1);
    EXPECT_EQ(eng::physics::world().bodyCount(), 1);
    EXPECT_NEAR(b->transform()->position().y, 2.0f, 0.01f);
}

}  // namespace
}  // namespace physics_test
