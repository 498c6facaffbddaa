/*
 * Checks the window manager: finding a window among its children, creating one from a template
 * when there is none, locking touch with a mask, and turning world points into surface points.
 * Tests build the manager on an inactive root, set its fields, and then activate the root to run
 * the creation step. Template lookup is tried both through the manager's own list and through a
 * path in the registry. Global hooks stand in for the UI toolkit, so a test can see what the
 * manager asks of it.
 */
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "framework/singletons/ui_manager.h"
#include "framework/singletons/ui_surface_hooks.h"
#include "support/runtime_fixture.h"

using eng::GameObject;
using VornUtils::UIManager;

namespace {

// Goes up once for each creation call of a level window, which exposes copies made just to inspect
// a template.
int g_windowCreations = 0;

struct UIMoneyWnd : eng::Component {};
struct UILevelDone : eng::Component {
    void onCreate() override { ++g_windowCreations; }
};
struct UISettingWnd : eng::Component {};
// Has no component base, to check that asking for such a type compiles and gives null.
struct NotAComponent {};

GameObject* child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::create(name);
    go->transform()->setParent(parent->transform(), false);
    return go;
}

// A template whose root sits off the origin, so placing the copy is visible.
std::shared_ptr<eng::Template> windowTemplate(const std::string& path, int* builds = nullptr) {
    return eng::templates::add(path, [path, builds] {
        if (builds) ++*builds;
        // A throwaway template with no builder is used only to derive the root's name from the
        // path.
        GameObject* root = GameObject::create(eng::Template(path, nullptr).name());
        root->transform()->setLocalPosition({5, 6, 7});
        root->transform()->setLocalScale({2, 2, 2});
        root->transform()->setLocalEulerAngles({0, 0, 30});
        // The component is chosen by text in the path, so ui/A/UILevelDone and ui/B/UILevelDone
        // both carry the level window. No path adds UIMoneyWnd, which tests use as the class
        // without a template.
        if (path.find("UILevelDone") != std::string::npos) root->addComponent<UILevelDone>();
        if (path.find("UISettingWnd") != std::string::npos) root->addComponent<UISettingWnd>();
        child(root, "Body");
        return root;
    });
}

class UIManagerTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::templates::clear();
        VornUtils::uiSurfaceHooks() = {};
        g_windowCreations = 0;
    }
    void TearDown() override {
        // Hooks set by a test hold references to its local variables, so they must not outlive it.
        VornUtils::uiSurfaceHooks() = {};
        eng::templates::clear();
        RuntimeTest::TearDown();
    }

    // The manager on an inactive root, so fields can be set before its creation step.
    UIManager* makeManager(bool hideOnStart = false) {
        // The caller has to activate root_ afterwards; until then the manager has not run its
        // creation step and Instance is not set.
        root_ = GameObject::create("Canvas");
        root_->setActive(false);
        auto* m = root_->addComponent<UIManager>();
        m->hideOnStart = hideOnStart;
        return m;
    }
    GameObject* root_ = nullptr;
};

TEST_F(UIManagerTest, GettingAHiddenWindowShowsAndReturnsIt) {
    UIManager* m = makeManager();
    GameObject* bar = child(root_, "UIMoneyWnd");
    auto* wnd = bar->addComponent<UIMoneyWnd>();
    // The child is hidden before the manager starts, so the lookup must include inactive children
    // and then activate the one it finds.
    bar->setActive(false);
    root_->setActive(true);
    ASSERT_EQ(UIManager::Instance.get(), m);

    EXPECT_EQ(UIManager::Instance->GetWindow<UIMoneyWnd>(), wnd);
    EXPECT_TRUE(bar->activeInHierarchy());
}

TEST_F(UIManagerTest, WindowWithOnlyATemplateIsCreatedOnceAndPlacedOnTheSurface) {
    UIManager* m = makeManager();
    int levelBuilds = 0;
    m->mPrefabList = {windowTemplate("ui/UISettingWnd"), windowTemplate("ui/UILevelDone", &levelBuilds)};
    root_->setActive(true);
    std::vector<GameObject*> filled;
    VornUtils::uiSurfaceHooks().fillParent = [&](GameObject* go) { filled.push_back(go); };
    // Taken after the manager is active, so the later difference covers only what the GetWindow
    // calls add.
    size_t objectsBefore = eng::runtime().objects().size();

    UILevelDone* first = m->GetWindow<UILevelDone>();
    ASSERT_NE(first, nullptr);
    UILevelDone* second = m->GetWindow<UILevelDone>();
    EXPECT_EQ(second, first);

    EXPECT_EQ(root_->transform()->childCount(), 1);
    EXPECT_EQ(eng::runtime().objects().size(), objectsBefore + 2);  // the window and its body, no probe left over
    EXPECT_EQ(g_windowCreations, 1);  // looking for the template ran no creation call
    GameObject* go = first->gameObject();
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent(), root_->transform());
    // The template root sits at 5, 6, 7 with scale 2 and a 30 degree turn, so these three checks
    // fail if the copy keeps its own placement.
    EXPECT_EQ(go->transform()->localPosition(), eng::Vec3::zero());
    EXPECT_EQ(go->transform()->localScale(), eng::Vec3::one());
    EXPECT_EQ(go->transform()->localRotation(), eng::Quat::identity());
    // One entry after two GetWindow calls: the window is stretched to its parent when created and
    // not again when found.
    EXPECT_EQ(filled, std::vector<GameObject*>{go});
}

TEST_F(UIManagerTest, TemplateLookupTakesTheFirstThatCarriesTheWindowClass) {
    UIManager* m = makeManager();
    auto settings = windowTemplate("ui/UISettingWnd");
    auto levelA = windowTemplate("ui/A/UILevelDone");
    auto levelB = windowTemplate("ui/B/UILevelDone");
    // The null entry must be skipped without ending the search, and levelA wins over levelB
    // because it comes first.
    m->mPrefabList = {settings, nullptr, levelA, levelB};
    root_->setActive(true);
    EXPECT_EQ(m->GetFromPrefab<UILevelDone>(), levelA);
    EXPECT_EQ(m->GetFromPrefab<UISettingWnd>(), settings);
    EXPECT_EQ(m->GetFromPrefab<UIMoneyWnd>(), nullptr);
}

TEST_F(UIManagerTest, WindowByPanelPathLoadsFromTheUiFolder) {
    UIManager* m = makeManager();
    root_->setActive(true);
    // Registered but not put in mPrefabList, so only the path lookup can find it. The manager puts
    // ui/ before the path it is given.
    windowTemplate("ui/Panels/UISettingWnd");
    EXPECT_EQ(m->GetWindow<UISettingWnd>("Missing/UISettingWnd"), nullptr);
    UISettingWnd* w = m->GetWindow<UISettingWnd>("Panels/UISettingWnd");
    ASSERT_NE(w, nullptr);
    // Found again as a child: no template needed any more.
    EXPECT_EQ(m->GetWindow<UISettingWnd>(), w);
    // A null path is accepted and still finds the existing child.
    EXPECT_EQ(m->GetWindow<UISettingWnd>(nullptr), w);
}

TEST_F(UIManagerTest, NoChildAndNoTemplateGivesNone) {
    UIManager* m = makeManager();
    root_->setActive(true);
    EXPECT_EQ(m->GetWindow<UIMoneyWnd>(), nullptr);
    EXPECT_EQ(m->GetWindow<UIMoneyWnd>(nullptr), nullptr);
    EXPECT_EQ(m->GetWindow<NotAComponent>(), nullptr);
    // Failed requests must not leave half-built objects under the root.
    EXPECT_EQ(root_->transform()->childCount(), 0);
}

TEST_F(UIManagerTest, CreationHidesWindowsWhenAskedAndReleasesTheTouchLock) {
    UIManager* m = makeManager(/*hideOnStart=*/true);
    GameObject* a = child(root_, "A");
    // Placed between two windows on purpose: the order A, Mask, B becomes A, B, Mask on
    // activation, which gives the mask index 2.
    GameObject* mask = child(root_, "Mask");
    GameObject* b = child(root_, "B");
    m->mUILockMask = mask;
    root_->setActive(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(mask->transform()->siblingIndex(), 2);

    // A window opened later is drawn above the mask until the mask is locked again.
    GameObject* c = child(root_, "C");
    // C was appended at index 3, above the mask. Locking moves the mask to the end, so it takes 3
    // and C drops to 2; without that move C would still receive touches.
    m->LockUserTouch(true);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(mask->transform()->siblingIndex(), 3);
    EXPECT_EQ(c->transform()->siblingIndex(), 2);
    m->LockUserTouch(false);
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(UIManagerTest, LockWithoutAMaskDoesNothing) {
    UIManager* m = makeManager();
    // With no mask assigned, both this creation step and the lock call below have to cope with a
    // null mUILockMask.
    root_->setActive(true);
    m->LockUserTouch(true);
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error));
}

TEST_F(UIManagerTest, InstanceReadsAsNoneOnceTheManagerIsDestroyed) {
    makeManager();
    root_->setActive(true);
    ASSERT_TRUE(UIManager::Instance);
    eng::destroy(root_);
    // Lets the deferred destruction finish; Instance then reads as empty instead of pointing at
    // the dead manager.
    step();
    EXPECT_FALSE(UIManager::Instance);
}

TEST_F(UIManagerTest, WorldToUguiProjectsWithTheMainCameraOntoTheSurface) {
    UIManager* m = makeManager();
    root_->setActive(true);
    // With no camera to project with, the result is a zero point and a warning.
    EXPECT_EQ(m->WorldToUgui({1, 2, 3}), eng::Vec2{});
    EXPECT_TRUE(eng::log::contains("no main camera", eng::log::Level::Warning));

    eng::Screen::setSize(100, 200);
    auto* cam = GameObject::create("Main Camera")->addComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 10 world units over 200 pixels: 20 pixels a unit
    m->mainCamera = cam;
    // A screen-space surface: the surface point is the screen point.
    eng::Vec2 p = m->WorldToUgui({1, 2, 10});
    // The camera looks at the middle of the screen, which is 50, 100. At 20 pixels a unit, x is 50
    // + 1 * 20 = 70 and y is 100 + 2 * 20 = 140.
    EXPECT_NEAR(p.x, 70, 1e-3);
    EXPECT_NEAR(p.y, 140, 1e-3);

    // With the toolkit's cast, the cast's world point is the answer.
    GameObject* seenRect = nullptr;
    eng::Vec2 seenScreen;
    m->canvasRectTransform = root_;
    VornUtils::uiSurfaceHooks().screenToWorldInRect = [&](GameObject* rect, GameObject*, eng::Vec2 screen) {
        seenRect = rect;
        seenScreen = screen;
        // Dividing by 100 makes the answer differ from the screen point: 70, 140 becomes 0.7, 1.4.
        // The manager must return those two values, and the z of 7 is dropped.
        return std::optional<eng::Vec3>(eng::Vec3{screen.x / 100, screen.y / 100, 7});
    };
    p = m->WorldToUgui({1, 2, 10});
    EXPECT_EQ(seenRect, root_);
    EXPECT_NEAR(seenScreen.x, 70, 1e-3);
    EXPECT_NEAR(p.x, 0.7f, 1e-4);
    EXPECT_NEAR(p.y, 1.4f, 1e-4);
}

}  // namespace
