// The shared window parts: a toast that comes and goes by itself, and the
// sample window closed by its button through real pointer input.
#include "engine/input/input.h"
#include "pop_fixture.h"

namespace poptest {
namespace {

TEST_F(PopTest, SkeletonPartsAreWiredToTheAnimation) {
    open();
    EXPECT_EQ(pop->content.get(), content->gameObject());
    ASSERT_TRUE(pop->darkImage);
    EXPECT_EQ(pop->darkImage->gameObject()->transform()->parent(), window->transform());
    EXPECT_NE(window->getComponent<eng::ui::OpacityGroup>(), nullptr);
    // The backdrop covers the screen and catches touches meant for the game.
    step();
    auto hits = eng::ui::raycastAll({5, 5});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, pop->darkImage->gameObject());
}

TEST_F(PopTest, AToastComesAndGoesByItself) {
    cubemerge::ToastSkeleton toast = cubemerge::buildToast("Toast", "Saved", 1.0f, manager->transform());
    eng::Ref<eng::GameObject> ref(toast.window.root);
    EXPECT_EQ(toast.text->text(), "Saved");
    EXPECT_FALSE(toast.window.group->blocksRaycasts);
    stepSeconds(0.4);
    EXPECT_EQ(toast.window.group->alpha(), 1.0f);
    stepSeconds(1.0 + 0.3 + 0.15);  // shown 1 s, out in 0.3 s, destroyed 0.1 s later
    EXPECT_FALSE(ref);
}

TEST_F(PopTest, TheSampleWindowClosesFromItsButton) {
    cubemerge::registerSampleWindow();
    UIPopAnimate* sample = VornUtils::UIManager::Instance->GetWindow<UIPopAnimate>("SampleWnd");
    ASSERT_NE(sample, nullptr);
    stepSeconds(0.7);
    eng::GameObject* button = eng::GameObject::find("CloseBtn");
    ASSERT_NE(button, nullptr);
    auto corners = button->getComponent<eng::ui::RectNode>()->worldCorners();
    eng::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    eng::input::injectPointerDown(centre);
    step();
    eng::input::injectPointerUp(centre);
    step();
    EXPECT_TRUE(sample->IsClosing());
    stepSeconds(0.6);
    EXPECT_FALSE(sample->gameObject()->activeSelf());  // kept for the next opening
}

}  // namespace
}  // namespace poptest
