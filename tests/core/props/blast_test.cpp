#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "props_fixture.h"

namespace {

using propstest::PropsTest;

TEST(BlastStrength, ByDistanceForTheDefaultAndTheHammer) {
    Boom normal;  // radius 2, decay 0.5, power 50
    Boom hammer;
    hammer.damageRange = 20.0f;
    hammer.damageDecay = 1.7f;
    struct Case {
        const Boom* blast;
        float distance, strength;
    };
    for (Case c : {Case{&normal, 0.0f, 25.0f}, Case{&normal, 0.9f, 25.0f}, Case{&normal, 0.999f, 25.0f},
                   Case{&normal, 1.0f, 0.0f}, Case{&normal, 1.9f, 0.0f},
                   Case{&hammer, 0.0f, -35.0f}, Case{&hammer, 9.9f, -35.0f}, Case{&hammer, 10.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(c.blast->StrengthAt(c.distance), c.strength) << c.distance;
    }
    Boom none;
    none.damageRange = 0.0f;
    EXPECT_EQ(none.StrengthAt(0.0f), 0.0f);
}

// The blast stands at 2.5: on the floor only the hammer's wide pull reaches
// cubes. Lowered by hand, a default blast pushes the near cube away, leaves
// the far one, removes none and moves nothing that is not a cube.
TEST_F(PropsTest, ABlastPushesNearCubesAwayAndRemovesNone) {
    buildEmpty();
    BlockCtrl* near = place(0, {0.6f, 0.0f, 0.0f});
    BlockCtrl* far = place(2, {3.0f, 0.0f, 0.0f});
    eng::GameObject* crate = eng::GameObject::create("Crate");
    crate->transform()->setPosition({-0.6f, 0.5f, 0.0f});
    crate->addComponent<eng::BoxCollider>();
    auto* crateBody = crate->addComponent<eng::Rigidbody>();
    stepSeconds(0.5);
    const std::size_t before = cubesInPlay().size();
    const eng::Vec3 nearBefore = near->blockrigidbody->velocity();
    const eng::Vec3 farBefore = far->blockrigidbody->velocity();

    eng::GameObject* go = eng::instantiate(PropManager::Instance->Boom, PropManager::Instance->transform());
    go->transform()->setPosition({0.0f, 0.5f, 0.0f});
    go->setActive(true);
    step(2);
    Boom* blast = go->getComponent<Boom>();
    EXPECT_EQ(blast->Pushed(), 1);
    // The field keeps pulling both toward the centre meanwhile; the blast's push is what stands out.
    EXPECT_GT(near->blockrigidbody->velocity().x - nearBefore.x, 0.8f);
    EXPECT_LT((far->blockrigidbody->velocity() - farBefore).magnitude(), 0.5f);
    EXPECT_NEAR(crateBody->velocity().x, 0.0f, 0.5f);
    EXPECT_EQ(cubesInPlay().size(), before);
    stepSeconds(3.1);
    EXPECT_TRUE(blasts().empty()) << "gone 3 s later";
}

TEST_F(PropsTest, BlackCubesTouchingSetOffABlastAtTheirPlace) {
    buildEmpty();
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLACKBOOMTOUCH, eng::Vec3{1.0f, 0.3f, -2.0f}, true);
    step();
    ASSERT_EQ(blasts().size(), 1u);
    const eng::Vec3 at = blasts().front()->transform()->position();
    EXPECT_EQ(at, eng::Vec3(1.0f, PropManager::kBlastHeight, -2.0f));
    EXPECT_TRUE(blasts().front()->isBoomPartic);
}

}  // namespace

namespace {

// A blast of no radius pushes nothing and says so; a cube on the blast point gets no NaN.
TEST_F(PropsTest, DegenerateBlastsPushNothingAndNeverNaN) {
    buildEmpty();
    BlockCtrl* cube = place(0, {1.0f, 0.0f, 1.0f});
    stepSeconds(0.3);
    struct Case {
        float range;
        eng::Vec3 at;
        const char* name;
    };
    for (Case c : {Case{0.0f, {1.0f, 0.5f, 1.0f}, "no radius"}, Case{2.0f, cube->blockrigidbody->worldCenterOfMass(), "on the cube"}}) {
        SCOPED_TRACE(c.name);
        eng::log::clearCaptured();
        eng::GameObject* go = eng::instantiate(PropManager::Instance->Boom, PropManager::Instance->transform());
        go->getComponent<Boom>()->damageRange = c.range;
        go->transform()->setPosition(c.at);
        go->setActive(true);
        step(2);
        const eng::Vec3 v = cube->blockrigidbody->velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_TRUE(std::isfinite(cube->transform()->position().x));
        if (c.range == 0.0f) {
            EXPECT_EQ(go->getComponent<Boom>()->Pushed(), 0);
            EXPECT_TRUE(eng::log::contains("pushes nothing", eng::log::Level::Warning));
        }
    }
}

}  // namespace
