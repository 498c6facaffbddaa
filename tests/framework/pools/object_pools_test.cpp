/*
 * Drives two kinds of object pool, a manager that keeps pools by name, and a component that ends
 * its object after about a second. The fixture registers a Coin template whose Recyclable
 * component writes to a shared list, so tests can watch copies leave and return as well as count
 * what is stored. The manager's tests extend that fixture because its pools are filled from the
 * same template registry. Tests move time on by hand with step and stepSeconds, and deferred work
 * such as destruction is checked after such a step.
 */
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "framework/pools/bhv_easy_pool.h"
#include "framework/pools/bhv_life_time.h"
#include "framework/pools/object_pool.h"
#include "framework/pools/recycle_manager.h"
#include "support/runtime_fixture.h"

using eng::GameObject;
using namespace VornUtils;

namespace {

// Global because components inside the pools write to it; SetUp empties it so that entries do not
// leak from one test into the next.
std::vector<std::string> g_recycle;

// Hears both kinds of recycle notification.
struct Recyclable : eng::Component, VornUtils::IPoolRecycle, BhvEasyPool::IPoolRecycle {
    void OnRecycleGet() override { g_recycle.push_back("get:" + gameObject()->name()); }
    void OnRecyclePut() override { g_recycle.push_back("put:" + gameObject()->name()); }
};

class ObjectPoolsTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::templates::clear();
        g_recycle.clear();
        // The scale of 2 and the offset of 1 differ from an untouched transform, so a test can
        // tell whether a pool applied the template's placement.
        eng::templates::add("object/Coin", [] {
            GameObject* go = GameObject::create("Coin");
            go->addComponent<Recyclable>();
            go->transform()->setLocalScale({2, 2, 2});
            go->transform()->setLocalPosition({0, 1, 0});
            return go;
        });
    }
    void TearDown() override {
        eng::templates::clear();
        RuntimeTest::TearDown();
    }
    static GameObject* child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::create(name);
        go->transform()->setParent(parent->transform(), false);
        return go;
    }
    // Gives a separate instance, so a pool can reparent or hide it without touching the registered
    // template.
    static GameObject* coinOriginal() {
        return eng::instantiate(eng::templates::get("object/Coin"));
    }
};

// ---- ObjectPool ----

TEST_F(ObjectPoolsTest, ObjectPoolTakesTheFirstChildAsTemplateAndFillsUpFront) {
    GameObject* parent = GameObject::create("List");
    GameObject* item = coinOriginal();
    item->transform()->setParent(parent->transform(), false);
    // With no template passed, the pool adopts the parent's first child, which is why the item has
    // to be parented before this line.
    ObjectPool p(nullptr, parent->transform(), 3);
    EXPECT_EQ(p.cloneObject.object(), item);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(p.stack.size(), 3u);
    EXPECT_EQ(p.cacheCount, 4);  // the parent's children: the template and three copies
}

TEST_F(ObjectPoolsTest, ObjectPoolReusesLastInFirstOutAndStoresEachCopyOnce) {
    GameObject* parent = GameObject::create("List");
    // A size of 0 stores nothing up front, so both Get calls below have to make new copies.
    ObjectPool p(coinOriginal(), parent->transform(), 0);
    GameObject* a = p.Get();
    GameObject* b = p.Get();
    ASSERT_NE(a, b);
    p.Put(a);
    p.Put(b);
    // The second return of b must be ignored. Were it stored again, the stack would hold 3 entries
    // and two later Get calls would hand out the same object.
    p.Put(b);
    EXPECT_EQ(p.stack.size(), 2u);
    EXPECT_EQ(p.Get(), b);
    EXPECT_EQ(p.Get(), a);
    EXPECT_EQ(p.stack.size(), 0u);
}

TEST_F(ObjectPoolsTest, ObjectPoolGetPlacesTheCopyLikeTheTemplateAndNotifiesIt) {
    GameObject* parent = GameObject::create("List");
    GameObject* original = coinOriginal();
    ObjectPool p(original, parent->transform(), 1);
    // Drops whatever filling the pool logged, leaving one get and one put for the final check.
    g_recycle.clear();
    GameObject* c = p.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    EXPECT_EQ(c->transform()->localScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_EQ(c->transform()->localPosition(), (eng::Vec3{0, 1, 0}));
    GameObject* elsewhere = GameObject::create("Elsewhere");
    // Moved away on purpose: without this, the parent check after Put would pass even if Put left
    // the parent alone.
    c->transform()->setParent(elsewhere->transform());
    p.Put(c);
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    EXPECT_EQ(g_recycle, (std::vector<std::string>{"get:" + c->name(), "put:" + c->name()}));
}

TEST_F(ObjectPoolsTest, ObjectPoolWithoutTemplateWarnsAndGivesNone) {
    // There is neither a template nor a parent whose child could serve as one, so the requested
    // size of 3 cannot be filled.
    ObjectPool p(nullptr, nullptr, 3);
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_TRUE(eng::log::contains("CloneObject Is Null!", eng::log::Level::Warning));
}

TEST_F(ObjectPoolsTest, ObjectPoolPutAllAndClear) {
    GameObject* parent = GameObject::create("List");
    ObjectPool p(coinOriginal(), parent->transform(), 0);
    // Held as Ref because the copies are destroyed later in the test; a Ref turns false once its
    // object is gone, where a raw pointer would dangle.
    eng::Ref<GameObject> a(p.Get()), b(p.Get());
    // The copies are not passed in, so the pool has to find the ones that are out by itself.
    p.PutAll();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(p.stack.size(), 2u);
    // Passing true destroys the copies as well. The stack is empty at once, but the objects are
    // checked after the next step, when the destruction has taken effect.
    p.Clear(true);
    EXPECT_TRUE(p.stack.empty());
    step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// ---- BhvEasyPool ----

TEST_F(ObjectPoolsTest, EasyPoolFillsItselfOnCreationFromItsFirstChild) {
    GameObject* node = GameObject::create("Pops");
    // The node stays inactive while the component is added, so initCacheSize can be set before
    // activation triggers the filling. On an active node the pool would start with its default
    // size.
    node->setActive(false);
    GameObject* tmpl = coinOriginal();
    tmpl->setName("Pop");
    tmpl->transform()->setParent(node->transform(), false);
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->initCacheSize = 3;
    node->setActive(true);
    EXPECT_FALSE(tmpl->activeSelf());
    EXPECT_EQ(pool->stack.size(), 3u);
    // The template is not counted here, unlike in ObjectPool, where three copies give a count of
    // 4.
    EXPECT_EQ(pool->cacheCount, 3);
    // Copies must keep the template's plain name, with no suffix added by cloning.
    for (auto& r : pool->stack) EXPECT_EQ(r->name(), "Pop");
}

TEST_F(ObjectPoolsTest, EasyPoolDoesNotFillWhenItAlreadyHasMoreChildrenThanItsCacheSize) {
    GameObject* node = GameObject::create("Pops");
    node->setActive(false);
    // Four children against a cache size of 3: the pool takes itself as already stocked and adds
    // nothing.
    for (int i = 0; i < 4; ++i) child(node, "pre" + std::to_string(i));
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->initCacheSize = 3;
    node->setActive(true);
    EXPECT_TRUE(pool->stack.empty());
}

TEST_F(ObjectPoolsTest, EasyPoolReusesReturnedCopiesAndStoresThemOnce) {
    GameObject* node = GameObject::create("Pops");
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->Init(eng::templates::get("object/Coin"), 0);
    GameObject* a = pool->Get();  // empty pool: a fresh copy
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), node->transform());
    pool->Put(a);
    pool->Put(a);
    // Null is ignored, as is the repeated return above, so one entry remains.
    pool->Put(nullptr);
    EXPECT_EQ(pool->stack.size(), 1u);
    EXPECT_EQ(pool->Get(), a);
    // Still 0 although a copy was made: a copy created by Get on an empty pool does not raise this
    // count.
    EXPECT_EQ(pool->cacheCount, 0);
}

TEST_F(ObjectPoolsTest, EasyPoolDelayedPutWaitsGameTime) {
    GameObject* node = GameObject::create("Pops");
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->Init(eng::templates::get("object/Coin"), 1);
    GameObject* a = pool->Get();
    pool->Put(a, 0.5f);
    // 0.4 s falls short of the 0.5 s delay; the next wait brings the total to 0.6 s and passes it.
    stepSeconds(0.4);
    EXPECT_TRUE(a->activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->stack.size(), 1u);
}

TEST_F(ObjectPoolsTest, EasyPoolDelayedPutFollowsTheTimeScale) {
    GameObject* node = GameObject::create("Pops");
    auto* pool = node->addComponent<BhvEasyPool>();
    pool->Init(eng::templates::get("object/Coin"), 1);
    GameObject* a = pool->Get();
    eng::Time::setTimeScale(0.5f);
    // The delay is counted in scaled time, so at half speed 0.5 s takes a full second of real
    // time.
    pool->Put(a, 0.5f);
    step(36);  // 0.6 s of real time, 0.3 s of game time
    EXPECT_TRUE(a->activeSelf()) << "still out after 0.6 s of real time";
    step(30);  // 1.1 s of real time, 0.55 s of game time
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->stack.size(), 1u);
}

// ---- RecycleManager ----

class RecycleManagerTest : public ObjectPoolsTest {
protected:
    void SetUp() override {
        ObjectPoolsTest::SetUp();
        manager_ = GameObject::create("Recycle")->addComponent<RecycleManager>();
    }
    RecycleManager* manager_ = nullptr;
};

TEST_F(RecycleManagerTest, CreatePoolBuildsANamedNodeFilledFromTheObjectFolder) {
    // The manager publishes itself as Instance when the component is added in SetUp.
    EXPECT_EQ(RecycleManager::Instance.get(), manager_);
    BhvEasyPool* pool = manager_->CreatePool("Coin", 4);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "Coin");
    EXPECT_EQ(pool->transform()->parent(), manager_->transform());
    EXPECT_EQ(pool->stack.size(), 4u);
    // A repeated request returns the existing pool and ignores the new size, so the stack stays at
    // 4 and does not grow to 9.
    EXPECT_EQ(manager_->CreatePool("Coin", 9), pool);
    EXPECT_TRUE(eng::log::contains("Coin 对象池已生成，请勿重复创建", eng::log::Level::Warning));
    EXPECT_EQ(pool->stack.size(), 4u);
}

TEST_F(RecycleManagerTest, ObjectsComeOutNamedLikeThePoolAndGoBackByName) {
    // No pool has been created yet, so this call also builds one with the default size. The
    // two-part position leaves z at 0.
    GameObject* a = manager_->GetObject("Coin", {3, 4});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Coin");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), (eng::Vec3{3, 4, 0}));
    BhvEasyPool* pool = manager_->GetPool("Coin");
    EXPECT_EQ(pool->stack.size(), 2u);  // the default three, one handed out

    // More than the pool holds: fresh copies still carry the pool's exact name.
    std::vector<GameObject*> more;
    // Two copies are in stock, so the first two requests empty the pool and the third has to
    // create one.
    for (int i = 0; i < 3; ++i) more.push_back(manager_->GetObject("Coin", {}));
    EXPECT_EQ(more.back()->name(), "Coin");
    // The pool is found through the object's name, so a fresh copy with a different name would not
    // get back here.
    manager_->PutObject(more.back());
    EXPECT_EQ(pool->stack.size(), 1u);
    EXPECT_EQ(manager_->GetObjectFromPool("Coin"), more.back());
}

TEST_F(RecycleManagerTest, ANonZeroCapBoundsTheCopiesOutAtOnce) {
    manager_->CreatePool("Coin", 1);
    // The pool holds one copy and the cap is 2: the first call takes the stored copy, the second
    // makes a new one, and the third is refused because two are out.
    GameObject* a = manager_->GetObjectFromPool("Coin", 2);
    GameObject* b = manager_->GetObjectFromPool("Coin", 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(manager_->GetObjectFromPool("Coin", 2), nullptr);
    // A return frees a place under the cap, and the next request is served with that same copy.
    manager_->PutObject(a);
    EXPECT_EQ(manager_->GetObjectFromPool("Coin", 2), a);
}

TEST_F(RecycleManagerTest, MissingTemplateGivesNoneAndReturnedObjectsAreDestroyed) {
    EXPECT_EQ(manager_->CreatePool("Ghost", 2), nullptr);
    EXPECT_TRUE(eng::log::contains("object/Ghost", eng::log::Level::Warning));
    EXPECT_EQ(manager_->GetObject("Ghost", {}), nullptr);
    eng::Ref<GameObject> stray(GameObject::create("Ghost"));
    // No pool carries this name, so the object is destroyed instead of being kept; the step lets
    // that take effect.
    manager_->PutObject(stray.get());
    step();
    EXPECT_FALSE(stray);
}

// ---- BhvLifeTime ----

TEST_F(ObjectPoolsTest, LifeTimeEndsAboutOneSecondAfterItStarts) {
    struct Case {
        DestoryMode mode;
        bool destroyed, hidden;
    };
    // The third case uses mode value 2, for which the object must stay alive and visible while the
    // end callback still fires.
    for (Case c : {Case{DestoryMode::Destory, true, false}, Case{DestoryMode::Hide, false, true},
                   Case{static_cast<DestoryMode>(2), false, false}}) {
        GameObject* go = GameObject::create("fx");
        eng::Ref<GameObject> ref(go);
        auto* life = go->addComponent<BhvLifeTime>();
        life->destoryMode = c.mode;
        // Negative means the callback has not run, which the first check after 0.95 s relies on.
        double endedAt = -1;
        double start = eng::Time::time();
        life->onLifeTimeEnd.push_back([&] { endedAt = eng::Time::time() - start; });
        stepSeconds(0.95);
        EXPECT_LT(endedAt, 0);
        // Brings the total to 1.15 s, past the end. The callback records its own time, so the
        // bounds of 0.99 and 1.1 test the moment it ran and not when the test looked.
        stepSeconds(0.2);
        EXPECT_GT(endedAt, 0.99);
        EXPECT_LT(endedAt, 1.1);
        // A destroyed object disappears with a step, so the Ref is read after one.
        step();
        EXPECT_EQ(!ref, c.destroyed) << static_cast<int>(c.mode);
        // The raw pointer may be used just while the Ref is alive. Survivors are removed here so
        // that they do not run on into the next case.
        if (ref) {
            EXPECT_EQ(!go->activeSelf(), c.hidden);
            eng::destroy(go);
            step();
        }
    }
}

TEST_F(ObjectPoolsTest, HiddenLifeTimeRunsAFullLifetimeWhenShownAgain) {
    GameObject* go = GameObject::create("fx");
    auto* life = go->addComponent<BhvLifeTime>();
    life->destoryMode = DestoryMode::Hide;
    int ends = 0;
    life->onLifeTimeEnd.push_back([&] { ++ends; });
    stepSeconds(1.2);
    ASSERT_EQ(ends, 1);
    ASSERT_FALSE(go->activeSelf());
    // Showing the object must restart the clock from zero. After 0.9 s it is still visible, and at
    // 1.2 s it has ended again, with the callback registered once and called twice.
    go->setActive(true);
    stepSeconds(0.9);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(go->activeSelf());
    stepSeconds(0.3);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
