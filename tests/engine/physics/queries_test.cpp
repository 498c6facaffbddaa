/*
 * Checks ray casts and sphere overlaps against a small scene laid out along +z, where expected
 * answers follow from simple arithmetic. A ray from z = -1 along +z meets a surface at z after z +
 * 1 units, so a unit cube centred at z = 2 is hit at 1.5 + 1 = 2.5. The fixture builds that scene
 * without gravity, and tests then move, hide or add objects and query again, often with no step in
 * between. The repeated ray is held to two things: the same answer as a fresh cast, and a count of
 * the casts it really made.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::physics::kAllLayers;
using eng::physics::QueryTriggers;
using eng::physics::RaycastHit;

// Used only to make a failed overlap comparison readable, since the vectors themselves hold
// pointers.
std::string names(const std::vector<eng::Collider*>& cs) {
    std::string s;
    for (auto* c : cs) s += c->gameObject()->name() + " ";
    return s;
}

class QueryTest : public PhysicsTest {
protected:
    // The base set-up must run first, because the layer name, the gravity and the objects all go
    // into the world it prepares. RepeatedRayAnswersAsAFreshCastAfterEveryChange also calls this
    // by hand, so it has to work more than once within a test.
    void SetUp() override {
        PhysicsTest::SetUp();
        eng::physics::setLayerName(8, "Block");
        // Without gravity the cubes stay on the ray's line while tests run steps, so only the
        // change under test moves them.
        eng::physics::world().setGravity({});
        // Along +z: a cube on Default, a cube on Block, a static wall on Default,
        // and a trigger in front of them all.
        near = cube("Near", {0, 0, 2});
        mid = cube("Mid", {0, 0, 4});
        mid->setLayer(8);
        wall = GameObject::create("Wall");
        wall->transform()->setPosition({0, 0, 6});
        // One unit thick, so the front face is at z = 5.5, 6.5 from the usual ray start.
        wall->addComponent<eng::BoxCollider>(Vec3{4, 4, 1});
        zone = GameObject::create("Zone");
        zone->transform()->setPosition({0, 0, 0.8f});
        zone->addComponent<eng::SphereCollider>(0.3f)->setTrigger(true);
    }
    // Assigned anew by each SetUp call; a pointer copied out before a second call refers to the
    // earlier scene.
    GameObject *near = nullptr, *mid = nullptr, *wall = nullptr, *zone = nullptr;
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitAndHonoursTheLayerMask) {
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, kAllLayers, hit));
    // The zone is closer to the start than this cube, so the default cast must have passed through
    // a trigger.
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_EQ(hit.rigidbody, body(near));
    EXPECT_EQ(hit.collider, near->getComponent<eng::BoxCollider>());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // Bit 8, from the name given in SetUp. With Default masked out the ray passes through Near and
    // reaches Mid's face at z = 3.5.
    unsigned block = eng::physics::layerMask({"Block"});
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, block, hit));
    EXPECT_EQ(hit.gameObject, mid);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Clearing bit 8 and bit 0 leaves out both layers the scene uses, so nothing remains to hit.
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, ~block & ~1u, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 2.4f, kAllLayers, hit));  // too short

    // Triggers only when asked for.
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, kAllLayers, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject, zone);
    // The zone has a collider but no body, so the hit must clear the rigidbody that an earlier
    // cast into the same struct may have left.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    // The direction has length 2 on purpose: distances must still come out in world units, 6.5 for
    // the wall and not half of that. The zone is missing from the three hits because triggers are
    // left out by default.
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
    ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, 1u, hit));
    EXPECT_EQ(hit.gameObject, fresh);
    auto hits = eng::physics::raycastAll({0, 0, -1}, {0, 0, 1}, 100, 1u);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[1].distance, 10.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheCollidersWithinItsRadius) {
    // The fixture's objects would otherwise be found too: Near's face and the zone lie close to
    // the origin.
    for (GameObject* g : {near, mid, wall, zone}) g->setActive(false);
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
        // Collected in creation order, and the vectors are compared whole, so the query must
        // return colliders in that order as well. Corner is left out because its centre is 1.1 *
        // 1.414 = 1.56 away, which leaves a gap of 1.06 after its radius, beyond the query's 1.
        if (p.inside) expected.push_back(s);
    }
    // A static box whose corner lies just outside the sphere.
    GameObject* box = GameObject::create("Box");
    box->transform()->setPosition({1.2f, 0, 1.2f});
    // Turned like this, a face looks at the origin from about 1.70 - 0.25 = 1.45, yet the box's
    // bounds start near 0.85 on x and z. A test of bounds alone would report it.
    box->transform()->setEulerAngles({0, 45, 0});
    box->addComponent<eng::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});

    auto found = eng::physics::overlapSphere({0, 0, 0}, 1.0f);
    EXPECT_EQ(found, expected) << names(found);

    // Layer mask and triggers.
    GameObject* below = GameObject::find("Below");
    below->setLayer(8);
    below->getComponent<eng::SphereCollider>()->setTrigger(true);
    // Below is the only active object on Block, and being a trigger it is skipped until the next
    // query asks for triggers.
    found = eng::physics::overlapSphere({0, 0, 0}, 1.0f, eng::physics::layerMask({"Block"}));
    EXPECT_TRUE(found.empty());
    found = eng::physics::overlapSphere({0, 0, 0}, 1.0f, eng::physics::layerMask({"Block"}), QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), below);
}

// A ray cast again and again: after each change of the world it answers what a
// fresh cast answers, and it casts again only when the change could matter.
struct WorldChange {
    const char* name;
    void (*apply)(GameObject* near, GameObject* far, GameObject* wall);
    // The answer expected after the change, as a name because the object may be created by the
    // change itself.
    const char* hitName;
    float distance;
    // True when the change touches what the ray hit or could hit, so one more real cast is due;
    // false when the stored answer must be reused.
    bool recast;
};

TEST_F(QueryTest, RepeatedRayAnswersAsAFreshCastAfterEveryChange) {
    // Leaves out layer 9 so that one case can move Near out of the ray's sight by its layer alone.
    const unsigned mask = ~(1u << 9);
    const WorldChange changes[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*) {}, "Near", 2.5f, false},
        {"a far cube placed elsewhere",
         [](GameObject*, GameObject* f, GameObject*) { f->transform()->setPosition({12, 3, 1}); }, "Near", 2.5f,
         false},
        {"a far cube flying elsewhere",
         [](GameObject*, GameObject* f, GameObject*) {
             f->getComponent<eng::Rigidbody>()->setVelocity({3, 0, 0});
             steps(10);
         },
         "Near", 2.5f, false},
        {"near placed aside", [](GameObject* n, GameObject*, GameObject*) { n->transform()->setPosition({3, 0, 2}); },
         "Mid", 4.5f, true},
        {"near flying aside",
         [](GameObject* n, GameObject*, GameObject*) {
             n->getComponent<eng::Rigidbody>()->setVelocity({5, 0, 0});
             steps(30);
         },
         "Mid", 4.5f, true},
        {"near moved by its body",
         [](GameObject* n, GameObject*, GameObject*) {
             // Takes the body's route instead of the transform's, with a step to carry the move
             // out before the ray asks again.
             n->getComponent<eng::Rigidbody>()->movePosition({3, 0, 2});
             steps(1);
         },
         "Mid", 4.5f, true},
        {"a far cube placed in the ray",
         [](GameObject*, GameObject* f, GameObject*) { f->transform()->setPosition({0, 0, 1}); }, "Far", 1.5f, true},
        {"near's box grown", [](GameObject* n, GameObject*, GameObject*) {
             // Depth 3 around z = 2 brings the front face to 0.5, so the distance falls from 2.5
             // to 1.5. The same object is hit, yet the stored answer is stale.
             n->getComponent<eng::BoxCollider>()->setSize({1, 1, 3});
         }, "Near", 1.5f, true},
        {"near's box shifted off the ray", [](GameObject* n, GameObject*, GameObject*) {
             n->getComponent<eng::BoxCollider>()->setCenter({2, 0, 0});
         }, "Mid", 4.5f, true},
        {"near scaled", [](GameObject* n, GameObject*, GameObject*) { n->transform()->setLocalScale({1, 1, 3}); },
         "Near", 1.5f, true},
        {"near made a trigger",
         [](GameObject* n, GameObject*, GameObject*) { n->getComponent<eng::BoxCollider>()->setTrigger(true); },
         "Mid", 4.5f, true},
        {"near's collider disabled",
         [](GameObject* n, GameObject*, GameObject*) { n->getComponent<eng::BoxCollider>()->setEnabled(false); },
         "Mid", 4.5f, true},
        {"near deactivated", [](GameObject* n, GameObject*, GameObject*) { n->setActive(false); }, "Mid", 4.5f, true},
        {"near on a layer the ray skips", [](GameObject* n, GameObject*, GameObject*) { n->setLayer(9); }, "Mid", 4.5f,
         true},
        {"the static wall placed in front",
         [](GameObject*, GameObject*, GameObject* w) { w->transform()->setPosition({0, 0, 0.5f}); }, "Wall", 1.0f,
         true},
        {"a new cube in the ray", [](GameObject*, GameObject*, GameObject*) { cube("Fresh", {0, 0, 0.5f}); }, "Fresh",
         1.0f, true},
    };
    for (const WorldChange& change : changes) {
        SCOPED_TRACE(change.name);
        SetUp();  // a fresh world for each change
        // Starts 10 units to the side, so a change to it matters only if it enters the ray. It
        // must be created after SetUp to belong to the new scene.
        GameObject* far = cube("Far", {10, 0, 2});
        eng::physics::RepeatedRay ray;
        RaycastHit hit;
        ASSERT_TRUE(ray.cast({0, 0, -1}, {0, 0, 1}, 100, mask, hit));
        ASSERT_EQ(hit.gameObject, near);
        ASSERT_TRUE(ray.cast({0, 0, -1}, {0, 0, 1}, 100, mask, hit));
        // The second, identical call was answered from the stored hit. The ray object is new in
        // each round, so its count starts over.
        ASSERT_EQ(ray.casts(), 1);

        change.apply(near, far, wall);
        RaycastHit cached, fresh;
        ASSERT_TRUE(ray.cast({0, 0, -1}, {0, 0, 1}, 100, mask, cached));
        // The reference answer. The comparisons below are exact, without tolerance, because a
        // reused hit must equal a new one in every field.
        ASSERT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 100, mask, fresh));
        EXPECT_EQ(cached.gameObject, fresh.gameObject);
        EXPECT_EQ(cached.collider, fresh.collider);
        EXPECT_EQ(cached.distance, fresh.distance);
        EXPECT_EQ(cached.point, fresh.point);
        EXPECT_EQ(cached.normal, fresh.normal);
        ASSERT_NE(cached.gameObject, nullptr);
        EXPECT_EQ(cached.gameObject->name(), change.hitName);
        EXPECT_NEAR(cached.distance, change.distance, 1e-3f);
        // The count includes the first cast, so 2 means exactly one recast.
        EXPECT_EQ(ray.casts(), change.recast ? 2 : 1);
        // And quiet again once the change is answered.
        ASSERT_TRUE(ray.cast({0, 0, -1}, {0, 0, 1}, 100, mask, cached));
        EXPECT_EQ(ray.casts(), change.recast ? 2 : 1);
    }
}

// The start is Near's centre, so Near is passed over and the ray goes on to Mid.
TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast({0, 0, 2}, {0, 0, 1}, 100, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, mid);
}

TEST_F(QueryTest, DegenerateQueriesReturnNothing) {
    RaycastHit hit;
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 0}, 100, kAllLayers, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, 0, kAllLayers, hit));
    EXPECT_FALSE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, -5, kAllLayers, hit));
    // The centre lies inside Near, so only the negative radius can make this empty.
    EXPECT_TRUE(eng::physics::overlapSphere({0, 0, 2}, -1).empty());
    // An infinite ray is fine.
    EXPECT_TRUE(eng::physics::raycast({0, 0, -1}, {0, 0, 1}, eng::physics::kInfinity, kAllLayers, hit));
}

}  // namespace
}  // namespace physics_test
