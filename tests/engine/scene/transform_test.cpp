/*
 * Checks rotation conventions and the way world poses pass through a hierarchy of transforms.
 * Expected values are either worked out by hand or rebuilt from simpler rotations, and are
 * compared within a small tolerance. The last test makes a parent compute its inverse, changes
 * something above the child, and then checks that a new world pose still lands in the right place.
 */
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

// Compares each axis on its own, so eps bounds the error per component, not the distance between
// the points.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public cmtest::RuntimeTest {};

TEST_F(TransformTest, LeftHandedAxesAndEulerOrder) {
    // +90 about Y turns forward into right; +90 about X tips forward down.
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    // Z applies first, then X, then Y.
    Quat q = Quat::euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts on the vector first. The test vector lies
    // on no axis, so a wrong order shows up.
    Quat manual = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) * Quat::angleAxis(50, Vec3::forward());
    expectNear(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
    // Euler angles read back in [0, 360).
    expectNear(Quat::euler(30, 40, 50).eulerAngles(), {30, 40, 50}, 1e-3f);
    // An angle of -30 reads back as -30 + 360 = 330.
    expectNear(Quat::euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    GameObject* p = GameObject::create("p");
    GameObject* c = GameObject::create("c");
    p->transform()->setPosition({1, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    c->transform()->setParent(p->transform(), false);
    c->transform()->setLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (1, 0,
    // 0) to (3, 0, 0).
    expectNear(c->transform()->position(), {3, 0, 0});
    expectNear(c->transform()->forward(), Vec3::right());
    // Moving the parent moves the child's cached world pose.
    p->transform()->setPosition({0, 5, 0});
    expectNear(c->transform()->position(), {2, 5, 0});
    // Re-parenting keeps the world pose by default.
    c->transform()->setParent(nullptr);
    expectNear(c->transform()->position(), {2, 5, 0});
    // With no parent left, the child's own scale has to take over the factor of 2 it used to
    // inherit.
    expectNear(c->transform()->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, LookAtRotateAndInverseTransforms) {
    GameObject* go = GameObject::create("g");
    go->transform()->setPosition({1, 1, 1});
    go->transform()->lookAt({1, 1, 5});
    expectNear(go->transform()->forward(), Vec3::forward());
    go->transform()->rotate({0, 90, 0}, Space::World);
    expectNear(go->transform()->forward(), Vec3::right());
    // The point lies one unit along the object's new forward, so locally it is about (0, 0, 1).
    // The next check only asks that the two conversions undo each other.
    Vec3 local = go->transform()->inverseTransformPoint({2, 1, 1});
    expectNear(go->transform()->transformPoint(local), {2, 1, 1});
}

// A pose set in world space under a parent that changed in between: the
// parent's kept inverse must follow every kind of change above the child.
struct AncestorChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and receive the
    // transforms as arguments.
    void (*apply)(Transform* grand, Transform* parent, Transform* other);
};

TEST_F(TransformTest, WorldPoseSetUnderAChangedParentLandsWhereAsked) {
    const AncestorChange changes[] = {
        {"nothing", [](Transform*, Transform*, Transform*) {}},
        {"parent moved", [](Transform*, Transform* p, Transform*) { p->setLocalPosition({4, -1, 2}); }},
        {"parent turned", [](Transform*, Transform* p, Transform*) { p->setLocalEulerAngles({10, 70, -20}); }},
        {"parent scaled", [](Transform*, Transform* p, Transform*) { p->setLocalScale({0.5f, 3, 1}); }},
        {"parent placed in world space", [](Transform*, Transform* p, Transform*) {
             p->setPositionAndRotation({-3, 2, 1}, Quat::euler(0, -45, 30));
         }},
        {"grandparent moved", [](Transform* g, Transform*, Transform*) { g->setPosition({0, 9, -4}); }},
        {"grandparent moved twice unread",
         [](Transform* g, Transform*, Transform*) {
             // Two changes with no read in between: the second arrives while the poses below are
             // already out of date.
             g->setPosition({1, 1, 1});
             g->rotate(Vec3{0, 30, 0});
         }},
        {"parent re-parented", [](Transform*, Transform* p, Transform* o) { p->setParent(o, false); }},
    };
    for (const AncestorChange& change : changes) {
        SCOPED_TRACE(change.name);
        // Each round builds its own hierarchy, so no change carries over into the next one.
        Transform* grand = GameObject::create("grand")->transform();
        Transform* parent = GameObject::create("parent")->transform();
        Transform* other = GameObject::create("other")->transform();
        Transform* child = GameObject::create("child")->transform();
        grand->setPosition({1, 2, 3});
        grand->setEulerAngles({0, 30, 0});
        other->setPosition({-5, 0, 7});
        other->setEulerAngles({45, 0, 0});
        other->setLocalScale({2, 2, 2});
        // Passing false keeps the local values, so the parent stands at (1, 2, 3) + (0, 1, 0) =
        // (1, 3, 3) once its local position is set.
        parent->setParent(grand, false);
        parent->setLocalPosition({0, 1, 0});
        parent->setLocalScale({2, 1, 1});
        child->setParent(parent, false);

        // Setting a world pose needs the parent's inverse, so this makes the parent keep one.
        // Without it the change below would have nothing to make stale.
        child->setPositionAndRotation({1, 1, 1}, Quat::euler(0, 90, 0));
        expectNear(child->position(), {1, 1, 1});
        change.apply(grand, parent, other);
        const Quat q = Quat::euler(20, -60, 5);
        // Comes straight after the change, with no read of the child or parent that could refresh
        // the inverse first.
        child->setPositionAndRotation({-2, 0.5f, 4}, q);
        expectNear(child->position(), {-2, 0.5f, 4});
        expectNear(child->rotation() * Vec3(1, 2, 3), q * Vec3(1, 2, 3));
        expectNear(parent->inverseTransformPoint(parent->transformPoint({3, -1, 2})), {3, -1, 2});
    }
}

}  // namespace
