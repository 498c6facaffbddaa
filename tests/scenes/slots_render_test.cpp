// The slot machine drawn over "Main" offscreen at 540x960: mid-roll with its
// reels turning (docs/slots_rolling.png), and at rest, where the three reels
// sit in the machine's windows side by side on one line and the roll and
// close buttons are drawn where the layout puts them.
#include "cycle_windows_render_fixture.h"
#include "engine/tween/tween.h"
#include "ui/rewards/slots/ui_slots_wnd.h"

namespace {

using namespace cycletest;

class SlotsRender : public CycleWindowsRender {
protected:
    UISlotsWnd* open() {
        build(6);
        VornUtils::UIManager::Instance->OpenWindow<UISlotsWnd>([](UISlotsWnd* w) { w->Init(); });
        stepSeconds(0.8);
        return eng::findObjectOfType<UISlotsWnd>();
    }
    static int centreX(ScreenRect r) { return (r.x0 + r.x1) / 2; }
    static int centreY(ScreenRect r) { return (r.y0 + r.y1) / 2; }
};

TEST_F(SlotsRender, TheReelsTurnMidRoll) {
    UISlotsWnd* w = open();
    ASSERT_NE(w, nullptr);
    w->SlotsProbability = {0, 100, 0, 0, 0};
    w->OnClickRoll(false);
    stepSeconds(1.2);
    ASSERT_TRUE(w->isInRollAni);
    for (UIIconScroll* reel : {w->scroll_L.get(), w->scroll_C.get(), w->scroll_R.get()})
        EXPECT_TRUE(eng::tween::isTweening(reel->gameObject()));
    auto f = capture("slots_rolling.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    expectDrawn(*f, {w->scroll_L->gameObject(), w->scroll_C->gameObject(), w->scroll_R->gameObject(),
                     named(w, "Rolling"), named(w, "Lamps0"), named(w, "CloseBtn")});
}

TEST_F(SlotsRender, ReelsAndButtonsAreWhereTheLayoutPutsThem) {
    UISlotsWnd* w = open();
    ASSERT_NE(w, nullptr);
    auto f = capture("slots_idle.png");
    ASSERT_TRUE(f);
    const ScreenRect machine = rectOf(named(w, "Cabinet"));
    const ScreenRect panel = rectOf(named(w, "Content"));
    const ScreenRect l = rectOf(w->scroll_L->gameObject()), c = rectOf(w->scroll_C->gameObject()),
                     r = rectOf(w->scroll_R->gameObject());
    expectDrawn(*f, {w->scroll_L->gameObject(), w->scroll_C->gameObject(), w->scroll_R->gameObject(),
                     w->startBtn.get(), named(w, "CloseBtn"), named(w, "Idle")});
    // Left to right, one line, evenly spaced, in the machine, the centre one on its axis.
    EXPECT_LT(l.x1, c.x0);
    EXPECT_LT(c.x1, r.x0);
    EXPECT_NEAR(centreY(l), centreY(c), 1);
    EXPECT_NEAR(centreY(r), centreY(c), 1);
    EXPECT_NEAR(centreX(c) - centreX(l), centreX(r) - centreX(c), 1);
    EXPECT_NEAR(centreX(c), centreX(machine), 1);
    for (const ScreenRect reel : {l, c, r}) EXPECT_TRUE(inside(reel, machine));
    // Each reel shows its middle icon on the pay line, drawn in colour over the white strip.
    const ScreenRect line = rectOf(named(w, "PayLine"));
    EXPECT_NEAR(centreY(line), centreY(c), 1);
    for (const ScreenRect reel : {l, c, r}) {
        const ScreenRect middle{reel.x0 + 8, centreY(reel) - 20, reel.x1 - 8, centreY(reel) + 20};
        EXPECT_GT(spread(*f, middle), 0.2f) << "an icon at " << centreX(reel);
    }
    // The roll button below the machine, the close button in the panel's top corner.
    const ScreenRect start = rectOf(w->startBtn.get());
    EXPECT_LT(start.y1, machine.y0) << "below the machine (y up)";
    EXPECT_TRUE(inside(start, panel));
    EXPECT_NEAR(centreX(start), centreX(panel), 1);
    const ScreenRect close = rectOf(named(w, "CloseBtn"));
    EXPECT_TRUE(inside(close, panel));
    EXPECT_GT(centreX(close), centreX(panel));
    EXPECT_GT(centreY(close), machine.y1);
    EXPECT_FALSE(overlap(close, rectOf(named(w, "Title"))));
    // The video roll takes the roll button's place once shown.
    EXPECT_FALSE(w->AdBtnObj->activeSelf());
    w->AdBtnObj->setActive(true);
    step();
    const ScreenRect again = rectOf(w->AdBtnObj.get());
    EXPECT_EQ(centreX(again), centreX(start));
    EXPECT_EQ(centreY(again), centreY(start));
}

}  // namespace
