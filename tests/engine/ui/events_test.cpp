// Pointer events: the top-most target under the pointer, bubbling to handlers,
// enter/exit as the pointer crosses widgets, drags and drops, ray casts, and
// the interface taking precedence over the 3D scene.
#include <functional>

#include "engine/input/pointer_events.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;
using cmtest::PointerProbe;

namespace {

// Pointer input is injected at chosen screen points, and the tests check who receives it, through
// click counters or through probes that append "name:event" lines to one shared log. Comparing the
// whole log checks the order of events and also that nothing extra was sent. Targets overlap on
// purpose, so the expected receiver depends on drawing order, groups, clips and parents. A probe's
// mask sets which events its object handles, and that in turn decides how far an event bubbles.
class EventsTest : public cmtest::UiTest {
protected:
    PushButton* button(const std::string& name, Vec2 min, Vec2 size, int* clicks) {
        Picture* p = box(root(), name, min, size);
        auto* b = p->gameObject()->addComponent<PushButton>();
        // The counter is held by pointer, so the caller's variable must outlive the button's last
        // click.
        b->addClickHandler([clicks] { ++*clicks; });
        return b;
    }
    std::vector<std::string> log;
};

TEST_F(EventsTest, TheTopMostTargetReceivesTheClick) {
    int below = 0, above = 0;
    button("Below", {100, 100}, {400, 400}, &below);
    button("Above", {300, 300}, {400, 400}, &above);  // a later sibling draws over
    // Below covers 100 to 500 and Above 300 to 700 on both axes, so this point is in both, while
    // (150, 150) is in Below alone.
    tap({400, 400});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    tap({150, 150});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventsTest, ClickHandlersGetThePressedObject) {
    std::vector<std::string> names;
    for (const char* n : {"spinbtn", "slotsbtn"}) {
        // The second letter picks the place: "spinbtn" goes to x = 0 and "slotsbtn" to x = 500.
        Picture* p = box(root(), n, {n[0] == 's' && n[1] == 'p' ? 0.0f : 500.0f, 0}, {400, 400});
        p->gameObject()->addComponent<PushButton>()->addClickHandler(
            [&names](GameObject& pressed) { names.push_back(pressed.name()); });
    }
    // The taps go in the reverse of creation order, so the names must come from the pressed object
    // and not from the order in which the handlers were added.
    tap({600, 100});
    tap({100, 100});
    EXPECT_EQ(names, (std::vector<std::string>{"slotsbtn", "spinbtn"}));
}

// One variation of the same scene: setup changes the window's group or the top picture before the
// tap, and the two counts say how many clicks the lower and upper buttons should get. A pair of
// zeros means the click was swallowed.
struct GroupCase {
    const char* name;
    std::function<void(OpacityGroup&, Picture& top)> setup;
    int wantBelow, wantAbove;
};

class GroupBlocking : public EventsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupBlocking, OpacityGroupsDecideWhoGetsTheClick) {
    int below = 0, above = 0;
    button("Below", {100, 100}, {400, 400}, &below);
    RectNode* window = make::node(root(), "Window");
    window->stretchToParent();
    auto* group = window->gameObject()->addComponent<OpacityGroup>();
    Picture* top = box(window->transform(), "Above", {300, 300}, {400, 400});
    top->gameObject()->addComponent<PushButton>()->addClickHandler([&above] { ++above; });
    GetParam().setup(*group, *top);
    tap({400, 400});
    EXPECT_EQ(below, GetParam().wantBelow);
    EXPECT_EQ(above, GetParam().wantAbove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupBlocking,
    ::testing::Values(
        GroupCase{"plain", [](OpacityGroup&, Picture&) {}, 0, 1},
        // Disabled: the button ignores the click and it does not fall through either.
        GroupCase{"notInteractable", [](OpacityGroup& g, Picture&) { g.interactable = false; }, 0, 0},
        GroupCase{"passesRaycasts", [](OpacityGroup& g, Picture&) { g.blocksRaycasts = false; }, 1, 0},
        GroupCase{"invisibleStillBlocks", [](OpacityGroup& g, Picture&) { g.setAlpha(0); }, 0, 1},
        GroupCase{"notARaycastTarget", [](OpacityGroup&, Picture& p) { p.raycastTarget = false; }, 1, 0},
        GroupCase{"disabledGroupIgnored",
                  [](OpacityGroup& g, Picture&) {
                      // On its own this setting would swallow the click, as in the notInteractable
                      // case. Disabling the group cancels its effect, so the upper button gets the
                      // click again.
                      g.interactable = false;
                      g.setEnabled(false);
                  },
                  0, 1},
        GroupCase{"innerGroupIgnoresParent",
                  [](OpacityGroup& g, Picture& p) {
                      g.interactable = false;
                      // The inner group sits on the button's own object and cuts it off from the
                      // window's group, whose interactable flag therefore no longer reaches it.
                      p.gameObject()->addComponent<OpacityGroup>()->ignoreParentGroups = true;
                  },
                  0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, EnterAndExitPairUpAsTheMouseCrossesOverlappingWidgets) {
    Picture* a = box(root(), "A", {100, 100}, {400, 400});
    Picture* b = box(root(), "B", {300, 100}, {400, 400});
    Picture* c = box(a->transform(), "C", {0, 0}, {100, 100});  // inside A, bottom-left corner (100..200)
    for (Picture* p : {a, b, c}) p->gameObject()->addComponent<PointerProbe>(&log, PointerMask::Enter | PointerMask::Exit);
    // B covers 300 to 700, so the step from 400 to 650 stays inside it and must log nothing.
    for (float x : {250.0f, 400.0f, 650.0f, 900.0f, 150.0f, 260.0f, 1000.0f}) {
        // C reaches only up to y = 200, so the pointer drops to 150 for that one stop and passes
        // above C on the others.
        input::injectMouseMove({x, x == 150.0f ? 150.0f : 300.0f});
        step();
    }
    std::vector<std::string> want = {"A:enter",                // 250: A alone
                                     "A:exit",  "B:enter",     // 400: B is over A there
                                     "B:exit",                 // 900: nothing
                                     "A:enter", "C:enter",     // (150,150): C inside A
                                     "C:exit",                 // 260: back to A only
                                     "A:exit"};
    EXPECT_EQ(log, want);
}

TEST_F(EventsTest, ATouchEntersAsItGoesDownAndExitsAfterItLifts) {
    Picture* a = box(root(), "A", {100, 100}, {400, 400});
    a->gameObject()->addComponent<PointerProbe>(&log);
    tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventsTest, EventsBubbleToTheNearestObjectThatHandlesThem) {
    Picture* parent = box(root(), "Parent", {100, 100}, {400, 400});
    Picture* child = box(parent->transform(), "Child", {50, 50}, {100, 100});
    parent->gameObject()->addComponent<PointerProbe>(&log);
    // The child handles clicks alone, so enter, down, up and exit go on to the parent. The click
    // stops at the child, and the parent, which handles clicks too, gets none.
    child->gameObject()->addComponent<PointerProbe>(&log, PointerMask::Click);
    tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:enter", "Parent:down", "Parent:up", "Child:click", "Parent:exit"}));
}

TEST_F(EventsTest, DragAndDropReachTheDraggedObjectAndTheOneUnderTheRelease) {
    Picture* source = box(root(), "Source", {100, 100}, {200, 200});
    Picture* target = box(root(), "Target", {600, 100}, {200, 200});
    auto* dropProbe = target->gameObject()->addComponent<PointerProbe>(&log, PointerMask::Drop);
    source->gameObject()->addComponent<PointerProbe>(
        &log, PointerMask::Down | PointerMask::Up | PointerMask::Click | PointerMask::BeginDrag | PointerMask::Drag |
                  PointerMask::EndDrag);
    press({200, 200});
    move({205, 200});  // under the threshold: no drag yet
    // Now 200 pixels from the press, the pointer starts the drag, and this same move also delivers
    // the first drag event.
    move({400, 200});
    move({700, 200});
    release({700, 200});
    std::vector<std::string> want = {"Source:down", "Source:begin-drag", "Source:drag", "Source:drag",
                                     "Source:up",   "Target:drop",       "Source:end-drag"};
    // The source handles clicks, yet none is logged, because the drag replaced it. The drop
    // reaches the target before the source hears that its drag has ended.
    EXPECT_EQ(log, want);
    EXPECT_EQ(dropProbe->dropPressed.get(), source->gameObject());
    EXPECT_EQ(draggedObject(), nullptr);
}

TEST_F(EventsTest, AMoveWithinTheDragThresholdStillClicks) {
    int clicks = 0;
    PushButton* b = button("Button", {100, 100}, {400, 400}, &clicks);
    // The probe makes the button's object handle drags, so an empty log shows that the 15 pixel
    // move stayed under the threshold of 20.
    b->gameObject()->addComponent<PointerProbe>(&log, PointerMask::BeginDrag);
    setDragThreshold(20);
    press({200, 200});
    move({215, 200});
    release({215, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, DraggingAScrollPaneCancelsTheClickOfTheButtonPressed) {
    ScrollPane* pane = make::scrollPane(root(), "List");
    RectNode* view = pane->gameObject()->getComponent<RectNode>();
    view->setSize({600, 600});
    pane->content()->setSizeOffset({0, 2000});
    int clicks = 0;
    PushButton* item = make::button(pane->content()->transform(), "Item", "Item");
    item->addClickHandler([&clicks] { ++clicks; });
    item->gameObject()->getComponent<RectNode>()->setSize({600, 200});
    step();
    Vec2 at{540, 960 + 300 - 300};  // the item is centred at the content's top edge
    press(at);
    move({at.x, at.y + 60});
    move({at.x, at.y + 120});
    release({at.x, at.y + 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->pressed());
    // The finger rises 120 pixels in all, and the check leaves some slack for movement the content
    // does not follow.
    EXPECT_GT(pane->content()->anchoredPosition().y, 100);  // the content followed the finger
}

TEST_F(EventsTest, RaycastAllListsEveryHitTopFirstAcrossSurfaces) {
    box(root(), "A", {100, 100}, {400, 400});
    box(root(), "B", {200, 200}, {400, 400});
    Surface* popup = make::surface("Popup", 5);
    box(popup->transform(), "C", {250, 250}, {100, 100});
    Picture* hidden = box(root(), "Hidden", {250, 250}, {100, 100});
    hidden->gameObject()->setActive(false);
    RectNode* clip = make::node(root(), "Clip");
    clip->setAnchor({0, 0});
    clip->setPivot({0, 0});
    clip->setSize({260, 260});
    clip->gameObject()->addComponent<RectClip>();
    box(clip->transform(), "Clipped", {0, 0}, {1000, 1000});  // hit only inside the clip
    step();
    std::vector<std::string> names;
    // A, B and C contain this point, but the clip ends at 260, so Clipped is not hit even though
    // its own rectangle reaches 1000. C comes first through its surface's order, then B as the
    // later sibling of A.
    for (const RaycastHit& h : raycastAll({300, 300})) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
    names.clear();
    // This point is inside the clip as well. Clipped belongs to the last sibling on the root
    // surface, so it ranks above B and A but still below the popup's C.
    for (const RaycastHit& h : raycastAll({255, 255})) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "Clipped", "B", "A"}));
    EXPECT_TRUE(raycastAll({1000, 1800}).empty());
}

// A 3D object picked by the input layer wherever the pointer is.
class SceneProbe : public PointerProbe {
public:
    using PointerProbe::PointerProbe;
};

TEST_F(EventsTest, TheInterfaceTakesPrecedenceOverTheSceneUnderIt) {
    GameObject* cube = GameObject::create("Cube");
    cube->addComponent<SceneProbe>(&log);
    // The picker returns the cube for whatever point it is given, so nothing but the interface can
    // keep the first tap away from it.
    input::setPicker([cube](Vec2) { return cube; });
    Picture* hud = box(root(), "Hud", {0, 0}, {1080, 300});
    hud->gameObject()->addComponent<PointerProbe>(&log, PointerMask::Click);
    EXPECT_TRUE(pointerOverUi({500, 100}));
    EXPECT_FALSE(pointerOverUi({500, 1000}));
    tap({500, 100});
    // The HUD handles clicks alone, yet the cube gets no enter, down or up: what the interface
    // leaves unhandled is not passed on to the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"Hud:click"}));
    log.clear();
    tap({500, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"Cube:enter", "Cube:down", "Cube:up", "Cube:click", "Cube:exit"}));
}

TEST_F(EventsTest, AHandlerThatDestroysItsButtonEndsTheEventSafely) {
    int clicks = 0;
    PushButton* b = button("Close", {100, 100}, {400, 400}, &clicks);
    // This runs between the two counting handlers, so a count of 2 shows that the remaining
    // handler still ran after the destroy call.
    b->addClickHandler([b] { destroy(b->gameObject()); });
    b->addClickHandler([&clicks] { ++clicks; });
    tap({200, 200});
    step();
    EXPECT_EQ(clicks, 2);  // both handlers of that click ran
    EXPECT_EQ(GameObject::find("Close"), nullptr);
    // The same spot is now empty, so the count must stay at 2.
    tap({200, 200});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
