// A sample window built from the toolkit, drawn offscreen through the renderer
// and checked by pixel probes. Skips where no GL context can be made. With
// CM_UPDATE_DOCS set, the picture also replaces docs/ui_sample.png.
#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/doc_picture.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Assembles one complete window, renders it offscreen and judges the result by sampling pixels of
// a single captured frame. The nodes built at the start are also the source of the probe
// positions: their world corners are used directly as pixel coordinates. Sizes are given in
// surface units, which this half-size screen draws at half scale, so the 940 × 1240 panel covers
// 470 × 620 pixels. Flat areas are compared with a colour within a tolerance, while text is
// checked by counting pixels that differ from its background.
class SampleWindowTest : public cmtest::OffscreenUiTest {
protected:
    void SetUp() override {
        cmtest::OffscreenUiTest::SetUp();
        startOffscreen(540, 960);
    }

    // Corners 0 and 2 are opposite each other, so their average is the middle even for a rotated
    // node.
    static Vec2 centre(RectNode* n) {
        auto c = n->worldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Color at(const Texture2D& t, Vec2 p) { return t.getPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Compares each channel by itself and ignores alpha. The default tolerance of 0.08 is about 20
    // steps of 255.
    static bool near(Color a, Color b, float tol = 0.08f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
};

TEST_F(SampleWindowTest, PanelTitlePictureBarButtonAndFieldDrawWhereTheyAre) {
    const Color sky{0.18f, 0.30f, 0.48f, 1};
    GameObject* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    // Gives the pixels outside the panel a known colour for the corner probes.
    camObj->addComponent<Camera>()->backgroundColor = sky;

    Picture* panel = make::picture(root(), "Panel", loadSprite("ui/panel"));
    RectNode* pn = panel->rectNode();
    pn->setSize({940, 1240});
    Picture* header = make::picture(panel->transform(), "Header", loadSprite("ui/panel_header"));
    header->rectNode()->setAnchors({0, 1}, {1, 1});
    // The anchors span the panel's width, so the offset is added to it: 940 - 60 = 880 units wide.
    // Vertically they coincide, which makes 150 the plain height.
    header->rectNode()->setSizeOffset({-60, 150});
    header->rectNode()->setAnchoredPosition({0, -20});
    Label* title = make::label(header->transform(), "Title", "Daily Reward · 每日奖励", 56, Color::white());
    title->setAlignment(TextAnchor::MiddleCenter);
    title->rectNode()->stretchToParent();
    title->gameObject()->addComponent<LabelOutline>()->setDistance({2, -2});

    Picture* coin = make::picture(panel->transform(), "Coin", loadSprite("ui/coin"));
    coin->setNativeSize();
    coin->rectNode()->setSize({260, 260});
    coin->rectNode()->setAnchoredPosition({0, 260});
    Label* amount = make::label(panel->transform(), "Amount", "+ 2 500", 64, {0.85f, 0.45f, 0.0f, 1});
    amount->setAlignment(TextAnchor::MiddleCenter);
    amount->rectNode()->setSize({700, 90});
    amount->rectNode()->setAnchoredPosition({0, 70});

    Picture* barBg = make::picture(panel->transform(), "Bar", loadSprite("ui/bar_bg"));
    barBg->rectNode()->setSize({760, 64});
    barBg->rectNode()->setAnchoredPosition({0, -60});
    Picture* fill = make::picture(barBg->transform(), "Fill", loadSprite("ui/bar_fill"));
    fill->rectNode()->stretchToParent();
    fill->setMode(PictureMode::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    // The bar probes depend on this share: they sample at 0.3 and 0.85 of the width, one on each
    // side of 0.6.
    fill->setFillAmount(0.6f);

    TextField* field = make::textField(panel->transform(), "Email", "E-mail", loadSprite("ui/field"));
    field->gameObject()->getComponent<RectNode>()->setSize({760, 110});
    field->gameObject()->getComponent<RectNode>()->setAnchoredPosition({0, -200});
    field->contentType = ContentType::EmailAddress;
    field->setText("player@example.com");

    PushButton* button = make::button(panel->transform(), "Collect", "Collect", loadSprite("ui/button_green"));
    RectNode* bn = button->gameObject()->getComponent<RectNode>();
    bn->setSize({520, 150});
    bn->setAnchoredPosition({0, -420});
    // Relies on make::button naming its caption child "Text"; the result is used unchecked.
    Label* caption = button->transform()->find("Text")->gameObject()->getComponent<Label>();
    caption->setColor(Color::white());
    caption->setFontSize(60);
    caption->setFontStyle(FontStyle::Bold);
    caption->gameObject()->addComponent<DropShadow>()->setDistance({0, -4});

    step(2);
    auto frame = render::captureFrame();
    ASSERT_TRUE(frame);
    // The fixed probe positions below only make sense at this frame size.
    ASSERT_EQ(frame->width(), 540);
    // Kept before the colour probes, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(cmtest::keepPicture(*frame, "ui_sample.png"));

    // The 3D scene's background around the window.
    EXPECT_TRUE(near(frame->getPixel(5, 5), sky));
    EXPECT_TRUE(near(frame->getPixel(535, 955), sky));
    // The panel's cream face between the picture and the bar.
    EXPECT_TRUE(near(at(*frame, {120, 480 + 90}), Color::fromHex("#fff6e3"))) << "panel face";
    // The coin's gold in its middle.
    Color gold = at(*frame, centre(coin->rectNode()) + Vec2{20, -20});
    EXPECT_GT(gold.r, 0.85f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.45f);
    // The bar: filled on its left, the dark groove on its right.
    auto bar = barBg->rectNode()->worldCorners();
    float barY = (bar[0].y + bar[2].y) / 2;
    // The bar runs from x 80 to 460 and its fill ends at 308; the probes land at 194 and 403.
    Color filled = at(*frame, {bar[0].x + (bar[2].x - bar[0].x) * 0.3f, barY});
    Color empty = at(*frame, {bar[0].x + (bar[2].x - bar[0].x) * 0.85f, barY});
    EXPECT_GT(filled.r, 0.9f);
    EXPECT_GT(filled.g, 0.6f);
    EXPECT_TRUE(near(empty, Color::fromHex("#3a2f55"), 0.1f));
    // The button is green away from its caption.
    auto b = bn->worldCorners();
    // The button is 260 pixels wide, so 30 pixels in from its left edge stays clear of the centred
    // caption.
    Color green = at(*frame, {b[0].x + 30, (b[0].y + b[2].y) / 2});
    EXPECT_GT(green.g, 0.6f);
    EXPECT_LT(green.r, 0.5f);
    // Text draws: the caption and the field's text leave dark or white strokes in their boxes.
    auto countDifferent = [&](RectNode* n, Color bg) {
        auto c = n->worldCorners();
        int count = 0;
        // Leaves out a 2-pixel rim so that the box's edges are not counted as strokes.
        for (int y = static_cast<int>(c[0].y) + 2; y < static_cast<int>(c[2].y) - 2; ++y)
            for (int x = static_cast<int>(c[0].x) + 2; x < static_cast<int>(c[2].x) - 2; ++x)
                if (!near(frame->getPixel(x, y), bg, 0.25f)) ++count;
        return count;
    };
    EXPECT_GT(countDifferent(field->textLabel()->rectNode(), Color::white()), 150);
    // The title is stretched over the header, so its background is the header's colour rather than
    // the panel's.
    EXPECT_GT(countDifferent(title->rectNode(), Color::fromHex("#f4704f")), 150);
}

}  // namespace
