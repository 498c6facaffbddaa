/*
 * Checks how box, sphere and mesh colliders act in the physics world: how they rest and bounce,
 * which components are refused, and how colliders change bodies when they are reparented, disabled
 * or moved. The tests build a small scene, advance it, then read positions, raycast hits or the
 * captured log. Time advances in two ways: steps(n) runs fixed steps of 0.02 s, so 50 of them
 * carry a body at speed 1 one unit, while frames(n) runs rendered frames at 60 a second.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::physics::RaycastHit;

// A square floor of two triangles at height 0, facing up.
GameObject* meshFloor(float half) {
    GameObject* g = GameObject::create("MeshFloor");
    std::vector<Vec3> v = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // The winding sets the facing: for 0, 2, 1 the cross product of the edges from corner 0 points
    // to +y, and the same holds for 0, 3, 2.
    g->addComponent<eng::MeshCollider>(v, std::vector<int>{0, 2, 1, 0, 3, 2});
    return g;
}

TEST_F(PhysicsTest, CubeRestsOnAMeshFloorAndBouncesOffABouncyOne) {
    meshFloor(10);
    GameObject* c = cube("Cube", {0, 2, 0});
    // Starts the recording before the first frame so that the landing isn't missed; the later call
    // reads the same log.
    contacts(c);
    frames(120);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(contacts(c)->count('B', "MeshFloor"), 1);

    // Bounciness 1 on both: a ball dropped from 3 m comes most of the way back up.
    GameObject* pad = GameObject::create("Pad");
    // The pad is 1 high, so its top is at 0, and x 20 keeps it clear of the mesh floor, which ends
    // at 10.
    pad->transform()->setPosition({20, -0.5f, 0});
    pad->addComponent<eng::BoxCollider>(Vec3{4, 1, 4})->setMaterial({0.6f, 1.0f});
    GameObject* ball = GameObject::create("Ball");
    ball->transform()->setPosition({20, 3.5f, 0});
    // Without drag, lost height can only come from the bounce.
    ball->addComponent<eng::Rigidbody>()->setDrag(0);
    ball->addComponent<eng::SphereCollider>(0.5f)->setMaterial({0.6f, 1.0f});
    float peak = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        float vy = body(ball)->velocity().y;
        // The peak counts only after the first upward motion; otherwise the starting height of 3.5
        // would be taken as the result.
        if (vy > 0) bounced = true;
        if (bounced) peak = std::max(peak, ball->transform()->position().y);
    }
    EXPECT_GT(peak, 3.0f);
    // A dull floor (bounciness 0, average 0.5 with the ball) gives a lower bounce.
    pad->getComponent<eng::BoxCollider>()->setMaterial({0.6f, 0.0f});
    body(ball)->setVelocity({});
    ball->transform()->setPosition({20, 3.5f, 0});
    peak = 0;
    bounced = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        if (body(ball)->velocity().y > 0) bounced = true;
        if (bounced) peak = std::max(peak, ball->transform()->position().y);
    }
    // Half the impact speed gives a quarter of the height: 3 m becomes 0.75 m, plus the radius
    // 0.5, so the centre should peak near 1.25.
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 2.0f);
}

TEST_F(PhysicsTest, DynamicBodyCarriesItsMeshAsAConvexHull) {
    floor();
    // A unit cube as a mesh (corners only matter for the hull).
    std::vector<Vec3> v;
    // Each bit of i picks the sign of one axis: i = 5 has bits 1 and 4 set and gives (0.5, -0.5,
    // 0.5).
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    std::vector<int> tris = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                             2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    GameObject* g = GameObject::create("MeshBody");
    g->transform()->setPosition({0, 2, 0});
    g->addComponent<eng::Rigidbody>();
    g->addComponent<eng::MeshCollider>(v, tris);
    frames(120);
    EXPECT_NEAR(g->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, SecondRigidbodyOnAnObjectIsRefused) {
    floor();
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    eng::log::clearCaptured();
    auto* extra = c->addComponent<eng::Rigidbody>();
    EXPECT_TRUE(eng::log::contains("has a Rigidbody already", eng::log::Level::Error));
    // The extra component still exists on the object; it just has no body in the world.
    EXPECT_FALSE(extra->inWorld());
    frames(30);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(eng::physics::world().bodyCount(), 1);
}

TEST_F(PhysicsTest, InvalidMeshIsLoggedAndLeftOut) {
    // The rows are an empty mesh, an index count that isn't a multiple of three, and an index of 7
    // with only three vertices.
    struct Case {
        std::vector<Vec3> v;
        std::vector<int> i;
    } cases[] = {
        {{}, {}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}},
    };
    for (auto& k : cases) {
        // Without this, the message from the previous row would satisfy the check.
        eng::log::clearCaptured();
        GameObject* g = GameObject::create("Bad");
        auto* m = g->addComponent<eng::MeshCollider>(k.v, k.i);
        steps(1);
        EXPECT_TRUE(eng::log::contains("MeshCollider on 'Bad'", eng::log::Level::Error));
        EXPECT_FALSE(m->inWorld());
        // Fixing the mesh brings it in.
        m->setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
        steps(1);
        EXPECT_TRUE(m->inWorld());
        eng::destroyImmediate(g);
    }
}

TEST_F(PhysicsTest, CollidersJoinAndLeaveBodiesWhenReparented) {
    // With no gravity, the set velocity is the only thing that moves the body, so the positions
    // below are exact sums.
    eng::physics::world().setGravity({});
    GameObject* b = cube("Body", {0, 0, 0});
    GameObject* part = GameObject::create("Part");
    part->transform()->setPosition({0, 0, 3});
    auto* box = part->addComponent<eng::BoxCollider>();
    RaycastHit hit;
    // The ray comes down the z axis and meets Part at z 3 before the cube at the origin.
    ASSERT_TRUE(eng::physics::raycast({0, 0, 10}, {0, 0, -1}, 100, ~0u, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);  // static for now
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    // Under the body it becomes part of it and moves with it.
    part->transform()->setParent(b->transform());
    body(b)->setVelocity({1, 0, 0});
    steps(50);
    EXPECT_EQ(box->attachedRigidbody(), body(b));
    ASSERT_TRUE(eng::physics::raycast({1, 0, 10}, {0, 0, -1}, 100, ~0u, hit));
    EXPECT_EQ(hit.rigidbody, body(b));
    EXPECT_EQ(hit.collider, box);
    // Part's centre at 3 plus half its size is the face nearest the ray.
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(part->transform()->position().x, 1.0f, 1e-3f);

    // Taken out again, it stays where it is.
    part->transform()->setParent(nullptr);
    steps(50);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(part->transform()->position().x, 1.0f, 1e-3f);
    // The body travels a second unit without Part.
    EXPECT_NEAR(b->transform()->position().x, 2.0f, 1e-3f);
    ASSERT_TRUE(eng::physics::raycast({1, 0, 10}, {0, 0, -1}, 100, ~0u, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, DisablingComponentsTakesThemOutOfTheWorld) {
    floor();
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    auto* box = c->getComponent<eng::BoxCollider>();
    steps(1);
    int objects = eng::physics::world().objectCount();
    box->setEnabled(false);
    // The collider leaves at once, before any step runs.
    EXPECT_EQ(eng::physics::world().objectCount(), objects - 1);
    frames(30);
    EXPECT_LT(c->transform()->position().y, -0.5f);  // nothing to stand on
    box->setEnabled(true);
    body(c)->setEnabled(false);  // its collider is static now
    c->transform()->setPosition({0, 3, 0});
    frames(30);
    // Exact equality works because, with its Rigidbody disabled, nothing simulates the object.
    EXPECT_EQ(c->transform()->position().y, 3.0f);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({0, 10, 0}, {0, -1, 0}, 100, ~0u, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(PhysicsTest, MovingAStaticColliderWakesWhatRestsOnIt) {
    GameObject* f = floor({4, 1, 4});
    GameObject* c = cube("Cube", {0, 0.5f, 0});
    frames(120);
    // The cube must be asleep first: a sleeping body isn't simulated, so without a wake-up it
    // would hang at 0.5 after the floor has gone.
    ASSERT_TRUE(body(c)->isSleeping());
    f->transform()->setPosition({0, -3, 0});
    frames(60);
    EXPECT_NEAR(c->transform()->position().y, -2.0f, 0.02f);  // on the top at -2.5
}

}  // namespace
}  // namespace physics_test
