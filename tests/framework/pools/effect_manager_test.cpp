/*
 * Follows particle effects through EffectManager: taken from a named pool or as a loose copy,
 * placed under a parent, and returned to the pool. The template is a burst of about half a second,
 * so stepping one second is enough to see what happens once it has stopped. A pooled effect goes
 * back by itself when it stops, unless looping or a lifetime takes over that decision. Tests read
 * the outcome from the object's active flag, its parent and the pool's stack.
 */
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "framework/pools/effect_manager.h"
#include "support/runtime_fixture.h"

using eng::GameObject;
using namespace VornUtils;

namespace {

// A short one-shot burst: plays about half a second, then stops by itself.
GameObject* buildBurst() {
    GameObject* go = GameObject::create("Boom");
    auto* ps = go->addComponent<eng::ParticleSystem>();
    ps->looping = false;
    // Five particles start at once and live 0.3 seconds within a duration of 0.2, and rateOverTime
    // is zero so that no others follow. All is over well before the one second that the tests
    // step.
    ps->duration = 0.2f;
    ps->startLifetime = eng::MinMax(0.3f);
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 5}};
    return go;
}

// Registers the Boom template and makes one manager for each test. Templates are shared state, so
// they are cleared both before and after.
class EffectManagerTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::templates::clear();
        // The manager is asked for "Boom" and looks under "particles/" itself, so the template
        // needs the full path.
        eng::templates::add("particles/Boom", buildBurst);
        manager_ = GameObject::create("Effects")->addComponent<EffectManager>();
    }
    void TearDown() override {
        eng::templates::clear();
        RuntimeTest::TearDown();
    }
    BhvEasyPool* boomPool() { return manager_->GetPool("Boom"); }
    EffectManager* manager_ = nullptr;
};

TEST_F(EffectManagerTest, PooledEffectReturnsItselfWhenItStopsAndPlaysAgainWhenReused) {
    BhvParticlesCtrl* fx = manager_->GetParticles("Boom", true);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(EffectManager::Instace.get(), manager_);
    EXPECT_EQ(fx->gameObject()->name(), "Boom");
    EXPECT_TRUE(fx->reportsStop());
    GameObject* go = fx->gameObject();
    // Counted while the effect is out, so one more on the stack afterwards means that this effect
    // came back.
    size_t freeBefore = boomPool()->stack.size();
    // The effect needs a frame to start playing before its state can be checked.
    step();
    ASSERT_TRUE(fx->particle()->isPlaying());
    stepSeconds(1.0);
    // A returned effect is switched off and hangs under the pool's transform, not under its former
    // parent.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), boomPool()->transform());
    EXPECT_EQ(boomPool()->stack.size(), freeBefore + 1);

    BhvParticlesCtrl* again = manager_->GetParticles("Boom", true);
    EXPECT_EQ(again, fx);  // last in, first out
    step();
    EXPECT_TRUE(again->particle()->isPlaying());
}

TEST_F(EffectManagerTest, LoopingOrLifetimeDecidesWhenTheEffectIsReturned) {
    // An endless effect gives no useful stop signal, so SetLoop(true) turns the report off and the
    // effect stays out until someone returns it.
    BhvParticlesCtrl* looped = manager_->GetParticles("Boom", true)->SetLoop(true);
    EXPECT_TRUE(looped->particle()->looping);
    EXPECT_FALSE(looped->reportsStop());

    // The looped effect is still out, so this is a different object and the two can be watched
    // side by side.
    BhvParticlesCtrl* timed = manager_->GetParticles("Boom", true)->SetLifeTime(2.0f);
    EXPECT_FALSE(timed->reportsStop());
    stepSeconds(1.0);
    EXPECT_TRUE(timed->gameObject()->activeSelf());  // stopped playing, but its time is not up
    // 2.1 seconds in total, just past the lifetime of 2.
    stepSeconds(1.1);
    EXPECT_FALSE(timed->gameObject()->activeSelf());
    EXPECT_TRUE(looped->gameObject()->activeSelf());

    // A lifetime of zero means no time limit and brings the stop report back, even for the effect
    // that was set to loop.
    EXPECT_TRUE(looped->SetLifeTime(0)->reportsStop());
}

TEST_F(EffectManagerTest, UnpooledEffectIsLeftWhereItIsWhenItStops) {
    BhvParticlesCtrl* fx = manager_->GetParticles("Boom", false);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->gameObject()->name(), "Boom");
    // There is no pool to go back to, so the stop is not reported and the caller stays responsible
    // for the object.
    EXPECT_FALSE(fx->reportsStop());
    stepSeconds(1.0);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->transform()->parent(), nullptr);
}

TEST_F(EffectManagerTest, AddParticlesAtPlacesUnderTheParentAndZeroScaleMeansUnit) {
    GameObject* cube = GameObject::create("Cube");
    // Away from the origin, so a local position of zero can only mean that the effect sits on the
    // cube.
    cube->transform()->setPosition({4, 0, 2});
    // A scale of zero would make the effect invisible, so it is read as "not given" and becomes
    // one.
    BhvParticlesCtrl* fx = manager_->AddParticlesAt(cube->transform(), "Boom", eng::Vec3::zero());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent(), cube->transform());
    EXPECT_EQ(fx->transform()->localScale(), eng::Vec3::one());
    EXPECT_EQ(fx->transform()->localPosition(), eng::Vec3::zero());
    EXPECT_EQ(fx->transform()->localRotation(), eng::Quat::identity());

    // A second call reuses the child instead of taking another copy.
    EXPECT_EQ(manager_->AddParticlesAt(cube->transform(), "Boom", {2, 2, 2}), fx);
    EXPECT_EQ(fx->transform()->localScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_EQ(cube->transform()->childCount(), 1);
}

TEST_F(EffectManagerTest, RemovingEffectsReturnsThemToTheirPools) {
    GameObject* cube = GameObject::create("Cube");
    GameObject* nested = GameObject::create("Nested");
    nested->transform()->setParent(cube->transform());
    BhvParticlesCtrl* a = manager_->AddParticlesAt(cube->transform(), "Boom");
    BhvParticlesCtrl* b = manager_->AddParticlesAt(nested->transform(), "Boom");

    // Looks at the cube's own child only, so the effect under Nested stays in place.
    manager_->RemoveParticlesAt(cube->transform(), "Boom");
    EXPECT_EQ(a->transform()->parent(), boomPool()->transform());
    EXPECT_EQ(b->transform()->parent(), nested->transform());

    // Goes down the whole hierarchy and so reaches the effect one level deeper.
    manager_->RemoveAllParticlesAt(cube->transform());
    EXPECT_EQ(b->transform()->parent(), boomPool()->transform());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(EffectManagerTest, MissingEffectIsReportedAndReturnsAreLeftAlone) {
    EXPECT_EQ(manager_->GetParticles("Nope", true), nullptr);
    EXPECT_TRUE(eng::log::contains("Nope 对象池创建失败，不存在路径:particles/Nope", eng::log::Level::Warning));
    // The Ref turns false once its object is destroyed, so it can tell whether PutParticles got
    // rid of an object that has no pool.
    eng::Ref<GameObject> stray(GameObject::create("Nope"));
    manager_->PutParticles(stray.get(), "Nope");
    // Gives a deferred destruction the chance to take place before the check.
    step();
    EXPECT_TRUE(stray);
    EXPECT_TRUE(stray->activeSelf());

    manager_->CreatePool("Boom", 1);
    // Creating a pool that exists leaves just a note at info level, unlike the missing template
    // above, which is a warning.
    manager_->CreatePool("Boom", 1);
    EXPECT_TRUE(eng::log::contains("Boom 对象池已生成，请勿重复创建", eng::log::Level::Info));
}

}  // namespace
