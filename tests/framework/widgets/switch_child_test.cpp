// Children switched by index, lists of shown children, and pictures and
// colours by index.
#include <string>
#include <vector>

#include "engine/ui/ui_fixture.h"
#include "framework/widgets/ui_color_index.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_switch_child.h"

using namespace VornUtils;
using Mode = UISwitchChild::MODE;
using Action = UISwitchChild::ACTION;

namespace {

// Tests build a group of children, put the component under test on a node and read the result back
// from the children, mostly as a pattern string.
class Switching : public cmtest::UiTest {
protected:
    // A node with `n` children "C0"…; returns the node.
    eng::GameObject* group(int n, const std::string& name = "Group") {
        eng::GameObject* g = eng::ui::make::node(root(), name)->gameObject();
        // Names follow child order, so C3 is also child 3 and the same group serves lookups by
        // name and by index.
        for (int i = 0; i < n; ++i) eng::ui::make::picture(g->transform(), "C" + std::to_string(i));
        return g;
    }
    // "10110": which children are active.
    static std::string pattern(eng::GameObject* g) {
        // One character per child in child order: "00100" means that only C2 is active.
        std::string s;
        for (eng::Transform* c : g->transform()->children()) s += c->gameObject()->activeSelf() ? '1' : '0';
        return s;
    }
    static eng::ui::SpritePtr sprite(const char* path) { return eng::ui::loadSprite(path); }
};

TEST_F(Switching, ModesAndClamping) {
    struct Case {
        Mode mode;
        bool reverse;
        int index;
        const char* shown;
        int stored;
    };
    // With five children SELECT_ONE clamps to 0..4 and the two count modes to 0..5, so 9 is stored
    // as 4 or as 5. Reverse counts from the last child: index 1 shows child 3 (5 - 1 - 1), but the
    // stored index stays 1.
    const Case cases[] = {
        {Mode::SELECT_ONE, false, 2, "00100", 2},   {Mode::SELECT_ONE, false, -1, "10000", 0},
        {Mode::SELECT_ONE, false, 9, "00001", 4},   {Mode::SELECT_ONE, true, 1, "00010", 1},
        {Mode::DISPLAY_COUNT, false, 3, "11100", 3}, {Mode::DISPLAY_COUNT, false, 9, "11111", 5},
        {Mode::DISPLAY_COUNT, false, 0, "00000", 0}, {Mode::DISPLAY_COUNT, true, 2, "00011", 2},
        {Mode::HIDE_COUNT, false, 2, "00111", 2},    {Mode::HIDE_COUNT, true, 2, "11100", 2},
        {Mode::HIDE_COUNT, false, 7, "00000", 5},
    };
    eng::GameObject* g = group(5);
    // One switch runs through all the cases, so each call must also undo the children left on or
    // off by the one before.
    auto* sw = g->addComponent<UISwitchChild>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " from " + std::to_string(c.index));
        sw->mode = c.mode;
        sw->isReverse = c.reverse;
        // Mode and direction are set first because it is this call that applies them to the
        // children.
        sw->index(c.index);
        EXPECT_EQ(pattern(g), c.shown);
        EXPECT_EQ(sw->index(), c.stored);
    }
}

TEST_F(Switching, ActionsOtherThanActivation) {
    eng::GameObject* g = group(3);
    // The order matters: a child that the mode picks gets entry 1 and the others entry 0, for the
    // pictures here and the colours below.
    std::vector<eng::ui::SpritePtr> offOn = {sprite("ui/toggle_off"), sprite("ui/toggle_on")};
    const eng::Color grey{0.5f, 0.5f, 0.5f, 1}, gold{1, 0.8f, 0, 1};
    for (eng::Transform* c : g->transform()->children()) {
        auto* f = c->gameObject()->addComponent<UIFrameIndex>();
        f->sprites = offOn;
        f->lockedSize = true;
        c->gameObject()->addComponent<UIColorIndex>()->colors = {grey, gold};
    }
    auto* sw = g->addComponent<UISwitchChild>();
    sw->mode = Mode::DISPLAY_COUNT;

    sw->action = Action::FRAME_INDEX;
    // A count of 2 picks the first two children, giving frames 1, 1, 0.
    sw->index(2);
    std::vector<int> frames;
    for (eng::Transform* c : g->transform()->children()) frames.push_back(c->gameObject()->getComponent<UIFrameIndex>()->index());
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(g->transform()->child(2)->gameObject()->getComponent<eng::ui::Picture>()->sprite(), offOn[0]);
    EXPECT_EQ(g->transform()->child(0)->gameObject()->getComponent<eng::ui::Picture>()->sprite(), offOn[1]);

    sw->action = Action::COLOR_INDEX;
    sw->index(1);
    EXPECT_EQ(g->transform()->child(0)->gameObject()->getComponent<eng::ui::Picture>()->color(), gold);
    EXPECT_EQ(g->transform()->child(1)->gameObject()->getComponent<eng::ui::Picture>()->color(), grey);

    sw->action = Action::SCALE_ZERO;
    // The index is already 1 from the colour step. Setting the same number again must still apply
    // the new action, so an unchanged index cannot be skipped.
    sw->index(1);
    EXPECT_EQ(g->transform()->child(0)->localScale(), eng::Vec3::one());
    EXPECT_EQ(g->transform()->child(2)->localScale(), eng::Vec3::zero());
    EXPECT_EQ(pattern(g), "111");  // nothing was deactivated
}

TEST_F(Switching, AnotherParentAndTheFirstActiveChildOfItsOwnNode) {
    eng::GameObject* tabs = group(4, "Tabs");
    eng::GameObject* own = group(3, "Own");
    auto* sw = own->addComponent<UISwitchChild>();
    // The parent redirects only the switching. GetActiveChild still looks at the children of the
    // switch's own node, as the checks below show.
    sw->parent = tabs;
    sw->index(2);
    EXPECT_EQ(pattern(tabs), "0010");
    EXPECT_EQ(pattern(own), "111");
    EXPECT_EQ(sw->GetActiveChild(), own->transform()->child(0)->gameObject());
    own->transform()->child(0)->gameObject()->setActive(false);
    EXPECT_EQ(sw->GetActiveChild(), own->transform()->child(1)->gameObject());
}

TEST_F(Switching, NoChildrenSwitchesNothing) {
    eng::GameObject* empty = group(0, "Empty");
    auto* sw = empty->addComponent<UISwitchChild>();
    for (Mode m : {Mode::SELECT_ONE, Mode::DISPLAY_COUNT, Mode::HIDE_COUNT}) {
        sw->mode = m;
        // With no children the last valid index would be -1, but the stored index must come out as
        // 0 in each mode.
        sw->index(3);
        EXPECT_EQ(sw->index(), 0);
    }
    EXPECT_EQ(sw->GetActiveChild(), nullptr);
}

TEST_F(Switching, FrameIndexClampsSizesAndSwapsItsList) {
    auto* image = eng::ui::make::picture(root(), "Chip");
    // A size unlike the picture's makes it visible whether the component changed it.
    image->rectNode()->setSize({10, 10});
    auto* frame = image->gameObject()->addComponent<UIFrameIndex>();
    // The gap at entry 1 tests that the index can move while the picture stays.
    std::vector<eng::ui::SpritePtr> pictures = {sprite("ui/prize_0"), nullptr, sprite("ui/prize_2")};
    frame->sprites = pictures;
    frame->index(7);
    EXPECT_EQ(frame->index(), 2);
    EXPECT_EQ(image->sprite(), pictures[2]);
    EXPECT_EQ(image->rectNode()->size(), pictures[2]->size());  // takes the picture's size
    frame->index(1);  // an empty entry changes nothing
    EXPECT_EQ(frame->index(), 1);
    EXPECT_EQ(image->sprite(), pictures[2]);

    frame->lockedSize = true;
    // Put back to 10 by 10, since the unlocked call above resized it. The locked call must then
    // leave it alone.
    image->rectNode()->setSize({10, 10});
    frame->index(-4);
    EXPECT_EQ(image->sprite(), pictures[0]);
    EXPECT_EQ(image->rectNode()->size(), (eng::Vec2{10, 10}));

    // Another language's list: the same index from it.
    std::vector<eng::ui::SpritePtr> other = {sprite("ui/prize_3"), sprite("ui/prize_4")};
    // Entry 1 of the current list is empty, so only the index changes here. The swap below then
    // has to apply index 1 to the new list at once.
    frame->index(1);
    frame->SetSprites(other);
    EXPECT_EQ(image->sprite(), other[1]);
    frame->SetSprites({});
    // An empty list has nothing to show, but the request is remembered: when three pictures
    // return, 5 is clamped to 2. A dropped request would have left index 1.
    frame->index(5);
    EXPECT_EQ(image->sprite(), other[1]);
    frame->SetSprites(pictures);
    EXPECT_EQ(frame->index(), 2);
    EXPECT_EQ(image->sprite(), pictures[2]);
}

TEST_F(Switching, DisplayListByNameAndByIndex) {
    eng::GameObject* g = group(5, "Steps");
    auto* list = g->addComponent<UIDisplayList>();
    // A name without a matching child is passed over.
    list->SetDisplay(std::vector<std::string>{"C3", "C1", "missing"});
    EXPECT_EQ(pattern(g), "01010");
    // First means first in child order: C1, although C3 was named first.
    EXPECT_EQ(list->GetDisplayFirst(), g->transform()->child(1)->gameObject());
    // Neither 9 nor -1 is a child of this group, and the result is just C0 and C4.
    list->SetDisplay(std::vector<int>{4, 0, 9, -1});
    EXPECT_EQ(pattern(g), "10001");
    std::vector<std::string> visited;
    // The visit skips hidden children and also follows child order, not the order 4, 0 of the
    // request.
    list->UpdateDisplayChild([&](eng::GameObject* c) { visited.push_back(c->name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"C0", "C4"}));
    // The vector type is spelled out because SetDisplay takes names or indices, and bare braces
    // would not say which. An empty list hides every child.
    list->SetDisplay(std::vector<int>{});
    EXPECT_EQ(list->GetDisplayFirst(), nullptr);
}

}  // namespace
