/*
 * Checks how rigid bodies move by setting one up, stepping the world and comparing the result with
 * values worked out by hand. Most tests turn gravity off, so that only the force, drag or
 * constraint in question acts. steps() gives exact times at 0.02 s per step, while frames() serves
 * where objects only need time to meet or settle. Loops clear away the earlier cube first, so that
 * no case runs into what another left behind.
 */
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using eng::ForceMode;
using eng::physics::world;

// Sets a body's velocity every physics step, as the game's launch pull does.
struct Driver : Component {
    Vec3 v;
    // Renewed before each step, so whatever contact or gravity did to the velocity in the last one
    // is overwritten, the y part included.
    void onFixedStep() override { gameObject()->getComponent<eng::Rigidbody>()->setVelocity(v); }
};

TEST_F(PhysicsTest, VelocitySetEveryStepMovesTheBodyAtThatSpeed) {
    // In the air without gravity, and sliding on a frictionless floor.
    for (bool onFloor : {false, true}) {
        // The first pass leaves a cube behind and has gravity off; the floor pass needs an empty
        // scene with gravity on.
        eng::resetAll();
        GameObject* c = cube("Cube", {0, 0.5f, 0});
        if (onFloor) {
            floor()->getComponent<eng::BoxCollider>()->setMaterial({0, 0});
            c->getComponent<eng::BoxCollider>()->setMaterial({0, 0});
        } else {
            eng::physics::world().setGravity({});
        }
        c->addComponent<Driver>()->v = {3, 0, -1.5f};
        // Measuring starts after ten steps, so that any settling at the start does not count.
        steps(10);
        Vec3 start = c->transform()->position();
        steps(50);  // one second
        Vec3 moved = c->transform()->position() - start;
        EXPECT_NEAR(moved.x, 3.0f, 1e-3f) << onFloor;
        EXPECT_NEAR(moved.z, -1.5f, 1e-3f) << onFloor;
        EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f) << onFloor;
    }
}

TEST_F(PhysicsTest, DragScalesVelocityByOneOverOnePlusDragDtEachStep) {
    world().setGravity({});
    for (float drag : {0.0f, 0.5f, 2.0f, 10.0f}) {
        GameObject* c = cube("Cube", {0, 0, 0});
        body(c)->setDrag(drag);
        body(c)->setAngularDrag(drag);
        body(c)->setVelocity({10, 0, 0});
        body(c)->setAngularVelocity({0, 4, 0});
        steps(10);
        // For drag 10 each step divides the speed by 1.2; ten steps leave about 0.16 of it, so 10
        // falls to about 1.6. Drag 0 keeps everything.
        float keep = std::pow(1.0f / (1.0f + drag * 0.02f), 10.0f);
        EXPECT_NEAR(body(c)->velocity().x, 10 * keep, 1e-3f) << "drag " << drag;
        EXPECT_NEAR(body(c)->angularVelocity().y, 4 * keep, 1e-3f) << "drag " << drag;
        // The next cube is created at the same spot, so this one has to be gone at once or the two
        // would collide.
        eng::destroyImmediate(c);
    }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    world().setGravity({});
    // Force and Acceleration are scaled by the 0.02 s step, Force and Impulse are divided by the
    // mass. That gives 0.1, 0.2, 5 and 10.
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units on 2 kg
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& k : cases) {
        GameObject* c = cube("Cube", {0, 0, 0});
        body(c)->setMass(2);
        // Added in onFixedStep: applies in that same step.
        struct Pusher : Component {
            ForceMode mode;
            // Limits the push to one step. If it were repeated, the second velocity check below
            // could not show that a force ends with its step.
            bool done = false;
            void onFixedStep() override {
                if (done) return;
                done = true;
                gameObject()->getComponent<eng::Rigidbody>()->addForce({10, 0, 0}, mode);
            }
        };
        // mode has no default, so it must be set before the first step calls onFixedStep.
        c->addComponent<Pusher>()->mode = k.mode;
        steps(1);
        EXPECT_NEAR(body(c)->velocity().x, k.expected, 1e-4f) << static_cast<int>(k.mode);
        steps(1);  // a force lasts one step only
        EXPECT_NEAR(body(c)->velocity().x, k.expected, 1e-4f) << static_cast<int>(k.mode);
        eng::destroyImmediate(c);
    }
}

TEST_F(PhysicsTest, ExplosionFallsOffLinearlyAndLiftsWithTheUpwardModifier) {
    world().setGravity({});
    const float radius = 10, force = 20;
    // The strength is force * (1 - distance / radius), with the distance taken to the cube's
    // centre: at 4.5 of 10 that is 20 * 0.55 = 11, although the near face is only 4 away.
    struct Case {
        Vec3 at;
        float upwards;
        float expectedSpeed;
    } cases[] = {
        {{4.5f, 0, 0}, 0, force * 0.55f},  // 0.45 of the radius: 55 %
        {{0, 0, -9}, 0, force * 0.1f},
        {{10.5f, 0, 0}, 0, 0},             // outside: nothing
        {{5, 0, 0}, 2, force * 0.5f},      // lifted, same strength
    };
    for (const Case& k : cases) {
        GameObject* c = cube("Cube", k.at);
        body(c)->addExplosionForce(force, {0, 0, 0}, radius, k.upwards, ForceMode::VelocityChange);
        // Read without a step in between: the velocity change of an explosion has to show at once.
        Vec3 v = body(c)->velocity();
        EXPECT_NEAR(v.magnitude(), k.expectedSpeed, 1e-4f) << k.at.x << "," << k.at.z;
        // A body that was not pushed has no direction to compare.
        if (k.expectedSpeed > 0) {
            // The modifier lowers the centre for the direction only, not for the strength. At {5,
            // 0, 0} with 2 the push points along (5, 2, 0), so about 0.37 of the speed goes
            // upward.
            Vec3 away = (k.at - Vec3{0, -k.upwards, 0}).normalized();
            EXPECT_NEAR(Vec3::dot(v.normalized(), away), 1.0f, 1e-5f);
        }
        if (k.upwards > 0) {
            EXPECT_GT(v.y, 0.1f * v.magnitude());
        }
        eng::destroyImmediate(c);
    }
    // The impulse form divides by the mass.
    GameObject* heavy = cube("Heavy", {4.5f, 0, 0});
    body(heavy)->setMass(4);
    body(heavy)->addExplosionForce(force, {0, 0, 0}, radius, 0, ForceMode::Impulse);
    EXPECT_NEAR(body(heavy)->velocity().x, force * 0.55f / 4, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndImpactsButStopsDynamicOnes) {
    world().setGravity({});
    GameObject* wall = cube("Wall", {0, 0, 0}, 2);
    body(wall)->setKinematic(true);
    GameObject* ball = cube("Ball", {-4, 0, 0});
    body(ball)->setVelocity({8, 0, 0});
    ContactLog* wallLog = contacts(wall);

    body(wall)->addForce({1000, 0, 0});
    body(wall)->addForce({1000, 0, 0}, ForceMode::Impulse);
    // Even a velocity set directly must not stick to a kinematic body; it is expected to read zero
    // below.
    body(wall)->setVelocity({5, 5, 5});
    frames(60);
    EXPECT_EQ(wall->transform()->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(body(wall)->velocity(), (Vec3{}));
    // The wall's face is at x = -1 and the ball's half size is 0.5, so contact puts its centre at
    // -1.5. The limit leaves 0.05 for overlap.
    EXPECT_LT(ball->transform()->position().x, -1.45f);  // stopped at the wall's face
    EXPECT_LE(body(ball)->velocity().x, 0.01f);
    EXPECT_GE(wallLog->count('B', "Ball"), 1);

    // movePosition sweeps the kinematic body and shoves the ball along.
    Vec3 ballBefore = ball->transform()->position();
    for (int i = 1; i <= 20; ++i) {
        // Targets are absolute, 0.05 further each time, with one step per call so that none is
        // skipped. The last one is x = -1.
        body(wall)->movePosition({-0.05f * i, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(wall->transform()->position().x, -1.0f, 1e-5f);
    EXPECT_LT(ball->transform()->position().x, ballBefore.x - 0.5f);

    // Setting its transform places it there, without a push.
    wall->transform()->setPosition({0, 6, 0});
    steps(1);
    EXPECT_EQ(body(wall)->position(), (Vec3{0, 6, 0}));
    EXPECT_EQ(body(wall)->velocity(), (Vec3{}));
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
    world().setGravity({});
    GameObject* c = cube("Cube", {0, 0, 0});
    body(c)->setVelocity({1, 0, 0});
    steps(5);
    c->transform()->setPosition({10, 2, 0});
    steps(1);
    // One step at speed 1 adds 0.02 to the new x of 10, which shows that the velocity outlived the
    // move.
    EXPECT_NEAR(c->transform()->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body(c)->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body(c)->velocity().x, 1.0f, 1e-5f);

    // Moving a parent moves the body with it, too.
    GameObject* holder = GameObject::create("Holder");
    c->transform()->setParent(holder->transform());
    // The holder was at the origin when the cube was attached, so the cube kept y = 2 and now goes
    // to 7.
    holder->transform()->setPosition({0, 5, 0});
    steps(1);
    EXPECT_NEAR(body(c)->position().y, 7.0f, 1e-4f);
}

TEST_F(PhysicsTest, ReactivatedBodyReentersAtItsTransformKeepingItsVelocity) {
    world().setGravity({});
    GameObject* c = cube("Cube", {0, 0, 0});
    body(c)->setVelocity({0, 0, 2});
    steps(5);
    c->setActive(false);
    EXPECT_FALSE(body(c)->inWorld());
    EXPECT_EQ(world().bodyCount(), 0);
    c->transform()->setPosition({5, 0, 0});
    steps(5);
    EXPECT_EQ(c->transform()->position(), (Vec3{5, 0, 0}));  // nothing moves it meanwhile
    c->setActive(true);
    steps(1);
    EXPECT_NEAR(c->transform()->position().x, 5.0f, 1e-5f);
    // Exactly one step at speed 2 from the new z of 0: the five steps spent inactive are not made
    // up for.
    EXPECT_NEAR(c->transform()->position().z, 0.04f, 1e-4f);
    EXPECT_NEAR(body(c)->velocity().z, 2.0f, 1e-5f);
    EXPECT_FALSE(body(c)->isSleeping());
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
    world().setGravity({});
    GameObject* c = cube("Cube", {0, 0, 0});
    // Without this, drag would slow the spin and w.x would no longer be 2 after 25 steps.
    body(c)->setAngularDrag(0);
    body(c)->setConstraints(eng::Freeze::PositionX | eng::Freeze::RotationY | eng::Freeze::RotationZ);
    body(c)->addForce({3, 3, 3}, ForceMode::VelocityChange);
    body(c)->addTorque({2, 2, 2}, ForceMode::VelocityChange);
    steps(25);
    Vec3 p = c->transform()->position();
    // Frozen axes are compared exactly, since they may not drift at all. The free ones travel 3 *
    // 0.5 s = 1.5.
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_NEAR(p.z, 1.5f, 1e-4f);
    Vec3 w = body(c)->angularVelocity();
    EXPECT_NEAR(w.x, 2.0f, 1e-4f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
}

TEST_F(PhysicsTest, SleepHoldsABodyUntilWokenAndGravityCanBeTurnedOff) {
    GameObject* c = cube("Cube", {0, 5, 0});
    steps(1);
    // Put to sleep in mid-air, so a step that still applied gravity would show in y.
    body(c)->sleep();
    EXPECT_TRUE(body(c)->isSleeping());
    float y = c->transform()->position().y;
    steps(20);
    EXPECT_EQ(c->transform()->position().y, y);
    body(c)->wakeUp();
    EXPECT_FALSE(body(c)->isSleeping());
    steps(20);
    EXPECT_LT(c->transform()->position().y, y - 0.5f);

    body(c)->setUseGravity(false);
    // Turning gravity off only ends the acceleration; the speed gained in the fall has to be
    // cleared as well for the cube to stay put.
    body(c)->setVelocity({});
    y = c->transform()->position().y;
    steps(20);
    EXPECT_NEAR(c->transform()->position().y, y, 1e-5f);
}

TEST_F(PhysicsTest, CentreOfMassFollowsTheColliderAndCanBeSet) {
    world().setGravity({});
    GameObject* c = GameObject::create("Offset");
    auto* rb = c->addComponent<eng::Rigidbody>();
    // The second vector shifts the box from the object's origin, and the centre of mass goes with
    // it to z = 2.
    c->addComponent<eng::BoxCollider>(Vec3{1, 1, 1}, Vec3{0, 0, 2});
    EXPECT_NEAR(rb->centerOfMass().z, 2.0f, 1e-6f);
    EXPECT_NEAR(rb->worldCenterOfMass().z, 2.0f, 1e-6f);
    // Spinning about the centre of mass swings the object's origin around it.
    rb->setAngularDrag(0);
    rb->setAngularVelocity({0, eng::kPi, 0});
    steps(50);  // half a turn
    // The origin starts 2 in front of the centre of mass and ends 2 behind it, at z = 4, while the
    // centre itself stays at 2.
    EXPECT_NEAR(c->transform()->position().z, 4.0f, 0.01f);
    EXPECT_NEAR(rb->worldCenterOfMass().z, 2.0f, 1e-3f);

    // A centre set by hand replaces the one taken from the collider; here it moves back to the
    // object's origin.
    rb->setCenterOfMass({});
    rb->setAngularVelocity({});
    steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().z, c->transform()->position().z, 1e-4f);
}

TEST_F(PhysicsTest, CollidersScaleWithTheObject) {
    floor();
    GameObject* big = cube("Big", {0, 3, 0});
    big->transform()->setLocalScale({2, 2, 2});
    GameObject* ball = GameObject::create("Ball");
    ball->transform()->setPosition({4, 3, 0});
    ball->transform()->setLocalScale({1, 3, 1});
    ball->addComponent<eng::Rigidbody>();
    ball->addComponent<eng::SphereCollider>(0.5f);  // the largest axis scales the radius
    frames(150);
    // Each rests at half its scaled height: the cube of 2 at 1.0, the ball at 0.5 * 3 = 1.5.
    EXPECT_NEAR(big->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.03f);

    // A scale change while in the world rebuilds the shape.
    big->transform()->setLocalScale({1, 1, 1});
    frames(60);
    // The smaller cube has to drop from 1.0 to 0.5; with the old shape it would have stayed where
    // it was.
    EXPECT_NEAR(big->transform()->position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
