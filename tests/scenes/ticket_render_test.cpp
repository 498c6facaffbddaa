// The scratch ticket over "Main" at 540x960: locked with its unlock button,
// then half scratched. The cover is drawn through its paint layer: where the
// finger rubbed, the frame shows what lies beneath; elsewhere, the cover.
#include <gtest/gtest.h>

#include <cmath>

#include "cycle_windows_render_fixture.h"
#include "engine/ui/font.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "scenes/ticket_window.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace cycletest {
namespace {

constexpr float kScale = 0.5f;  // surface units to pixels at 540x960

class TicketRender : public CycleWindowsRender {
protected:
    // Sets the weights before the window opens, so they are in place when Init runs; entry 9 is
    // the only one above zero. The wait lets the window settle before a test measures or captures
    // it.
    UITicket* open() {
        UITicket* t = window<UITicket>();
        t->probabArry.fill(0);
        t->probabArry[9] = 1000;
        VornUtils::UIManager::Instance->OpenWindow<UITicket>([](UITicket* w) { w->Init(); });
        stepSeconds(0.8);
        return t;
    }
    // The screen point where the layout puts a point of the panel (its units from the panel's centre).
    static eng::Vec2 layoutPoint(eng::Vec2 panelPoint) {
        // The panel's centre is the middle of the 540x960 frame: {0, -610} lands at (270, 175),
        // with y counted upward.
        return {270 + panelPoint.x * kScale, 480 + panelPoint.y * kScale};
    }
    static void expectCentredAt(const eng::GameObject* go, eng::Vec2 expected) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_NE(go, nullptr);
        const ScreenRect r = rectOf(go);
        EXPECT_NEAR((r.x0 + r.x1) / 2.0f, expected.x, 1.5f) << go->name();
        EXPECT_NEAR((r.y0 + r.y1) / 2.0f, expected.y, 1.5f) << go->name();
    }
    // The largest gap on one colour channel, alpha left out: gaps of 0, 0.05 and 0.02 give 0.05.
    static float difference(Color a, Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    }
};

TEST_F(TicketRender, ALockedCardShowsItsUnlockAndCloseButtonsWhereTheLayoutPutsThem) {
    using namespace cubemerge::ticket_layout;
    build(6);
    UITicket* t = open();
    auto frame = capture("ticket_locked.png");
    ASSERT_TRUE(frame);
    expectDrawn(*frame, {t->GetBtn->gameObject(), t->CloseBtn->gameObject(), t->lockImage.get(),
                         named(t, "Card")});
    expectCentredAt(t->GetBtn->gameObject(), layoutPoint({0, -610}));
    // 30 units in from the card's top right corner on both axes, which is 15 pixels on screen.
    expectCentredAt(t->CloseBtn->gameObject(), layoutPoint({kCardWidth / 2 - 30, kCardY + kCardHeight / 2 - 30}));
    expectCentredAt(t->scratchPainter->gameObject(), layoutPoint({0, kCoverY}));
    const ScreenRect card = rectOf(named(t, "Card"));
    EXPECT_FALSE(overlap(rectOf(t->GetBtn->gameObject()), card)) << "the unlock button sits below the card";
    EXPECT_TRUE(inside(rectOf(t->scratchPainter->gameObject()), card)) << "the cover lies on the card";
}

TEST_F(TicketRender, AHalfScratchedCoverIsClearedWhereRubbedAndWholeElsewhere) {
    build(6);
    UITicket* t = open();
    t->ClickGetBtn(false);
    stepSeconds(0.4);
    ScratchPainter* painter = t->scratchPainter.get();
    const eng::ui::RectNode* cover = painter->StratchCover.get();
    const eng::ui::Rect r = cover->rect();
    // Strokes over the left half, row by row, a stamp a frame.
    for (float v = 0.1f; v < 0.95f; v += 0.2f) {
        eng::input::injectPointerDown(eng::ui::localToScreen(*cover, r.at({0.05f, v})));
        // A frame after each event lets the painter handle it before the next one arrives.
        step(1, 0.02);
        // Repeated addition of 0.05 may round past 0.45 and drop the last move; the release is
        // sent at 0.45 either way.
        for (float u = 0.05f; u <= 0.45f; u += 0.05f) {
            eng::input::injectPointerMove(eng::ui::localToScreen(*cover, r.at({u, v})));
            step(1, 0.02);
        }
        // Releasing ends the stroke, so the next row starts with a press of its own instead of a
        // line joined to this one.
        eng::input::injectPointerUp(eng::ui::localToScreen(*cover, r.at({0.45f, v})));
        step(1, 0.02);
    }
    // The pixel checks below need a cover that is still partly there, and strokes that really
    // registered.
    ASSERT_FALSE(t->IsRevealed());
    ASSERT_GT(t->MarkedPoints(), 20);
    step(2);
    auto frame = capture("ticket_half_scratched.png");
    ASSERT_TRUE(frame);
    expectDrawn(*frame, {t->CloseBtn->gameObject(), named(t, "Percent")});
    EXPECT_FALSE(t->finger->activeInHierarchy()) << "the hint finger went at the first stroke";

    // The same frame without the cover: what lies beneath it.
    painter->RawImage->setEnabled(false);
    // The disabled cover has to go through a frame before the capture can show the scene without
    // it.
    step(1);
    auto beneath = eng::render::captureFrame();
    ASSERT_TRUE(beneath);
    painter->RawImage->setEnabled(true);

    // The mask, not the path of the strokes, decides what each sampled pixel should show.
    const ScratchMask& mask = *painter->renderTexture;
    auto uniform = [&](int x, int y, bool scratched) {
        // Takes 25 samples within 8 pixels of the point; a mixed patch lies on a stroke's edge,
        // where cover and background may blend, and is skipped. The caller's margin of 10 keeps
        // the samples inside the mask.
        for (int dy = -8; dy <= 8; dy += 4)
            for (int dx = -8; dx <= 8; dx += 4)
                if (mask.IsScratchedPixel(x + dx, y + dy) != scratched) return false;
        return true;
    };
    int cleared = 0, whole = 0, wrong = 0;
    for (int y = 10; y < mask.height() - 10; y += 16)
        for (int x = 10; x < mask.width() - 10; x += 16) {
            const bool scratched = mask.IsScratchedPixel(x, y);
            if (!uniform(x, y, scratched)) continue;
            // One mask pixel counts as one unit of the cover, measured from the rect's (x, y)
            // corner.
            const eng::Vec2 s = eng::ui::localToScreen(*cover, {r.x + static_cast<float>(x), r.y + static_cast<float>(y)});
            const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
            const float toBeneath = difference(frame->getPixel(sx, sy), beneath->getPixel(sx, sy));
            if (scratched) {
                ++cleared;
                // The && raises the count only for a bad pixel, and only the first five are
                // printed; the total is checked after the loop.
                if (toBeneath > 0.03f && ++wrong <= 5) ADD_FAILURE() << "covered where rubbed at layer " << x << "," << y;
            } else {
                ++whole;
                // The cover's own colour: bluish silver, not what lies beneath it.
                const Color c = frame->getPixel(sx, sy);
                // Fails when the pixel has less blue than red, or when it nearly matches the frame
                // taken without the cover.
                if ((c.b < c.r || toBeneath < 0.02f) && ++wrong <= 5)
                    ADD_FAILURE() << "no cover at layer " << x << "," << y;
            }
        }
    EXPECT_EQ(wrong, 0);
    // Without these minimums the test could pass with nearly every point skipped, since wrong
    // would stay at 0.
    EXPECT_GT(cleared, 80);
    EXPECT_GT(whole, 300);
    // Rubbed on the left only.
    EXPECT_FALSE(mask.IsScratchedPixel(mask.width() - 20, mask.height() / 2));
}

TEST_F(TicketRender, EveryTextFitsItsBoxInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(6);
    UITicket* t = open();
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        VornUtils::I18n::I18N::Instance().setLanguage(lang.code);
        // Init runs again after the language change so that texts it sets are rebuilt, and the
        // frames that follow let the labels lay out before they are measured.
        t->Init();
        step(3);
        for (eng::ui::Label* l : t->gameObject()->getComponentsInChildren<eng::ui::Label>()) {
            if (!l->gameObject()->activeInHierarchy() || l->text().empty()) continue;
            SCOPED_TRACE(l->gameObject()->name() + ": " + l->text());
            EXPECT_EQ(l->text().find('$'), std::string::npos) << "localised";
            const eng::ui::RectNode* box = l->rectNode();
            // Measured at the size drawn (a best fit may have shrunk it).
            const int size = l->fontSize(), drawn = l->shownSize();
            // The width is read at the drawn size, then the original size is put back; otherwise
            // the next language would start from the shrunken size and the check against it would
            // lose its meaning.
            l->setFontSize(drawn);
            const float width = l->preferredWidth();
            l->setFontSize(size);
            EXPECT_LE(width, box->size().x + 1);
            // Integer arithmetic: a label set to 40 must be drawn at 24 or more.
            EXPECT_GE(drawn, size * 6 / 10) << "still large enough to read";
        }
    }
}

}  // namespace
}  // namespace cycletest
