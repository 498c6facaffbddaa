// Dragging an interface element onto drop areas, with pointer input injected
// into the interface toolkit's event system.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui_system.h"
#include "support/runtime_fixture.h"
#include "ui/general/event_trigger_listener.h"
#include "ui/general/ui_dragable.h"
#include "ui/general/ui_drop_area.h"

namespace {

// Fixture with a draggable chip and a drop area whose callbacks all append to log, so a test can
// compare the whole order of events at once. Injected pointer input takes effect during a frame,
// so each injection is followed by a step.
class DragDrop : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::input::install();
        surface = eng::ui::make::surface("Surface");
        // A chip at the left whose picture is the drag item, a slot at the right.
        chipNode = eng::ui::make::picture(surface->transform(), "Chip")->rectNode();
        chipNode->setSize(200, 200);
        chipNode->setAnchoredPosition({-300, 0});
        // Nothing here hands the icon to UIDragable; it is already the chip's child when the
        // component is added, and the tests expect it to become the drag item.
        icon = eng::ui::make::picture(chipNode->transform(), "Icon")->gameObject();
        icon->getComponent<eng::ui::RectNode>()->setSize(180, 180);
        drag = chipNode->gameObject()->addComponent<UIDragable>();

        slotNode = eng::ui::make::picture(surface->transform(), "Slot")->rectNode();
        slotNode->setSize(300, 300);
        slotNode->setAnchoredPosition({300, 0});
        decor = eng::ui::make::picture(slotNode->transform(), "Decor")->gameObject();
        area = slotNode->gameObject()->addComponent<UIDropArea>();
        area->onAreaOverlap = [this](eng::GameObject* a, eng::GameObject* src, bool entering) {
            log.push_back(std::string(entering ? "enter " : "leave ") + a->name() + " " + src->name());
        };
        area->onAreaDrop = [this](eng::GameObject* src) { log.push_back("drop " + src->name()); };
        area->onAnyDrag = [this](eng::GameObject* src, bool began) {
            log.push_back(std::string(began ? "began " : "ended ") + src->name());
        };
        // A null object under the pointer is logged as "over none", so its name is read only after
        // the check.
        drag->OnDragDrop = [this](eng::GameObject* under) { log.push_back("over " + (under ? under->name() : "none")); };
        // The first test reads the raycast flags without stepping again, so the components must
        // have set them by the end of this frame.
        step();
    }
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre. Callers inject it
    // as a pointer position without conversion.
    static eng::Vec2 centreOf(eng::ui::RectNode* n) {
        const auto c = n->worldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // Presses on the chip, drags in steps to `to`, lifts there.
    void dragChipTo(eng::Vec2 to) {
        eng::Vec2 p = centreOf(chipNode);
        eng::input::injectPointerDown(p);
        step();
        // Ten equal moves, one frame each: i = 1 covers a tenth of the way and i = 10 reaches the
        // destination, so the pointer crosses the space between instead of jumping.
        for (int i = 1; i <= 10; ++i) {
            eng::input::injectPointerMove(p + (to - p) * (static_cast<float>(i) / 10.0f));
            step();
        }
        eng::input::injectPointerUp(to);
        step();
        step();  // the lift's exit
    }

    eng::ui::Surface* surface = nullptr;
    eng::ui::RectNode* chipNode = nullptr;
    eng::ui::RectNode* slotNode = nullptr;
    eng::GameObject* icon = nullptr;
    eng::GameObject* decor = nullptr;
    UIDragable* drag = nullptr;
    UIDropArea* area = nullptr;
    std::vector<std::string> log;
};

TEST_F(DragDrop, PicturesThatMustNotCatchThePointerAreSwitchedOff) {
    ASSERT_NE(chipNode->gameObject()->getComponent<EventTriggerListener>(), nullptr);
    EXPECT_FALSE(icon->getComponent<eng::ui::Visual>()->raycastTarget) << "the drag item lets pointers through";
    EXPECT_TRUE(chipNode->gameObject()->getComponent<eng::ui::Visual>()->raycastTarget);
    EXPECT_FALSE(decor->getComponent<eng::ui::Visual>()->raycastTarget) << "what the area holds lets pointers through";
    EXPECT_TRUE(slotNode->gameObject()->getComponent<eng::ui::Visual>()->raycastTarget);
}

TEST_F(DragDrop, TheItemFollowsTheFingerOnTopAndGoesHomeAfterTheDrop) {
    eng::Vec2 p = centreOf(chipNode);
    eng::input::injectPointerDown(p);
    step();
    eng::input::injectPointerMove(p + eng::Vec2{40, 0});
    step();
    eng::input::injectPointerMove(p + eng::Vec2{80, 30});
    step();
    EXPECT_TRUE(UIDragable::IsAnyDragging);
    EXPECT_TRUE(drag->isDragging);
    EXPECT_EQ(UIDragable::CurrentDragSource.get(), chipNode->gameObject());
    EXPECT_EQ(icon->transform()->parent(), surface->transform()) << "lifted to the surface";
    EXPECT_EQ(icon->transform()->siblingIndex(), surface->transform()->childCount() - 1) << "drawn on top";
    // The press was at the chip's centre and both moves are measured from p, so the item sits at p
    // + (80, 30), not at the sum of the moves.
    const eng::Vec3 at = icon->transform()->position();
    EXPECT_NEAR(at.x, p.x + 80, 1e-3f);
    EXPECT_NEAR(at.y, p.y + 30, 1e-3f);

    eng::input::injectPointerUp(p + eng::Vec2{80, 30});
    step();
    // One frame after the lift, the item must be home. A zero local position means the chip's own
    // place only once the parent is the chip again.
    EXPECT_FALSE(UIDragable::IsAnyDragging);
    EXPECT_EQ(icon->transform()->parent(), chipNode->transform());
    EXPECT_EQ(icon->transform()->localPosition(), eng::Vec3::zero());
}

TEST_F(DragDrop, AnAcceptingAreaHearsTheEnterTheLeaveAndTheDrop) {
    struct Case {
        std::vector<std::string> areaTags;
        std::string dragTag;
        bool accepted;
    };
    // An empty area list accepts any drag tag; a filled one must contain it, so "hammer" passes
    // {bomb, hammer} but fails {bomb}.
    const Case cases[] = {
        {{}, "anything", true},
        {{"bomb", "hammer"}, "hammer", true},
        {{"bomb"}, "hammer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragTag + (c.accepted ? " accepted" : " refused"));
        log.clear();
        area->dragTags = c.areaTags;
        drag->dragTag = c.dragTag;
        dragChipTo(centreOf(slotNode));
        std::vector<std::string> expected = {"began Chip"};
        if (c.accepted) {
            expected.insert(expected.end(), {"enter Slot Chip", "leave Slot Chip", "drop Chip"});
        }
        // The object under the pointer is reported even when the area refuses the drag. For an
        // accepted one, leave and drop both come before it.
        expected.insert(expected.end(), {"over Slot", "ended Chip"});
        EXPECT_EQ(log, expected);
        EXPECT_EQ(icon->transform()->parent(), chipNode->transform()) << "the item always goes home";
    }
}

TEST_F(DragDrop, ADropOverNothingReportsNone) {
    dragChipTo({270, 900});
    // The area hears began and ended although the pointer never enters it, because onAnyDrag is
    // not tied to its own bounds.
    EXPECT_EQ(log, (std::vector<std::string>{"began Chip", "over none", "ended Chip"}));
}

TEST_F(DragDrop, ADraggableThatIsSwitchedOffIgnoresDrags) {
    drag->isDraggable = false;
    dragChipTo(centreOf(slotNode));
    // The pointer is already up here, so the flag below would be false after a normal drag too;
    // the empty log shows that none began.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(UIDragable::IsAnyDragging);
    EXPECT_EQ(icon->transform()->parent(), chipNode->transform());
}

}  // namespace
