// A resting, asleep scene costs nothing per step, so every change from outside
// must still reach the world: transforms, layers, listeners, moves, velocities.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::ForceMode;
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

eng::Rigidbody* bodyOf(GameObject* go) { return go->getComponent<eng::Rigidbody>(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeToSleepingCube,
    ::testing::Values(
        Change{"ParentMoved", [](GameObject*, GameObject* h) { h->transform()->setPosition({0, 3, 0}); }, 1,
               [](GameObject* c) { EXPECT_NEAR(bodyOf(c)->position().y, 3.5f, 0.01f); }},
        Change{"OwnTransformSet", [](GameObject* c, GameObject*) { c->transform()->setPosition({4, 0.5f, 0}); }, 1,
               [](GameObject* c) {
                   RaycastHit hit;
                   ASSERT_TRUE(eng::physics::raycast({4, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
                   EXPECT_EQ(hit.gameObject, c);
               }},
        Change{"LayerChanged", [](GameObject* c, GameObject*) { c->setLayer(kBlockLayer); }, 30,
               [](GameObject* c) { EXPECT_LT(c->transform()->position().y, -0.5f); }},
        Change{"MovedByBody", [](GameObject* c, GameObject*) { bodyOf(c)->movePosition({2, 0.5f, 0}); }, 1,
               [](GameObject* c) { EXPECT_NEAR(c->transform()->position().x, 2.0f, 1e-3f); }},
        // It hears the contact begin; a pair at rest has no stays.
        Change{"ListenerAdded", [](GameObject* c, GameObject*) { c->addComponent<ContactLog>(); }, 2,
               [](GameObject* c) { EXPECT_EQ(c->getComponent<ContactLog>()->kinds("Floor"), "B"); }},
        Change{"Pushed", [](GameObject* c, GameObject*) { bodyOf(c)->addForce({0, 5, 0}, ForceMode::VelocityChange); },
               1,
               [](GameObject* c) { EXPECT_GT(c->transform()->position().y, 0.55f); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A body whose only collider sits on a child object, resting on the floor.
class SleepingCompound : public SleepingTest {
protected:
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    void SetUp() override {
        SleepingTest::SetUp();
        floor();
        root = GameObject::create("Root");
        root->transform()->setPosition({0, 0.5f, 0});
        root->addComponent<eng::Rigidbody>();
        arm = GameObject::create("Arm");
        arm->transform()->setParent(root->transform(), false);
        arm->addComponent<eng::BoxCollider>();
        untilAsleep(body(root));
    }
};

TEST_F(SleepingCompound, MovingTheChildColliderReshapesTheBody) {
    arm->transform()->setLocalPosition({-2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({-2, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.gameObject, arm);
    EXPECT_EQ(hit.rigidbody, body(root));
    ASSERT_TRUE(eng::physics::raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.gameObject->name(), "Floor");
}

TEST_F(SleepingCompound, ListenerAddedToTheChildHearsTheFloor) {
    ContactLog* log = contacts(arm);
    steps(2);
    EXPECT_EQ(log->kinds("Floor"), "B");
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
    using eng::physics::QueryTriggers;
    std::vector<eng::Collider*> found =
        eng::physics::overlapSphere({0, 1.3f, 0}, 0.05f, eng::physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), c);
}

// Records the body's velocity as game code leaves it before each step.
struct VelocityProbe : Component {
    Vec3 last;
    void onFixedStep() override { last = gameObject()->getComponent<eng::Rigidbody>()->velocity(); }
};

TEST_F(SleepingTest, ImpactOnASleepingCubeReportsBothVelocitiesFromBeforeTheStep) {
    floor();
    GameObject* mover = cube("Mover", {-3, 0.5f, 0});
    GameObject* sleeper = cube("Sleeper", {0, 0.5f, 0});
    auto* moverProbe = mover->addComponent<VelocityProbe>();
    auto* sleeperProbe = sleeper->addComponent<VelocityProbe>();
    ContactLog* moverLog = contacts(mover);
    ContactLog* sleeperLog = contacts(sleeper);
    untilAsleep(body(mover));
    untilAsleep(body(sleeper));

    body(mover)->setVelocity({6, 0, 0});
    // A velocity set in a callback counts from the next step: the other side
    // still hears the velocity from before this one.
    moverLog->react = [&](char kind, const Collision* c) {
        if (kind == 'B' && c && c->other() == sleeper) body(mover)->setVelocity({0, 20, 0});
    };
    for (int i = 0; i < 100 && sleeperLog->count('B', "Mover") == 0; ++i) steps(1);
    ASSERT_EQ(sleeperLog->count('B', "Mover"), 1);
    ASSERT_EQ(moverLog->count('B', "Sleeper"), 1);
    auto begin = [](const ContactLog* log, const char* other) {
        for (const auto& e : log->entries)
            if (e.kind == 'B' && e.other == other) return e.relativeVelocity;
        return Vec3{};
    };
    // As the step that brought them together began (the approaching mover may
    // have stirred the sleeper a little already).
    const Vec3 mover0 = moverProbe->last, sleeper0 = sleeperProbe->last;
    EXPECT_GT(mover0.x, 1.0f);
    EXPECT_LT(sleeper0.magnitude(), 0.01f);
    EXPECT_EQ(begin(sleeperLog, "Mover"), mover0 - sleeper0);
    EXPECT_EQ(begin(moverLog, "Sleeper"), sleeper0 - mover0);
}

TEST_F(SleepingTest, VelocityGivenToASleepingBodyIsReportedFromTheVeryNextStep) {
    floor();
    GameObject* a = cube("A", {0, 0.5f, 0});
    GameObject* b = cube("B", {1, 0.5f, 0});  // side by side, touching
    auto* probeA = a->addComponent<VelocityProbe>();
    auto* probeB = b->addComponent<VelocityProbe>();
    ContactLog* logB = contacts(b);
    untilAsleep(body(a));
    untilAsleep(body(b));
    steps(2);  // asleep for a while, not just fallen asleep
    ASSERT_TRUE(body(a)->isSleeping());
    ASSERT_EQ(logB->kinds("A").back(), 'S');

    body(a)->setVelocity({3, 0, 0});
    logB->entries.clear();
    steps(1);
    ASSERT_EQ(logB->kinds("A"), "S");
    EXPECT_EQ(probeA->last.x, 3.0f);
    for (const auto& e : logB->entries) {
        if (e.other != "A") continue;
        EXPECT_EQ(e.relativeVelocity, probeA->last - probeB->last);
    }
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
