// Choice boxes (drop-downs): opening, choosing an item, closing by a click elsewhere.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Taps and setter calls drive a choice box, and the tests compare its value, caption, list and
// change notifications. SetUp leaves a 500 by 100 box in the middle of the surface, so a tap at
// (540, 960) opens it, and its handler appends the notified values to a shared log. Rows are
// looked up by object name, which works only while the list exists.
class ChoiceBoxTest : public cmtest::UiTest {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        choice = make::choiceBox(root(), "Language", {"English", "中文", "Русский", "ไทย"});
        choice->gameObject()->getComponent<RectNode>()->setSize({500, 100});
        choice->addChangeHandler([this](int v) { changes.push_back(v); });
        step();
    }
    // Screen centre of a named object's rectangle.
    static Vec2 centreOf(const std::string& name) {
        GameObject* go = GameObject::find(name);
        EXPECT_TRUE(go) << name;
        if (!go) return {};
        auto c = go->getComponent<RectNode>()->worldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    ChoiceBox* choice = nullptr;
    std::vector<int> changes;
};

TEST_F(ChoiceBoxTest, ChoosingAnItemSetsTheValueShowsItAndCloses) {
    EXPECT_EQ(choice->value(), 0);
    EXPECT_EQ(choice->captionLabel()->text(), "English");
    tap({540, 960});
    ASSERT_TRUE(choice->expanded());
    Vec2 item = centreOf("Item 2: Русский");
    EXPECT_LT(item.y, 960);  // the list opens below the box
    tap(item);
    EXPECT_EQ(choice->value(), 2);
    EXPECT_EQ(choice->captionLabel()->text(), "Русский");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(choice->expanded());
    // The list counts as closed right after the tap, but its row objects are checked for removal
    // one frame later.
    step();
    EXPECT_EQ(GameObject::find("Item 2: Русский"), nullptr);
}

TEST_F(ChoiceBoxTest, AClickOutsideClosesTheListWithoutAChange) {
    int behind = 0;
    Picture* b = box(root(), "Behind", {0, 1500}, {300, 300});
    b->gameObject()->addComponent<PushButton>()->addClickHandler([&behind] { ++behind; });
    tap({540, 960});
    ASSERT_TRUE(choice->expanded());
    // This point lies inside Behind, which spans 0 to 300 across and 1500 to 1800 up.
    tap({100, 1600});
    EXPECT_FALSE(choice->expanded());
    EXPECT_EQ(behind, 0);  // the list's catcher took that click
    EXPECT_TRUE(changes.empty());
    tap({100, 1600});
    EXPECT_EQ(behind, 1);
}

TEST_F(ChoiceBoxTest, ValuesAreClampedAndSilentSettersDoNotNotify) {
    // Four options give indices 0 to 3, so 9 becomes 3, and the handler receives the clamped 3.
    choice->setValue(9);
    EXPECT_EQ(choice->value(), 3);
    choice->setValueWithoutNotify(1);
    EXPECT_EQ(choice->value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{3}));
    choice->clearOptions();
    EXPECT_EQ(choice->value(), -1);
    EXPECT_EQ(choice->captionLabel()->text(), "");
}

TEST_F(ChoiceBoxTest, AListNearTheBottomOpensUpward) {
    auto* n = choice->gameObject()->getComponent<RectNode>();
    n->setAnchor({0.5f, 0});
    // The box now spans 50 to 150 in height, too low for a list beneath it.
    n->setAnchoredPosition({0, 100});
    step();
    tap({540, 100});
    ASSERT_TRUE(choice->expanded());
    EXPECT_GT(centreOf("Item 0: English").y, 150);
}

}  // namespace
