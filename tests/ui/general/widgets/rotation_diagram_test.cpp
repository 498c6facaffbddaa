// The carousel through the real runtime: slots, drawing order, tweens and a
// drag injected through the toolkit's pointer events.
#include "ui/general/rotation_diagram_2d.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"
#include "support/runtime_fixture.h"

namespace {

class Carousel : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::input::install();
        surface = eng::ui::make::surface("Surface");
    }
    // Builds the root with its items while inactive, so that activation finds all children and
    // settings in place. The objects are also recorded in creation order, which lets the helpers
    // below address an item by its original number after the drawing order has changed.
    RotationDiagram2D* make(int count) {
        rootNode = eng::ui::make::picture(surface->transform(), "Carousel")->rectNode();
        rootNode->setSize(600, 200);
        eng::GameObject* root = rootNode->gameObject();
        root->setActive(false);
        for (int i = 0; i < count; ++i) {
            auto* node = eng::ui::make::picture(root->transform(), "Item" + std::to_string(i))->rectNode();
            node->setSize(100, 100);
            children.push_back(node->gameObject());
        }
        auto* d = root->addComponent<RotationDiagram2D>();
        d->ItemSize = {100, 100};
        d->Offset = 0;
        d->ScaleTimesMax = 1;
        d->ScaleTimesMin = 0.5f;
        root->setActive(true);
        return d;
    }
    // Long enough for the tweens to end, so positions and scales can be compared with their final
    // values.
    void settle() { stepSeconds(1.1); }
    float xOf(int child) const { return children[child]->getComponent<eng::ui::RectNode>()->anchoredPosition().x; }
    float scaleOf(int child) const { return children[child]->transform()->localScale().x; }
    int indexOf(int child) const { return children[child]->transform()->siblingIndex(); }

    eng::ui::Surface* surface = nullptr;
    eng::ui::RectNode* rootNode = nullptr;
    std::vector<eng::GameObject*> children;
};

// Slot k of 4: r = k/4, loop length (0 + 100) * 4 = 400.
struct Slot {
    float x, scale;
    int order;
};
// x climbs to a quarter of the loop at r = 0.25, falls through 0 at r = 0.5 to minus a quarter at
// r = 0.75, then returns to 0. Scale drops from 1 to 0.5 at half way and grows back. Order ranks
// the scales from small to large: slot 2 is drawn first, then 1 and 3, and slot 0 last, on top.
const Slot kSlots[4] = {{0, 1, 3}, {100, 0.75f, 1}, {0, 0.5f, 0}, {-100, 0.75f, 2}};

TEST_F(Carousel, FourItemsTakeTheirSlotsAndDrawingOrder) {
    RotationDiagram2D* d = make(4);
    // The slot table is complete as soon as the carousel is active; only the items need time to
    // reach it.
    ASSERT_EQ(d->_posData.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(d->_posData[k].X, kSlots[k].x) << k;
        EXPECT_FLOAT_EQ(d->_posData[k].ScaleTimes, kSlots[k].scale) << k;
        EXPECT_EQ(d->_posData[k].Order, kSlots[k].order) << k;  // equal scales keep slot order
    }
    settle();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xOf(i), kSlots[i].x, 1e-3) << i;
        EXPECT_NEAR(scaleOf(i), kSlots[i].scale, 1e-4) << i;
        EXPECT_EQ(indexOf(i), kSlots[i].order) << i;
        EXPECT_NE(children[i]->getComponent<RotationDiagramItem>(), nullptr);
    }
}

// One case: a signed number of slots to move and the slot where item 0 must end.
struct Move {
    const char* name;
    int symbol;
    int slotOfItem0;
};

class CarouselMoves : public Carousel, public ::testing::WithParamInterface<Move> {};

TEST_P(CarouselMoves, MovesWrapAroundTheLoop) {
    const Move& m = GetParam();
    RotationDiagram2D* d = make(4);
    settle();
    d->Change(m.symbol);
    settle();
    for (int i = 0; i < 4; ++i) {
        // The remainder keeps the sign of its left side in C++, hence the added 4. For item 0 and
        // -5: -5 % 4 is -1, plus 4 is 3.
        int slot = ((i + m.symbol) % 4 + 4) % 4;
        if (i == 0) {
            // Ties the formula to the number written by hand in the case, so a mistake in the
            // formula cannot pass unnoticed.
            EXPECT_EQ(slot, m.slotOfItem0);
        }
        EXPECT_EQ(d->_items[i]->PosId, slot) << m.name << " item " << i;
        EXPECT_NEAR(xOf(i), kSlots[slot].x, 1e-3) << m.name << " item " << i;
        EXPECT_NEAR(scaleOf(i), kSlots[slot].scale, 1e-4) << m.name << " item " << i;
        EXPECT_EQ(indexOf(i), kSlots[slot].order) << m.name << " item " << i;
    }
}

// -5 and 6 go past a whole loop of four, so one single correction by 4 would not be enough to wrap
// them.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselMoves,
                         ::testing::Values(Move{"forward", 1, 1}, Move{"back", -1, 3}, Move{"fiveBack", -5, 3},
                                           Move{"sixForward", 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carousel, AnEmptyCarouselIgnoresMoves) {
    RotationDiagram2D* d = make(0);
    // With no items there is no count to wrap by, so a remainder would divide by zero. The integer
    // calls move by slots; the float call below takes a drag distance.
    d->Change(1);
    d->Change(-3);
    d->Change(0.0f);
    step();
    EXPECT_TRUE(d->_items.empty());
    EXPECT_EQ(eng::log::errorCount(), 0);
    // Cleared later: same.
    RotationDiagram2D* full = make(3);
    full->ClearItem();
    full->Change(1);
    step();
    EXPECT_EQ(rootNode->transform()->children().size(), 0u);
}

TEST_F(Carousel, ADragOfZeroCountsAsBack) {
    RotationDiagram2D* d = make(4);
    settle();
    // The float overload uses only the sign of the distance: 0 takes item 0 from slot 0 back to 3,
    // and 12.5 brings it one slot forward to 0. PosId changes at once, before the tween ends.
    d->Change(0.0f);
    EXPECT_EQ(d->_items[0]->PosId, 3);
    d->Change(12.5f);
    EXPECT_EQ(d->_items[0]->PosId, 0);
}

TEST_F(Carousel, ADragToTheRightMovesEveryItemForward) {
    RotationDiagram2D* d = make(4);
    settle();
    // Opposite corners, so their midpoint is the centre of item 0, which is in the front slot and
    // drawn on top.
    auto corners = children[0]->getComponent<eng::ui::RectNode>()->worldCorners();
    eng::Vec2 p{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    eng::input::injectPointerDown(p);
    step();
    // Eight moves of 10 add up to 80, and the whole drag still moves the items by one slot only.
    for (int i = 1; i <= 8; ++i) {
        eng::input::injectPointerMove(p + eng::Vec2{10.0f * i, 0});
        step();
    }
    eng::input::injectPointerUp(p + eng::Vec2{80, 0});
    step();
    EXPECT_EQ(d->_items[0]->PosId, 1);
    EXPECT_EQ(d->_items[3]->PosId, 0);
    EXPECT_EQ(d->_items[0]->_offsetX, 0);  // reset for the next drag
    settle();
    EXPECT_NEAR(xOf(0), 100, 1e-3);
}

TEST(CarouselSlots, RatiosOutsideZeroToOneAreAnErrorAndGiveZero) {
    // A plain test without the runtime fixture, so it empties the captured log itself.
    eng::log::clearCaptured();
    EXPECT_EQ(RotationDiagram2D::GetX(1.5f, 400), 0);
    EXPECT_EQ(RotationDiagram2D::GetScaleTimes(-0.1f, 1, 0.5f), 0);
    EXPECT_TRUE(eng::log::contains("当前比例必须是0-1的值", eng::log::Level::Error));
    // In the last quarter x is (r - 1) * length: (0.9 - 1) * 400 = -40. A ratio of exactly 1 is
    // still valid and gives the same scale as 0.
    EXPECT_FLOAT_EQ(RotationDiagram2D::GetX(0.9f, 400), -40);
    EXPECT_FLOAT_EQ(RotationDiagram2D::GetScaleTimes(1, 1, 0.5f), 1);
}

}  // namespace
