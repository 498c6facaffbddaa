// Particle simulation runs in the frame update with or without drawing, so
// isPlaying and particle counts are right in headless runs.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

class ParticleTest : public cmtest::RuntimeTest {
protected:
    // Continuous emission is off, so particles come only from what a test adds, and the fixed seed
    // makes random values repeat. playOnAwake is set after the component is added, which works
    // because the system starts with a later step.
    ParticleSystem* make(bool playOnAwake = false) {
        auto* go = GameObject::create("FX");
        auto* ps = go->addComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 0;
        ps->startLifetime = 1.0f;
        ps->setSeed(7);
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsItsCountAtItsTimeAndTheyDieAfterTheirLifetime) {
    ParticleSystem* ps = make();
    ps->looping = false;
    ps->duration = 2;
    ps->bursts = {{0.5f, 12}};
    ps->play();
    stepSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    stepSeconds(0.2);
    // The clock is at 0.6 s, just past the burst at 0.5 s. These particles die at 1.5 s, before
    // the next check at 1.6 s.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    stepSeconds(1.0);  // lifetime 1 s from 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "the cycle of 2 s is not over";
    stepSeconds(0.6);
    // At 2.2 s the 2 s cycle is over and nothing is alive; a non-looping system needs both to
    // stop.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, NonLoopingSystemPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 2.0f;
    ps->bursts = {{0, 3}};
    ps->play();
    stepSeconds(1.0);
    EXPECT_TRUE(ps->isPlaying());
    // Emission ended at 0.5 s, but particles born at 0 live until 2 s, so the system still counts
    // as playing. The next check, at 2.1 s, comes after their death.
    EXPECT_FALSE(ps->isEmitting());
    stepSeconds(1.1);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRateAndLoopingRepeatsBursts) {
    ParticleSystem* ps = make();
    ps->rateOverTime = 20;
    // Longer than the whole run, so no particle dies and the count is simply the number emitted.
    ps->startLifetime = 10.0f;
    ps->duration = 1;
    ps->bursts = {{0.0f, 5}};
    ps->play();
    stepSeconds(2.5);
    // 20/s for 2.5 s, plus the burst at the start of three cycles.
    EXPECT_NEAR(ps->particleCount(), 50 + 15, 2);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionAndClearEmptiesAtOnce) {
    ParticleSystem* ps = make();
    ps->rateOverTime = 30;
    ps->play();
    stepSeconds(0.5);
    int n = ps->particleCount();
    EXPECT_GT(n, 10);
    ps->stop();
    // Unlike a run that ends by itself, stop() ends playing at once, even with particles alive.
    EXPECT_FALSE(ps->isPlaying());
    stepSeconds(0.3);
    EXPECT_LE(ps->particleCount(), n) << "no emission after stop";
    // The oldest particle is about 0.8 s old here, still under its 1 s lifetime.
    EXPECT_GT(ps->particleCount(), 0) << "living particles fade out";
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->play();
    stepSeconds(0.2);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWithTheObjectAndMaxParticlesCaps) {
    ParticleSystem* ps = make(true);
    ps->bursts = {{0, 500}};
    ps->maxParticles = 40;
    step();
    EXPECT_TRUE(ps->isPlaying());
    // The burst asks for 500 at time 0, so one step is enough to reach the cap.
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleTest, GravityAndScaleShapeTheMotion) {
    ParticleSystem* ps = make();
    ps->shape = ParticleShape::Point;
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 1;
    ps->scale = 2;
    ps->startSize = 0.5f;
    ps->emit(1);
    // emit() and simulate() drive the system directly, without play() or the frame loop.
    ps->simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // Velocity after 0.5 s of 2 × 9.81 m/s², position the sum of the steps.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(p.position.y, 0);
    EXPECT_FLOAT_EQ(p.size, 1.0f);
}

TEST_F(ParticleTest, BillboardsFaceTheCameraWithColourOverLife) {
    ParticleSystem* ps = make();
    ps->shape = ParticleShape::Point;
    ps->startSpeed = 0.0f;
    ps->startLifetime = 2.0f;
    ps->colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 0, 0, 0});
    ps->emit(1);
    // Half of the 2 s lifetime, so the colour is read at the gradient's midpoint: green and alpha
    // go from 1 to 0 and stand at 0.5.
    ps->simulate(1.0f);
    auto* camGo = GameObject::create("Cam");
    camGo->transform()->setPosition({0, 10, 0});
    camGo->transform()->lookAt({0, 0, 0});
    Camera* cam = camGo->addComponent<Camera>();
    Mat4 model;
    // The quad is built for this one camera, and the matrix to draw it with comes back through
    // model.
    const Mesh* m = ps->meshForCamera(*cam, model);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->positions.size(), 4u);
    // The quad lies in the plane seen by a camera looking down: all y equal.
    for (const Vec3& v : m->positions) EXPECT_NEAR(v.y, m->positions[0].y, 1e-5f);
    EXPECT_NEAR(m->colors[0].g, 0.5f, 1e-3f);
    EXPECT_NEAR(m->colors[0].a, 0.5f, 1e-3f);
}
