/*
 * Checks when and in which order the runtime calls component callbacks, and what scene loads,
 * templates, deactivation and destruction do to that order. Probe components append "tag.callback"
 * strings to one global list; the tests step the runtime frame by frame and compare the list, or
 * count entries in it. LifecycleTest empties the list before each test, and some tests empty it
 * again halfway to look at a single phase. The remaining tests look up objects by name or path to
 * see what exists and what is active.
 */
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

std::vector<std::string> g_calls;

// Each callback reads tag at the moment it runs. On an active object onCreate and onEnable fire
// inside addComponent, before the caller can set a tag, so they are logged as "p"; a tag set
// afterwards shows only in later calls.
class Probe : public Component {
public:
    std::string tag = "p";
    void onCreate() override { g_calls.push_back(tag + ".create"); }
    void onEnable() override { g_calls.push_back(tag + ".enable"); }
    void onStart() override { g_calls.push_back(tag + ".start"); }
    void onUpdate() override { g_calls.push_back(tag + ".update"); }
    void onFixedStep() override { g_calls.push_back(tag + ".fixed"); }
    void onLateUpdate() override { g_calls.push_back(tag + ".late"); }
    void onDisable() override { g_calls.push_back(tag + ".disable"); }
    void onDestroy() override { g_calls.push_back(tag + ".destroy"); }
};
// Two distinct types, because the creation order is configured per component type.
class ManagerA : public Probe {};
class ManagerB : public Probe {};

// On an inactive object, or while a scene is being built, creation is still pending when the tag
// is set, so all of the probe's entries carry it.
Probe* addProbe(GameObject* go, const std::string& tag) {
    auto* p = go->addComponent<Probe>();
    p->tag = tag;
    return p;
}

int count(const std::string& call) {
    int n = 0;
    // The comparison yields a bool that adds 0 or 1.
    for (auto& c : g_calls) n += c == call;
    return n;
}

class LifecycleTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, AddingToActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::create("a");
    go->addComponent<Probe>();  // default tag "p"
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.create", "p.enable"}));
    step();
    // 1/60 s: no physics step is due yet in the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(LifecycleTest, SceneBuildRunsAllCreationsInConfiguredOrderBeforeAnyStart) {
    // ManagerB is added first and on the parent, so seeing "a" ahead of "b" can only come from
    // this setting. ManagerA's -10 puts it before a type with no configured order.
    runtime().setCreationOrder<ManagerA>(-10);
    scenes::add("S", [] {
        GameObject* root = GameObject::create("root");
        auto* b = root->addComponent<ManagerB>();
        b->tag = "b";
        GameObject* child = GameObject::create("child");
        child->transform()->setParent(root->transform());
        auto* a = child->addComponent<ManagerA>();
        a->tag = "a";
        EXPECT_TRUE(g_calls.empty());  // held until the scene is built
    });
    scenes::load("S");
    // Create and enable run as a pair per component, not as two passes over the scene. Both are
    // done when load returns, while the starts wait for the next step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    step();
    EXPECT_EQ(count("a.start"), 1);
    EXPECT_EQ(count("b.start"), 1);
}

TEST_F(LifecycleTest, HiddenObjectIsCreatedInsideTheCallThatActivatesIt) {
    GameObject* window = GameObject::create("window");
    window->setActive(false);
    addProbe(window, "w");
    // Even creation is held back while the object is inactive, however many frames pass.
    step(3);
    EXPECT_TRUE(g_calls.empty());
    window->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"w.create", "w.enable"}));
}

TEST_F(LifecycleTest, DeactivatedParentStopsChildrenFrameCalls) {
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child");
    child->transform()->setParent(parent->transform());
    addProbe(child, "c");
    step();
    parent->setActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf reports only the object's
    // own flag, which stays on.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls.back(), "c.disable");
    g_calls.clear();
    step(10);
    EXPECT_TRUE(g_calls.empty());
    parent->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable"}));  // created and started once only
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    GameObject* go = GameObject::create("a");
    addProbe(go, "a");
    step(60);  // one second: 50 physics steps
    // Fifty in a second means a fixed step of 0.02 s, longer than a 1/60 s frame (about 0.0167 s).
    // The first frame therefore collects too little for a step, and the second, at about 0.033 s,
    // has enough for one.
    EXPECT_EQ(count("a.fixed"), 50);
    EXPECT_EQ(count("a.update"), 60);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNone) {
    GameObject* go = GameObject::create("a");
    Probe* p = addProbe(go, "a");
    // Handles test false once their object is destroyed, which a plain pointer such as go cannot
    // show.
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    step();
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool seenAlive = false;
        void onUpdate() override {
            if (!victim) return;
            // destroy only marks the victim here; the object goes at the end of the frame. That is
            // why it may still be queried on the next line, and why the pointer is then cleared,
            // so that later frames do not use it.
            destroy(victim);
            seenAlive = victim->activeInHierarchy();  // still there during the frame
            victim = nullptr;
        }
    };
    auto* k = GameObject::create("k")->addComponent<Killer>();
    k->victim = go;
    g_calls.clear();
    step();
    EXPECT_TRUE(k->seenAlive);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Deactivation first, then destruction.
    ASSERT_GE(g_calls.size(), 2u);
    // Looks at the end of the list because the victim's ordinary frame calls may come before these
    // two.
    EXPECT_EQ(g_calls[g_calls.size() - 2], "a.disable");
    EXPECT_EQ(g_calls.back(), "a.destroy");
    EXPECT_EQ(GameObject::find("a"), nullptr);
}

TEST_F(LifecycleTest, ErrorInACallbackIsLoggedAndOthersGoOn) {
    struct Thrower : Component {
        // Throws in each frame, so the probe on the other object must get its update both times,
        // and the log entry must name the type, the callback and the object.
        void onUpdate() override { throw std::runtime_error("boom"); }
    };
    GameObject::create("bad")->addComponent<Thrower>();
    GameObject* go = GameObject::create("good");
    addProbe(go, "g");
    step(2);
    EXPECT_EQ(count("g.update"), 2);
    EXPECT_TRUE(log::contains("Thrower.onUpdate on 'bad' failed: boom", log::Level::Error));
}

TEST_F(LifecycleTest, SceneChangeKeepsPersistentObjects) {
    scenes::add("One", [] {
        GameObject::create("keep")->setPersistent();
        addProbe(GameObject::create("scene-only"), "s");
    });
    scenes::add("Two", [] { GameObject::create("second"); });
    scenes::load("One");
    step();
    scenes::load("Two");
    // There is no step after the load: the old scene's objects are already gone, and destroyed,
    // when load returns.
    EXPECT_NE(GameObject::find("keep"), nullptr);
    EXPECT_EQ(GameObject::find("scene-only"), nullptr);
    EXPECT_NE(GameObject::find("second"), nullptr);
    EXPECT_EQ(count("s.destroy"), 1);
}

TEST_F(LifecycleTest, AsyncLoadWaitsForActivation) {
    scenes::add("Main", [] { GameObject::create("main-root"); });
    scenes::install();
    auto load = scenes::loadAsync("Main");
    // Set before the first step, so the load cannot finish early. It then waits at 0.9 with
    // nothing of the scene built, and finishes in the first frame after the flag is set again.
    load->allowSceneActivation = false;
    step(30);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(GameObject::find("main-root"), nullptr);
    load->allowSceneActivation = true;
    step();
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(GameObject::find("main-root"), nullptr);
    EXPECT_EQ(scenes::current(), "Main");
}

TEST_F(LifecycleTest, TemplateCopiesAreNamedCloneAndCreatedAfterTheWholeCopyExists) {
    struct NeedsChild : Component {
        bool sawChild = false;
        // Looks for a child that the builder adds only after this component. If creation ran as
        // soon as the component was copied, "part" would not be there yet.
        void onCreate() override { sawChild = transform()->find("part") != nullptr; }
    };
    auto t = templates::add("object/Thing", [] {
        GameObject* root = GameObject::create("Thing");
        root->addComponent<NeedsChild>();
        GameObject* part = GameObject::create("part");
        part->transform()->setParent(root->transform());
        return root;
    });
    GameObject* copy = instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Thing (Clone)");
    EXPECT_TRUE(copy->getComponent<NeedsChild>()->sawChild);
    // A live object can be copied as well as a template, and the suffix is added to whatever name
    // the source has.
    GameObject* again = instantiate(copy);
    EXPECT_EQ(again->name(), "Thing (Clone) (Clone)");
    EXPECT_EQ(templates::get("ui/Missing"), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndPathSkipsInactive) {
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    b->transform()->setParent(a->transform());
    GameObject* c = GameObject::create("C");
    c->transform()->setParent(b->transform());
    EXPECT_EQ(GameObject::find("A/B/C"), c);
    EXPECT_EQ(GameObject::find("C"), c);
    EXPECT_EQ(a->transform()->find("B/C"), c->transform());
    // C keeps its own active flag, yet the global search passes over it because its parent is off.
    b->setActive(false);
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_EQ(a->transform()->find("B/C"), c->transform());  // transform lookup sees inactive children
    EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
}

}  // namespace
