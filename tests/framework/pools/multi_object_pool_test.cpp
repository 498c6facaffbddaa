/*
 * Checks MultiObjectPool, which keeps one first-in, first-out queue of inactive cubes for each
 * tier. InitPool fills a queue from a template, Get hands out the front cube and grows the queue
 * before it runs dry, and Put cleans a cube and adds it at the back. The objects hang under a
 * common root, normally with one holder per tier between. Tests look into the pool's own maps to
 * compare exact objects and their order, and step the runtime before checking that something was
 * destroyed.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "framework/pools/multi_object_pool.h"
#include "support/runtime_fixture.h"

using eng::GameObject;
using VornUtils::MultiObjectPool;

namespace {

// Counts onCreate calls across all cubes, to show when a pooled cube really comes to life. SetUp
// sets it back to zero.
int g_cubeCreations = 0;
struct Cube : eng::Component {
    void onCreate() override { ++g_cubeCreations; }
};

// Registers the Block_3 template and keeps its handle for InitPool. The helpers read the queues
// and catch the pool's errors.
class MultiObjectPoolTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::templates::clear();
        g_cubeCreations = 0;
        cube_ = eng::templates::add("object/Block_3", [] {
            GameObject* go = GameObject::create("Block_3");
            go->addComponent<Cube>();
            // Not zero on purpose: pooled copies are expected at the origin, which shows that the
            // template's position is reset.
            go->transform()->setLocalPosition({1, 2, 3});
            return go;
        });
    }
    void TearDown() override {
        eng::templates::clear();
        RuntimeTest::TearDown();
    }
    static MultiObjectPool& pool() { return MultiObjectPool::Instance(); }
    // Lists a tier from front to back without taking anything out. The tier must have a pool,
    // since at() throws for a missing key.
    static std::vector<GameObject*> queued(PoolType t) {
        std::vector<GameObject*> out;
        for (auto& r : pool()._poolDic.at(t)) out.push_back(r.get());
        return out;
    }
    // Returns the message of a runtime_error, or an empty string if nothing was thrown. Exceptions
    // of other kinds pass through and fail the test.
    static std::string thrownBy(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    std::shared_ptr<eng::Template> cube_;
};

TEST_F(MultiObjectPoolTest, InitPoolFillsTheTiersHolderWithInactiveNamedCopies) {
    pool().InitPool(PoolType::Level_3, cube_, 5);
    GameObject* root = pool()._poolTotal.get();
    // The assertion has to stop the test here, as the root is dereferenced next.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "MgrPool");
    GameObject* holder = pool()._pathDic.at(PoolType::Level_3).get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Pool_Level_3");
    EXPECT_EQ(holder->transform()->parent(), root->transform());
    ASSERT_EQ(holder->transform()->childCount(), 5);
    for (GameObject* c : queued(PoolType::Level_3)) {
        EXPECT_EQ(c->name(), "Block_3");
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->transform()->parent(), holder->transform());
        EXPECT_EQ(c->transform()->position(), eng::Vec3::zero());
    }
    EXPECT_EQ(g_cubeCreations, 0);  // a pooled cube is created when first handed out
}

TEST_F(MultiObjectPoolTest, FiveGetsReturnTheFirstFiveCubesGrowingBeforeTheFifth) {
    pool().InitPool(PoolType::Level_3, cube_, 5);
    std::vector<GameObject*> first = queued(PoolType::Level_3);
    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool().Get(PoolType::Level_3));
    // Five minus four. The pool has not grown yet.
    EXPECT_EQ(pool().Count(PoolType::Level_3), 1);
    // With one cube left, this call first adds five clones of it and then hands out the front one:
    // 1 + 5 - 1 leaves 5. The original still comes out before its clones because they join behind
    // it.
    got.push_back(pool().Get(PoolType::Level_3));
    EXPECT_EQ(got, first);
    EXPECT_EQ(pool().Count(PoolType::Level_3), 5);
    for (GameObject* g : got) EXPECT_TRUE(g->activeSelf());
    // The five clones wait inactive in the queue, so their onCreate has not run and the count
    // stays at the five cubes handed out.
    EXPECT_EQ(g_cubeCreations, 5);

    // The clones of the fifth come next, in order, named like it.
    std::vector<GameObject*> clones = queued(PoolType::Level_3);
    for (GameObject* c : clones) EXPECT_EQ(c->name(), "Block_3");
    EXPECT_EQ(pool().Get(PoolType::Level_3), clones[0]);
    EXPECT_EQ(pool().Get(PoolType::Level_3), clones[1]);
}

TEST_F(MultiObjectPoolTest, ReturnedCubesQueueBehindTheOthersAndComeBackClean) {
    pool().InitPool(PoolType::Level_3, cube_, 3);
    GameObject* a = pool().Get(PoolType::Level_3);
    GameObject* arena = GameObject::create("Arena");
    a->transform()->setParent(arena->transform());
    // Parent, position and rotation are all changed, so that each reset made by Put can be seen.
    a->transform()->setPosition({4, 0, 9});
    a->transform()->setEulerAngles({0, 45, 0});

    pool().Put(PoolType::Level_3, a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool()._pathDic.at(PoolType::Level_3)->transform());
    EXPECT_EQ(a->transform()->localPosition(), eng::Vec3::zero());
    EXPECT_EQ(a->transform()->rotation(), eng::Quat::identity());
    // The back of the queue, so the cubes already waiting go out before this one is used again.
    EXPECT_EQ(queued(PoolType::Level_3).back(), a);
}

TEST_F(MultiObjectPoolTest, ACubeReturnedTwiceIsHandedOutOnlyOnce) {
    pool().InitPool(PoolType::Level_3, cube_, 3);
    GameObject* a = pool().Get(PoolType::Level_3);
    pool().Put(PoolType::Level_3, a);
    pool().Put(PoolType::Level_3, a);
    EXPECT_TRUE(eng::log::contains("already in pool 'Level_3'", eng::log::Level::Warning));
    std::vector<GameObject*> out;
    // Had the second Put been accepted, the queue would be b, c, a, a and the same cube would be
    // in use twice by the fourth call. Six calls also run through a growth of the pool.
    for (int i = 0; i < 6; ++i) out.push_back(pool().Get(PoolType::Level_3));
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) EXPECT_NE(out[i], out[j]) << i << "," << j;
}

TEST_F(MultiObjectPoolTest, PutToAnUninitialisedTierDestroysTheCubeAndWarns) {
    GameObject* stray = GameObject::create("Block_7");
    eng::Ref<GameObject> ref(stray);
    // A cube without a pool has nowhere to wait, so it is destroyed. Unlike Get and Clear on a
    // missing tier, this warns and does not throw.
    pool().Put(PoolType::Level_7, stray);
    EXPECT_TRUE(eng::log::contains("该池子：'Level_7'不存在或已被清理，请先初始化！", eng::log::Level::Warning));
    // The destruction takes effect with the step, so the Ref is checked after it.
    step();
    EXPECT_FALSE(ref);
}

TEST_F(MultiObjectPoolTest, SecondInitPoolWarnsAndLeavesThePoolAlone) {
    pool().InitPool(PoolType::Level_2, cube_, 2);
    std::vector<GameObject*> before = queued(PoolType::Level_2);
    pool().InitPool(PoolType::Level_2, cube_, 9);
    EXPECT_TRUE(eng::log::contains("该池子：'Level_2'已存在，请勿重复初始化！", eng::log::Level::Warning));
    EXPECT_EQ(queued(PoolType::Level_2), before);
    // The second call must not leave a spare holder under the root either.
    EXPECT_EQ(pool()._poolTotal->transform()->childCount(), 1);
}

TEST_F(MultiObjectPoolTest, UsingATierWithoutAPoolRaisesTheError) {
    // The message names the tier, and the three calls below have to produce exactly the same text.
    const std::string missing = "该池子：'Level_5'不存在或已被清理，请先初始化！";
    EXPECT_EQ(thrownBy([] { pool().Get(PoolType::Level_5); }), missing);
    EXPECT_EQ(thrownBy([] { pool().Clear(PoolType::Level_5); }), missing);
    EXPECT_EQ(thrownBy([this] { pool().CreatorItem(PoolType::Level_5, cube_, 1); }), missing);
}

TEST_F(MultiObjectPoolTest, ErrorInsideAComponentAbandonsOnlyThatStep) {
    struct Spawner : eng::Component {
        int after = 0;
        void onUpdate() override {
            // No pool exists for Level_9, so this throws. The runtime catches and logs it and goes
            // on stepping, but the rest of onUpdate is skipped and `after` stays 0.
            MultiObjectPool::Instance().Get(PoolType::Level_9);
            ++after;
        }
    };
    auto* s = GameObject::create("spawner")->addComponent<Spawner>();
    step(2);
    EXPECT_EQ(s->after, 0);
    EXPECT_TRUE(eng::log::contains("'Level_9'不存在", eng::log::Level::Error));
}

TEST_F(MultiObjectPoolTest, ClearDestroysOneTierAndClaerAllEverything) {
    pool().InitPool(PoolType::Level_0, cube_, 2);
    pool().InitPool(PoolType::Level_1, cube_, 2);
    GameObject* out = pool().Get(PoolType::Level_1);
    // Taken out of the pool's hierarchy, since destroying a parent takes its children along.
    out->transform()->setParent(nullptr);
    // Refs and not plain pointers, because the checks come after the objects may have been
    // destroyed.
    eng::Ref<GameObject> outRef(out);
    eng::Ref<GameObject> holder0(pool()._pathDic.at(PoolType::Level_0).get());
    eng::Ref<GameObject> root(pool()._poolTotal.get());

    // The holder goes with its tier, while Level_1 and the root remain.
    pool().Clear(PoolType::Level_0);
    step();
    EXPECT_FALSE(holder0);
    EXPECT_FALSE(pool().HasPool(PoolType::Level_0));
    EXPECT_TRUE(pool().HasPool(PoolType::Level_1));

    pool().ClaerAll();
    step();
    EXPECT_FALSE(root);
    EXPECT_FALSE(pool().HasPool(PoolType::Level_1));
    EXPECT_TRUE(outRef);  // a cube out in the arena is left alone

    // ClaerAll destroyed the root, so the next InitPool has to build one before it can add a
    // holder.
    pool().InitPool(PoolType::Level_0, cube_, 1);
    ASSERT_TRUE(pool()._poolTotal);
    EXPECT_NE(pool()._poolTotal.get(), root.get());
}

TEST_F(MultiObjectPoolTest, WithoutUnifiedHoldersCubesSitUnderTheRoot) {
    // Has to be set before InitPool, which decides where the new cubes are attached.
    pool()._unifiedMgr = false;
    pool().InitPool(PoolType::Level_4, cube_, 2);
    EXPECT_TRUE(pool()._pathDic.empty());
    for (GameObject* c : queued(PoolType::Level_4))
        EXPECT_EQ(c->transform()->parent(), pool()._poolTotal->transform());
    // Collected before Clear, which removes the queue they are read from.
    std::vector<eng::Ref<GameObject>> cubes;
    for (GameObject* c : queued(PoolType::Level_4)) cubes.emplace_back(c);
    // There is no holder whose destruction would take the cubes along, so they have to go one by
    // one, and the root they share must survive.
    pool().Clear(PoolType::Level_4);
    step();
    for (auto& c : cubes) EXPECT_FALSE(c);
    EXPECT_TRUE(pool()._poolTotal);
}

TEST_F(MultiObjectPoolTest, TierNamesCoverEveryLevel) {
    EXPECT_STREQ(PoolTypeName(PoolType::Level_0), "Level_0");
    EXPECT_STREQ(PoolTypeName(PoolType::Level_10), "Level_10");
    // 11 lies past the last level and gets the fallback name, so a bad value can still be put into
    // a message.
    EXPECT_STREQ(PoolTypeName(static_cast<PoolType>(11)), "Level_?");
}

}  // namespace
