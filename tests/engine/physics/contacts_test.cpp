#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::physics::world;

TEST_F(PhysicsTest, DroppedCubeRestsThenReportsBeginStayEveryStepThenEndWhenLifted) {
    GameObject* f = floor();
    GameObject* c = cube("Cube", {0, 2, 0});
    ContactLog* cubeLog = contacts(c);
    ContactLog* floorLog = contacts(f);

    frames(180);  // 3 s: falls, settles, sleeps
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(body(c)->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(body(c)->isSleeping());

    ASSERT_EQ(cubeLog->count('B'), 1);
    EXPECT_EQ(cubeLog->entries.front().other, "Floor");
    // After the start, one stay per step with no gap while the cube is awake;
    // none once it sleeps on the (static) floor.
    long long began = cubeLog->entries.front().step;
    for (size_t i = 1; i < cubeLog->entries.size(); ++i) EXPECT_EQ(cubeLog->entries[i].step, began + (long long)i);
    EXPECT_GT(cubeLog->count('S'), 10);
    EXPECT_LT(cubeLog->entries.back().step, stepCount() - 10);
    EXPECT_EQ(floorLog->kinds("Cube"), cubeLog->kinds("Floor"));

    // The cube sees the floor below it: normal up, points on the floor's top.
    const auto& last = cubeLog->entries.back();
    ASSERT_FALSE(last.points.empty());
    for (const auto& p : last.points) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    }
    EXPECT_NEAR(floorLog->entries.back().points[0].normal.y, -1.0f, 1e-3f);

    // Lift it away and hold it there.
    body(c)->setUseGravity(false);
    body(c)->setVelocity({});
    c->transform()->setPosition({0, 5, 0});
    size_t before = cubeLog->entries.size();
    frames(30);
    ASSERT_EQ(cubeLog->entries.size(), before + 1);
    EXPECT_EQ(cubeLog->entries.back().kind, 'E');
    EXPECT_EQ(floorLog->entries.back().kind, 'E');
    EXPECT_NEAR(c->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, CubesPushedTogetherBothSeeTheContactWithPointsBetweenThem) {
    world().setGravity({});
    GameObject* a = cube("A", {-1.5f, 0, 0});
    GameObject* b = cube("B", {1.5f, 0, 0});
    body(a)->setVelocity({2, 0, 0});
    body(b)->setVelocity({-2, 0, 0});
    ContactLog* la = contacts(a);
    ContactLog* lb = contacts(b);

    frames(40);
    ASSERT_GE(la->count('B', "B"), 1);
    ASSERT_GE(lb->count('B', "A"), 1);
    const auto& ea = la->entries.front();
    const auto& eb = lb->entries.front();
    EXPECT_EQ(ea.step, eb.step);
    EXPECT_EQ(ea.rigidbody, body(b));
    EXPECT_EQ(ea.collider, b->getComponent<eng::BoxCollider>());
    ASSERT_FALSE(ea.points.empty());
    for (const auto& p : ea.points) {
        EXPECT_NEAR(p.point.x, 0.0f, 0.1f);  // on the touching faces
        EXPECT_LE(std::fabs(p.point.y), 0.51f);
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // from B toward A
    }
    for (const auto& p : eb.points) EXPECT_NEAR(p.normal.x, 1.0f, 1e-3f);
    // Velocity of the other body relative to this one, at impact.
    EXPECT_NEAR(ea.relativeVelocity.x, -4.0f, 0.05f);
    EXPECT_NEAR(eb.relativeVelocity.x, 4.0f, 0.05f);
}

TEST_F(PhysicsTest, ColliderOnAChildReportsToTheChildAndToTheBodyObject) {
    GameObject* f = floor();
    GameObject* root = GameObject::create("Root");
    root->transform()->setPosition({0, 3, 0});
    root->addComponent<eng::Rigidbody>();
    GameObject* child = GameObject::create("Child");
    child->transform()->setParent(root->transform(), false);
    child->transform()->setLocalPosition({0, -1, 0});
    auto* box = child->addComponent<eng::BoxCollider>();
    ContactLog* rootLog = contacts(root);
    ContactLog* childLog = contacts(child);
    ContactLog* floorLog = contacts(f);

    frames(120);
    EXPECT_EQ(rootLog->count('B'), 1);
    EXPECT_EQ(childLog->count('B'), 1);
    // The child box rests on the floor; the body object sits a unit above it.
    EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f);
    ASSERT_GE(floorLog->count('B'), 1);
    const auto& e = floorLog->entries.front();
    EXPECT_EQ(e.other, "Root");  // the other body's object
    EXPECT_EQ(e.collider, box);
    EXPECT_EQ(e.rigidbody, body(root));
}

TEST_F(PhysicsTest, TriggerReportsOverlapWithoutSlowingTheBody) {
    GameObject* zone = GameObject::create("Zone");
    zone->transform()->setPosition({0, 0, 0});
    auto* box = zone->addComponent<eng::BoxCollider>(Vec3{4, 1, 4});
    box->setTrigger(true);
    ContactLog* zoneLog = contacts(zone);
    GameObject* c = cube("Cube", {0, 3, 0});
    ContactLog* cubeLog = contacts(c);

    steps(100);  // 2 s of free fall: passes through
    EXPECT_NEAR(body(c)->velocity().y, -9.81f * 2.0f, 0.05f);
    EXPECT_EQ(cubeLog->count('B') + cubeLog->count('S'), 0);
    std::string k = zoneLog->kinds("Cube");
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.front(), 'b');
    EXPECT_EQ(k.back(), 'e');
    EXPECT_EQ(k.find_first_not_of('s', 1), k.size() - 1);
    EXPECT_EQ(cubeLog->kinds("Zone"), k);
}

TEST_F(PhysicsTest, TriggerOnAFallingBodyMovesWithItAndReportsToBothObjects) {
    GameObject* f = floor();
    GameObject* c = cube("Cube", {0, 3, 0});
    GameObject* sensor = GameObject::create("Sensor");
    sensor->transform()->setParent(c->transform(), false);
    sensor->addComponent<eng::SphereCollider>(1.0f)->setTrigger(true);
    ContactLog* sensorLog = contacts(sensor);
    ContactLog* cubeLog = contacts(c);
    ContactLog* floorLog = contacts(f);

    frames(120);
    // The sensor neither holds the cube up nor trips over its own body.
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(sensorLog->count('b', "Floor"), 1);
    EXPECT_EQ(sensorLog->count('b', "Cube"), 0);
    EXPECT_EQ(cubeLog->count('b', "Floor"), 1);  // the body's object hears its child's trigger
    EXPECT_EQ(cubeLog->count('B', "Floor"), 1);
    EXPECT_EQ(floorLog->count('b', "Sensor"), 1);
    // It began before the cube landed: the sphere reaches 0.5 below the box.
    for (const auto& e : cubeLog->entries) {
        if (e.kind != 'B') continue;
        EXPECT_GT(e.step, sensorLog->entries.front().step);
    }
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhoCollides) {
    eng::physics::setLayerName(8, "Block");
    int block = eng::physics::layerFromName("Block");
    ASSERT_EQ(block, 8);
    eng::physics::setLayerCollision(block, 0, false);
    floor();
    GameObject* ghost = cube("Ghost", {-2, 1, 0});
    ghost->setLayer(block);
    GameObject* solid = cube("Solid", {2, 1, 0});
    ContactLog* ghostLog = contacts(ghost);

    frames(60);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_TRUE(ghostLog->entries.empty());
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);

    // Moving an object to a filtered layer at run time drops the floor too.
    solid->setLayer(block);
    frames(60);
    EXPECT_LT(solid->transform()->position().y, -1.0f);

    // And the matrix can be changed back while bodies are in the world.
    GameObject* late = cube("Late", {0, 1, 0});
    late->setLayer(block);
    eng::physics::setLayerCollision(block, 0, true);
    frames(60);
    EXPECT_NEAR(late->transform()->position().y, 0.5f, 0.02f);
}

// What a contact callback may do to either object; none of it may crash the
// world or deliver a message about a body that has left it.
enum class Action { DeactivateSelf, DeactivateOther, PoolBoth, DestroyOther, DestroyOtherNow, KinematicBoth };

class RemovalInCallback : public PhysicsTest, public ::testing::WithParamInterface<Action> {};

TEST_P(RemovalInCallback, LeavesTheWorldAtOnceAndIsNeverReportedAgain) {
    GameObject* pool = GameObject::create("Pool");
    floor();
    GameObject* a = cube("A", {0, 0.5f, 0});
    GameObject* b = cube("B", {0, 1.5f, 0});  // resting on A
    GameObject* other = cube("Other", {3, 0.5f, 0});
    ContactLog* la = contacts(a);
    ContactLog* lb = contacts(b);
    ContactLog* lo = contacts(other);
    eng::Ref<GameObject> aRef(a), bRef(b);
    int fired = 0;
    long long firedStep = -1;
    lb->react = [&](char kind, const Collision* c) {
        if (kind != 'S' || !c || c->other() != aRef.get() || fired++) return;
        firedStep = stepCount();
        switch (GetParam()) {
            case Action::DeactivateSelf: b->setActive(false); break;
            case Action::DeactivateOther: a->setActive(false); break;
            case Action::PoolBoth:
                for (GameObject* g : {a, b}) {
                    g->setActive(false);
                    g->transform()->setParent(pool->transform());
                }
                break;
            case Action::DestroyOther: eng::destroy(a); break;
            case Action::DestroyOtherNow: eng::destroyImmediate(a); break;
            case Action::KinematicBoth:
                body(a)->setKinematic(true);
                body(b)->setKinematic(true);
                break;
        }
    };
    frames(30);
    ASSERT_EQ(fired, 1);
    frames(30);  // the world keeps running

    auto after = [&](ContactLog* l, const std::string& who) {
        int n = 0;
        for (auto& e : l->entries)
            if (e.other == who && e.step > firedStep) ++n;
        return n;
    };
    switch (GetParam()) {
        case Action::DeactivateSelf:
            EXPECT_FALSE(body(b)->inWorld());
            EXPECT_EQ(after(la, "B"), 0);
            break;
        case Action::DeactivateOther:
        case Action::DestroyOther:
            EXPECT_EQ(after(lb, "A"), 0);
            EXPECT_EQ(lb->count('E'), 0);  // leaving the world ends pairs silently
            break;
        case Action::PoolBoth:
            EXPECT_EQ(after(lb, "A"), 0);
            EXPECT_EQ(after(la, "B"), 0);
            EXPECT_EQ(b->transform()->parent(), pool->transform());
            break;
        case Action::DestroyOtherNow:
            EXPECT_FALSE(aRef);
            EXPECT_EQ(after(lb, "A"), 0);
            break;
        case Action::KinematicBoth:
            // Two kinematic bodies do not report contacts: the pair ends.
            EXPECT_EQ(lb->kinds("A").back(), 'E');
            break;
    }
    // The untouched cube keeps reporting its floor contact every step.
    EXPECT_EQ(lo->count('S', "Floor"), stepCount() - lo->entries.front().step);
    // And no message in the step of the removal reached B about A after B reacted.
    if (GetParam() == Action::DeactivateSelf || GetParam() == Action::PoolBoth) {
        for (auto& e : lb->entries) EXPECT_LE(e.step, firedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, RemovalInCallback,
                         ::testing::Values(Action::DeactivateSelf, Action::DeactivateOther, Action::PoolBoth,
                                           Action::DestroyOther, Action::DestroyOtherNow, Action::KinematicBoth));

TEST_F(PhysicsTest, RemovalDuringDeliveryKeepsTheContactPointsOfLaterPairs) {
    floor();
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 4; ++i) cubes.push_back(cube("C" + std::to_string(i), {i * 2.0f, 0.5f, 0}));
    std::vector<ContactLog*> logs;
    for (GameObject* c : cubes) logs.push_back(contacts(c));
    steps(3);
    // The first cube to hear of the floor this step takes one cube out of the
    // world and rebuilds another (its manifold goes), then runs a query that
    // reuses Bullet's freed manifold memory.
    bool done = false;
    logs[0]->react = [&](char kind, const Collision*) {
        if (kind != 'S' || done) return;
        done = true;
        cubes[1]->setActive(false);
        body(cubes[2])->setKinematic(true);
        eng::physics::overlapSphere({6, 0.5f, 0}, 0.7f);
    };
    steps(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(logs[1]->entries.back().step, stepCount() - 1);
    for (int i : {2, 3}) {
        const auto& later = logs[static_cast<size_t>(i)]->entries.back();
        EXPECT_EQ(later.step, stepCount());
        ASSERT_EQ(later.points.size(), 4u) << i;
        for (const auto& p : later.points) {
            EXPECT_NEAR(p.point.y, 0.0f, 0.02f) << i;
            EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << i;
            EXPECT_NEAR(p.point.x, i * 2.0f, 0.51f) << i;
        }
    }
}

TEST_F(PhysicsTest, StackedCubeFallsWhenItsSupportLeaves) {
    floor();
    GameObject* bottom = cube("Bottom", {0, 0.5f, 0});
    GameObject* top = cube("Top", {0, 1.5f, 0});
    frames(150);
    ASSERT_TRUE(body(top)->isSleeping());
    bottom->setActive(false);
    frames(60);
    EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ContactCallbackThatThrowsIsLoggedAndOthersStillRun) {
    floor();
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    struct Thrower : Component {
        void onContactBegin(const Collision&) override { throw std::runtime_error("boom"); }
    };
    c->addComponent<Thrower>();
    ContactLog* l = contacts(c);
    eng::log::clearCaptured();
    frames(10);
    EXPECT_TRUE(eng::log::contains("boom", eng::log::Level::Error));
    EXPECT_EQ(l->count('B'), 1);
    EXPECT_GT(l->count('S'), 0);
}

}  // namespace
}  // namespace physics_test
