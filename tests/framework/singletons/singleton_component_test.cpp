/*
 * Checks the singleton bases: the persistent component, the component tied to a scene, and the
 * plain object without a scene node. Each test asks for Instance(), which creates on first use,
 * then ends that instance by destroying its object, loading a scene, resetting the engine or
 * quitting the application. It then checks whether one still exists and whether the next call
 * starts afresh. The last test covers the type-name helper that supplies the bracketed object
 * names.
 */
#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "framework/singletons/singleton.h"
#include "framework/singletons/singleton_component.h"
#include "framework/singletons/type_name.h"
#include "support/runtime_fixture.h"

using eng::GameObject;

namespace demo {
// Counts destructions across the whole process, so a test that reads it must set it to 0 first.
int g_audioDestroyed = 0;
class AudioManager : public VornUtils::SingletonComponent<AudioManager> {
public:
    int volume = 7;
    void onDestroy() override { ++g_audioDestroyed; }
};
}  // namespace demo

namespace {

class DataManager : public VornUtils::SingletonComponent<DataManager> {
public:
    // Tests change this value, and reading 10000 again shows that a new instance was built.
    int coinAddNum = 10000;
};

class LevelDirector : public VornUtils::SceneComponent<LevelDirector> {};

// Reaches its own Instance() from its creation call.
class SelfAware : public VornUtils::SingletonComponent<SelfAware> {
public:
    // Holds what the nested Instance() call returned, for comparison with the outer result.
    SelfAware* seen = nullptr;
    // Runs while the outer Instance() call is still creating the object. The instance must
    // therefore be registered before this call, or the nested request would create a second one,
    // and so on without end.
    void onCreate() override { seen = &Instance(); }
};

struct Counter : VornUtils::Singleton<Counter> {
    int value = 0;
};

class SingletonComponentTest : public cmtest::RuntimeTest {};

TEST_F(SingletonComponentTest, InstanceLivesOnItsOwnObjectNamedAfterTheSimpleTypeName) {
    demo::AudioManager& a = demo::AudioManager::Instance();
    EXPECT_EQ(&demo::AudioManager::Instance(), &a);
    ASSERT_NE(a.gameObject(), nullptr);
    EXPECT_EQ(a.gameObject()->name(), "[AudioManager]");
    EXPECT_EQ(GameObject::find("[AudioManager]"), a.gameObject());
    EXPECT_TRUE(a.gameObject()->persistent());
    EXPECT_TRUE(a.created());
}

TEST_F(SingletonComponentTest, ComponentPlacedInTheSceneBeforehandIsNotAdopted) {
    GameObject* placed = GameObject::create("placed");
    // An ordinary component added by hand does not register itself, so the Instance() call below
    // still builds its own object.
    auto* early = placed->addComponent<DataManager>();
    DataManager& inst = DataManager::Instance();
    EXPECT_NE(&inst, early);
    EXPECT_EQ(inst.gameObject()->name(), "[DataManager]");
}

TEST_F(SingletonComponentTest, DestroyedObjectIsReplacedByAFreshInstanceWithInitialValues) {
    DataManager& first = DataManager::Instance();
    first.coinAddNum = 10;
    eng::destroy(first.gameObject());
    // Destruction is deferred to the end of the frame, but the instance already counts as none.
    EXPECT_FALSE(DataManager::HasInstance());
    step();
    DataManager& second = DataManager::Instance();
    EXPECT_EQ(second.coinAddNum, 10000);
    EXPECT_EQ(second.gameObject()->name(), "[DataManager]");
    int named = 0;
    // Each match adds 1. Exactly one may remain, which shows that the destroyed object has left
    // the scene and the replacement was made once.
    for (auto& o : eng::runtime().objects()) named += o->name() == "[DataManager]";
    EXPECT_EQ(named, 1);
}

TEST_F(SingletonComponentTest, PersistentSingletonSurvivesASceneLoadWhileSceneComponentGoesWithIt) {
    // The scene builds nothing, so whatever is found after loading either survived or was created
    // by a later call.
    eng::scenes::add("Next", [] {});
    DataManager& kept = DataManager::Instance();
    LevelDirector& scoped = LevelDirector::Instance();
    EXPECT_FALSE(scoped.gameObject()->persistent());
    EXPECT_EQ(scoped.gameObject()->name(), "[LevelDirector]");
    ASSERT_TRUE(eng::scenes::load("Next"));
    step();
    EXPECT_TRUE(DataManager::HasInstance());
    EXPECT_EQ(&DataManager::Instance(), &kept);
    EXPECT_FALSE(LevelDirector::HasInstance());
    // Asking again after the load creates a new director. The reference taken before the load must
    // not be used any more.
    EXPECT_NE(LevelDirector::Instance().gameObject(), nullptr);
}

TEST_F(SingletonComponentTest, CreationCallThatAsksForTheInstanceGetsItself) {
    SelfAware& s = SelfAware::Instance();
    EXPECT_EQ(s.seen, &s);
    int named = 0;
    // Comparing pointers alone would miss a stray extra object, so the objects with this name are
    // counted too.
    for (auto& o : eng::runtime().objects()) named += o->name() == "[SelfAware]";
    EXPECT_EQ(named, 1);
}

TEST_F(SingletonComponentTest, EngineResetClearsEveryKindOfSingleton) {
    Counter::Instance().value = 5;
    DataManager::Instance().coinAddNum = 1;
    eng::resetAll();
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_FALSE(DataManager::HasInstance());
    // Instances are fetched anew after the reset, since the old ones are gone; 0 and 10000 are the
    // field defaults rather than the 5 and 1 set above.
    EXPECT_EQ(Counter::Instance().value, 0);
    EXPECT_EQ(DataManager::Instance().coinAddNum, 10000);
}

TEST_F(SingletonComponentTest, ApplicationQuitDestroysThePersistentObject) {
    auto dir = std::filesystem::path(CM_TEST_BINARY_DIR) / "singleton_quit_data";
    std::filesystem::create_directories(dir);
    // The singleton is created while the start scene is built, so it exists inside the run and
    // quitting has something to destroy.
    eng::scenes::add("Boot", [] { demo::AudioManager::Instance(); });
    eng::AppOptions options;
    options.headless = true;
    // Ends the run by itself after two frames; otherwise run() would not return to the test.
    options.frames = 2;
    options.dataDir = dir.string();
    demo::g_audioDestroyed = 0;
    ASSERT_EQ(eng::Application::get().run(options, "Boot"), 0);
    // Exactly one destruction: quitting must run the destroy call, and must not run it twice.
    EXPECT_EQ(demo::g_audioDestroyed, 1);
    EXPECT_FALSE(demo::AudioManager::HasInstance());
    EXPECT_EQ(GameObject::find("[AudioManager]"), nullptr);
}

// Needs no runtime fixture, as it works on strings alone. In the Box case a::b:: is dropped while
// c:: and d:: inside the angle brackets stay, so cutting at the last :: would give the wrong name.
TEST(SimpleTypeName, DropsNamespacesOutsideTemplateArguments) {
    const std::pair<const char*, const char*> cases[] = {
        {"VornUtils::AudioManager", "AudioManager"},
        {"GameConfig", "GameConfig"},
        {"(anonymous namespace)::DataManager", "DataManager"},
        {"a::b::Box<c::Item, d::Other>", "Box<c::Item, d::Other>"},
        {"Outer::Inner", "Inner"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(VornUtils::SimpleTypeName(std::string(in)), out) << in;
    EXPECT_EQ(VornUtils::SimpleTypeName<demo::AudioManager>(), "AudioManager");
}

}  // namespace
