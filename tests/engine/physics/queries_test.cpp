/*
 * Checks raycasts and sphere overlaps without running a single physics step. QueryTest lines up
 * four objects on the z axis, and the tests vary the layer mask, the length, the trigger option
 * and the starting point of the query. The expected distances therefore follow directly from the
 * positions and sizes set here, and a query made after a change has to pick that change up by
 * itself.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::physics::kAllLayers;
using eng::physics::QueryTriggers;
using eng::physics::RaycastHit;

std::string names(const std::vector<eng::Collider*>& cs) {
    std::string s;
    for (auto* c : cs) s += c->gameObject()->name() + " ";
    return s;
}

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base SetUp resets the engine, so it has to run before the layer name, the gravity
        // and the objects are set.
        PhysicsTest::SetUp();
        eng::physics::setLayerName(8, "Block");
        eng::physics::world().setGravity({});
        // Along +z: a cube on Default, a cube on Block, a static wall on Default,
        // and a trigger in front of them all.
        near = cube("Near", {0, 0, 2});
        mid = cube("Mid", {0, 0, 4});
        mid->setLayer(8);
        wall = GameObject::create("Wall");
        wall->transform()->setPosition({0, 0, 6});
        wall->addComponent<eng::BoxCollider>(Vec3{4, 4, 1});
        zone = GameObject::create("Zone");
        zone->transform()->setPosition({0, 0, 0.8f});
        // Spans z = 0.5 to 1.1, so a ray from z = -1 meets it before the face of Near at 1.5.
        zone->addComponent<eng::SphereCollider>(0.3f)->setTrigger(true);
    }
    GameObject *near = nullptr, *mid = nullptr, *wall = nullptr, *zone = nullptr;
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitAndHonoursTheLayerMask) {
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_EQ(hit.rigidbody, body(near));
    EXPECT_EQ(hit.collider, near->getComponent<eng::BoxCollider>());
    // Near has its centre at z = 2 and half a size of 0.5: its face at 1.5 is 2.5 away from the
    // start at -1.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    unsigned block = eng::physics::layerMask({"Block"});
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, block, hit));
    EXPECT_EQ(hit.gameObject, mid);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Takes out Block and layer 0, the only layers used in this scene, so nothing is left to hit.
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, ~block & ~1u, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 2.4f, kAllLayers, hit));  // too short

    // Triggers only when asked for.
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, kAllLayers, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject, zone);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    // The direction has length 2, yet the wall's face at z = 5.5 must be reported at 6.5:
    // distances are in world units, not in multiples of the direction. Zone is not listed because
    // triggers are left out by default.
    auto hits = eng::physics::raycastAll({0, 0, -1}, {0, 0, 2});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, near);
    EXPECT_EQ(hits[1].gameObject, mid);
    EXPECT_EQ(hits[2].gameObject, wall);
    EXPECT_NEAR(hits[2].distance, 6.5f, 1e-3f);
    EXPECT_EQ(hits[2].rigidbody, nullptr);
}

TEST_F(QueryTest, QueriesSeeTransformChangesAndNewObjectsAtOnce) {
    wall->transform()->setPosition({0, 0, 10});
    near->setActive(false);
    GameObject* fresh = cube("Fresh", {0, 0, 3});
    RaycastHit hit;
    // Mask 1u is layer 0 alone, which hides Mid on layer 8. With Near inactive, Fresh comes first,
    // then the moved wall.
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, 1u, hit));
    EXPECT_EQ(hit.gameObject, fresh);
    auto hits = eng::physics::raycastAll({0, 0, -1}, {0, 0, 1}, 100, 1u);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[1].distance, 10.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheCollidersWithinItsRadius) {
    for (GameObject* g : {near, mid, wall, zone}) g->setActive(false);
    // A sphere is inside when its centre is nearer than 1 + 0.5 = 1.5. Corner is about 1.56 away
    // and stays out, although 1.1 on each axis makes the bounds overlap; Below at 1.4 is in.
    struct Place {
        const char* name;
        Vec3 at;
        bool inside;
    } places[] = {
        {"Touching", {1.45f, 0, 0}, true},   // sphere of 0.5 reaches 0.95 < 1
        {"Clear", {1.55f, 0, 0}, false},
        {"Corner", {1.1f, 1.1f, 0}, false},  // bounds overlap, shapes do not
        {"Inside", {0, 0.2f, 0}, true},
        {"Below", {0, -1.4f, 0}, true},
    };
    std::vector<eng::Collider*> expected;
    for (const Place& p : places) {
        GameObject* g = GameObject::create(p.name);
        g->transform()->setPosition(p.at);
        g->addComponent<eng::Rigidbody>();
        auto* s = g->addComponent<eng::SphereCollider>(0.5f);
        if (p.inside) expected.push_back(s);
    }
    // A static box whose corner lies just outside the sphere.
    GameObject* box = GameObject::create("Box");
    box->transform()->setPosition({1.2f, 0, 1.2f});
    box->transform()->setEulerAngles({0, 45, 0});
    box->addComponent<eng::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});

    auto found = eng::physics::overlapSphere({0, 0, 0}, 1.0f);
    // Comparing vectors also compares order, so the colliders must come back in the order they
    // were created: Touching, Inside, Below.
    EXPECT_EQ(found, expected) << names(found);

    // Layer mask and triggers.
    GameObject* below = GameObject::find("Below");
    below->setLayer(8);
    below->getComponent<eng::SphereCollider>()->setTrigger(true);
    // Below matches the mask but is now a trigger, so the default query must skip it. Mid is on
    // this layer too, but inactive.
    found = eng::physics::overlapSphere({0, 0, 0}, 1.0f, eng::physics::layerMask({"Block"}));
    EXPECT_TRUE(found.empty());
    found = eng::physics::overlapSphere({0, 0, 0}, 1.0f, eng::physics::layerMask({"Block"}), QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), below);
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // Starts at the very centre of Near, so the first surface that counts is the front of Mid.
    ASSERT_TRUE(eng::physics::raycast({0, 0, 2}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, mid);
}

TEST_F(QueryTest, DegenerateQueriesReturnNothing) {
    RaycastHit hit;
    // Each of these queries is placed so that Near would be found with ordinary values; only the
    // zero direction, the zero or negative length, or the negative radius can make it fail.
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 0}, 100, kAllLayers, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 0, kAllLayers, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, -5, kAllLayers, hit));
    EXPECT_TRUE(eng::physics::overlapSphere({0, 0, 2}, -1).empty());
    // An infinite ray is fine.
    EXPECT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, eng::physics::kInfinity, kAllLayers, hit));
}

}  // namespace
}  // namespace physics_test
