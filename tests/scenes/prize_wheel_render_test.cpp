// The prize wheel drawn over "Main" offscreen at 540x960: its disc, pointer
// and buttons where the template's layout puts them, each segment's colour
// and picture where the turning disc has carried them, and a picture of the
// wheel mid-spin for docs/ (CM_UPDATE_DOCS=1 rewrites it).
#include <cmath>

#include "cycle_windows_render_fixture.h"
#include "scenes/prize_wheel_window.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace {

using namespace cycletest;
using L = cubemerge::PrizeWheelLayout;

constexpr float kScale = 0.5f;  // 540 screen pixels for the 1080 of the reference
constexpr float kPi = 3.14159265358979f;

// The wheel picture's segment colours, in order.
const Color kSegmentColours[8] = {{1.00f, 0.35f, 0.37f, 1}, {1.00f, 0.79f, 0.24f, 1}, {0.29f, 0.66f, 1.00f, 1},
                                  {0.27f, 0.82f, 0.38f, 1}, {0.61f, 0.48f, 1.00f, 1}, {1.00f, 0.62f, 0.18f, 1},
                                  {0.18f, 0.77f, 0.77f, 1}, {1.00f, 0.49f, 0.71f, 1}};

float distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The screen point `radius` reference pixels from centre, `degrees` clockwise from the top.
eng::Vec2 around(eng::Vec2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {centre.x + kScale * radius * std::sin(a), centre.y + kScale * radius * std::cos(a)};
}
eng::Vec2 middle(ScreenRect r) { return {(r.x0 + r.x1) / 2.0f, (r.y0 + r.y1) / 2.0f}; }
Color at(const eng::Texture2D& f, eng::Vec2 p) { return f.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

class PrizeWheelRender : public CycleWindowsRender {
protected:
    UIPrize* open() {
        VornUtils::UIManager::Instance->OpenWindow<UIPrize>([](UIPrize* w) { w->Init(); });
        UIPrize* w = eng::findObjectOfType<UIPrize>(true);
        stepSeconds(0.8);
        return w;
    }
    // Where the layout puts a part's middle on screen, from the panel's centre.
    static eng::Vec2 screenCentre() { return {270, 480}; }
    static eng::Vec2 wheelCentre() { return screenCentre() + L::kWheelCentre * kScale; }
    static void expectAt(const eng::GameObject* go, eng::Vec2 expected) {
        SCOPED_TRACE(go->name());
        const eng::Vec2 m = middle(rectOf(go));
        EXPECT_NEAR(m.x, expected.x, 2.0f);
        EXPECT_NEAR(m.y, expected.y, 2.0f);
    }
};

TEST_F(PrizeWheelRender, TheDiscPointerAndButtonsStandWhereTheLayoutPutsThem) {
    build(6);
    UIPrize* w = open();
    ASSERT_NE(w, nullptr);
    auto f = capture("prize_wheel.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    eng::GameObject* pointer = named(w, "Pointer");
    expectAt(w->content.get(), wheelCentre());
    expectAt(pointer, wheelCentre() + L::kPointer * kScale);
    const eng::Vec2 panelBottomLeft = screenCentre() - L::kPanel * (kScale / 2);
    const eng::Vec2 panelTopRight = screenCentre() + L::kPanel * (kScale / 2);
    expectAt(w->startBtn->gameObject(), {screenCentre().x, panelBottomLeft.y + L::kStartBtn.y * kScale});
    expectAt(w->closeBtn->gameObject(), panelTopRight + L::kCloseBtn * kScale);
    expectDrawn(*f, {w->content.get(), pointer, w->startBtn->gameObject(), w->closeBtn->gameObject(),
                     w->coinNumTex->gameObject()});

    // What is drawn there: the red pointer, the gold hub, the green spin button
    // (beside its caption), and the disc's segments in their colours.
    const Color tip = at(*f, middle(rectOf(pointer)));
    EXPECT_GT(tip.r - tip.g, 0.3f) << "the pointer is red";
    const Color hub = at(*f, wheelCentre() + eng::Vec2{30, 0} * kScale);
    EXPECT_GT(hub.r, 0.8f);
    EXPECT_GT(hub.g, 0.6f);
    EXPECT_LT(hub.b, 0.75f) << "the hub is gold";
    const ScreenRect spin = rectOf(w->startBtn->gameObject());
    const Color body = at(*f, {spin.x1 - 0.12f * (spin.x1 - spin.x0), (spin.y0 + spin.y1) / 2.0f});
    EXPECT_GT(body.g - body.r, 0.15f) << "the spin button is green";
    const double rest = w->content->transform()->localEulerAngles().z;
    EXPECT_NEAR(rest, 22.5, 1e-3) << "at its start angle";
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Segment k's middle stands 22.5° + 45° × k clockwise from the top, less the disc's turn.
        const float middleAngle = 22.5f + 45.0f * static_cast<float>(k) - static_cast<float>(rest);
        EXPECT_LT(distance(at(*f, around(wheelCentre(), 320, middleAngle)), kSegmentColours[k]), 0.25f);
        expectAt(w->content->transform()->child(k)->gameObject(),
                 around(wheelCentre(), L::kSegmentRadius, middleAngle));
    }
}

TEST_F(PrizeWheelRender, MidSpinTheSegmentsTurnWithTheDisc) {
    build(6);
    UIPrize* w = open();
    ASSERT_NE(w, nullptr);
    w->rangeDraw = [](int, int) { return 700; };  // segment 3
    w->CheckReward(false);
    // Into the cruise, between two steps.
    stepSeconds(1.3);
    step(1);
    ASSERT_TRUE(w->IsSpinning());
    auto f = capture("prize_wheel_spin.png");
    ASSERT_TRUE(f);
    const double turned = w->content->transform()->localEulerAngles().z;
    EXPECT_GT(std::abs(turned - 22.5), 1.0) << "the disc has turned";
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const float middleAngle = 22.5f + 45.0f * static_cast<float>(k) - static_cast<float>(turned);
        EXPECT_LT(distance(at(*f, around(wheelCentre(), 320, middleAngle)), kSegmentColours[k]), 0.25f);
        expectAt(w->content->transform()->child(k)->gameObject(),
                 around(wheelCentre(), L::kSegmentRadius, middleAngle));
    }
    EXPECT_FALSE(w->startBtn->gameObject()->activeInHierarchy()) << "no spin button while it spins";
    EXPECT_FALSE(w->getAwardIma->activeInHierarchy());
}

}  // namespace
