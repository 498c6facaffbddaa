/*
 * Builds the same pile of sixteen bodies twice, runs each for 5000 fixed steps and compares the
 * final positions and rotations byte by byte. run() resets the engine first and creates its
 * objects in a fixed order, so both calls start from the same state. A third, much shorter run
 * shows that the poses change over time.
 */
#include <cstring>

#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Pull : Component {
    void onFixedStep() override {
        auto* rb = gameObject()->getComponent<eng::Rigidbody>();
        Vec3 p = transform()->position();
        // The pull grows with distance: at x = 3 the force along x is -6. Height is left to
        // gravity.
        rb->addForce(Vec3{-p.x, 0, -p.z} * 2.0f);
    }
};

// A pile of cubes and spheres pulled toward the centre, blown apart now and then.
std::vector<float> run(int stepsToRun) {
    eng::resetAll();
    GameObject* f = GameObject::create("Floor");
    f->transform()->setPosition({0, -0.5f, 0});
    f->addComponent<eng::BoxCollider>(Vec3{30, 1, 30});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 16; ++i) {
        GameObject* g = GameObject::create("B" + std::to_string(i));
        g->transform()->setPosition({float(i % 4) * 1.3f - 2, 1.0f + float(i / 4) * 1.2f, float(i % 3) - 1});
        g->transform()->setEulerAngles({float(i * 17 % 90), float(i * 31 % 360), 0});
        auto* rb = g->addComponent<eng::Rigidbody>();
        rb->setMass(1 + float(i % 3));
        if (i % 4 == 0)
            g->addComponent<eng::SphereCollider>(0.45f);
        else
            g->addComponent<eng::BoxCollider>();
        g->addComponent<Pull>();
        bodies.push_back(g);
    }
    for (int s = 0; s < stepsToRun; ++s) {
        // True at step 350 and then every 700 steps: seven blasts in 5000 steps, none in a run of
        // 10.
        if (s % 700 == 350)
            for (GameObject* g : bodies) g->getComponent<eng::Rigidbody>()->addExplosionForce(8, {0, 0, 0}, 12, 1, eng::ForceMode::Impulse);
        eng::runtime().frame(0.02);
    }
    std::vector<float> poses;
    for (GameObject* g : bodies) {
        Vec3 p = g->transform()->position();
        Quat q = g->transform()->rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST_F(PhysicsTest, SameSceneGivesBitIdenticalPosesAfterThousandsOfSteps) {
    std::vector<float> a = run(5000);
    std::vector<float> b = run(5000);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The scene did move: not a trivially frozen result.
    std::vector<float> early = run(10);
    // Every run returns seven floats per body for sixteen bodies, so a.size() is in range for
    // early too.
    EXPECT_NE(std::memcmp(a.data(), early.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace physics_test
