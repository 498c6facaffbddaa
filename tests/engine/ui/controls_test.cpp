// Controls: toggles and groups, and the tint and scale transitions that show a control's state.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Taps, presses and direct setters change the controls, and the tests read the result from the
// visuals: the check mark, the tint or the local scale. Toggles are placed by their bottom-left
// corner, so tap coordinates follow directly from the position passed in. Transitions advance with
// frames, so the tests either remove the fade or step long enough for the motion to finish.
class ControlsTest : public cmtest::UiTest {
protected:
    ToggleSwitch* toggleAt(const std::string& name, Vec2 min) {
        ToggleSwitch* t = make::toggle(root(), name);
        RectNode* n = t->gameObject()->getComponent<RectNode>();
        n->setAnchor({0, 0});
        n->setPivot({0, 0});
        n->setSize({100, 100});
        n->setAnchoredPosition(min);
        return t;
    }
};

TEST_F(ControlsTest, ATogglesClickFlipsItAndShowsItsCheck) {
    ToggleSwitch* t = toggleAt("Music", {100, 100});
    std::vector<bool> seen;
    t->addChangeHandler([&seen](bool on) { seen.push_back(on); });
    EXPECT_FALSE(t->checkVisual()->enabled());
    tap({150, 150});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->checkVisual()->enabled());
    tap({150, 150});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    t->setIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
    auto* group = root()->gameObject()->addComponent<ToggleGroup>();
    ToggleSwitch* a = toggleAt("A", {100, 100});
    ToggleSwitch* b = toggleAt("B", {300, 100});
    a->setGroup(group);
    b->setGroup(group);
    // Both toggles join the group first, so B's later tap has an active member to switch off.
    a->setIsOn(true);
    tap({350, 150});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    tap({350, 150});  // the only one on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->activeToggle(), b);
}

TEST_F(ControlsTest, TintFollowsPressAndDisabledState) {
    PushButton* b = make::button(root(), "Play", "Play");
    b->gameObject()->getComponent<RectNode>()->setSize({400, 200});
    // With no fade the tint reaches its target at once and can be compared right after the press.
    b->colors.fadeDuration = 0;
    Visual* v = b->targetVisual();
    step();
    EXPECT_EQ(v->tint(), b->colors.normal);
    press({540, 960});
    EXPECT_EQ(v->tint(), b->colors.pressed);
    release({540, 960});
    EXPECT_EQ(v->tint(), b->colors.normal);
    // The button itself is untouched: a non-interactable group on an ancestor is enough to disable
    // it.
    root()->gameObject()->addComponent<OpacityGroup>()->interactable = false;
    step();
    EXPECT_EQ(v->tint(), b->colors.disabled);
}

TEST_F(ControlsTest, ScaleTransitionShrinksWhilePressedAndComesBack) {
    PushButton* b = make::button(root(), "Spin", "Spin");
    b->gameObject()->getComponent<RectNode>()->setSize({400, 200});
    b->transition = Transition::Scale;
    b->transform()->setLocalScale({2, 2, 1});  // the transition scales relative to this
    step();
    press({540, 960});
    step(10);
    // The pressed factor multiplies the starting scale of 2, so a factor of 0.9 would give 1.8.
    EXPECT_NEAR(b->transform()->localScale().x, 2 * b->scales.pressed, 1e-4f);
    release({540, 960});
    step(10);
    EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-4f);
}

}  // namespace
