// GreyOut, drawn: each picture is drawn twice side by side, once plain and
// once through the effect, and the effect's pixels must be the plain ones
// blended toward their luminance by the factor.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/render_system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/effects.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

float luminance(Color c) { return (c.r * 54 + c.g * 183 + c.b * 19) / 256.0f; }

class GreyOutRender : public cmtest::OffscreenUiTest {
protected:
    void SetUp() override {
        cmtest::OffscreenUiTest::SetUp();
        startOffscreen(240, 120);
        surface->scaleMode = ScaleMode::ConstantPixelSize;
        surface->constantScale = 1;
    }

    // Four solid quadrants, point-sampled so the quadrant centres are exact.
    static SpritePtr quadrants() {
        auto t = std::make_shared<Texture2D>(8, 8, "quadrants");
        t->filter = FilterMode::Point;
        const Color c[4] = {Color::red(), {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0.8f, 0.2f, 1}};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t->setPixel(x, y, c[(y / 4) * 2 + x / 4]);
        t->apply();
        return makeSprite(t, {}, "quadrants");
    }

    Picture* place(const std::string& name, SpritePtr sprite, Color colour, float x) {
        Picture* p = box(root(), name, {x, 10}, {100, 100});
        p->setSprite(std::move(sprite));
        p->setColor(colour);
        return p;
    }

    // Points inside the picture at (x, 10) of 100 × 100: its quadrant centres.
    static std::vector<Vec2> probes(float x) {
        return {{x + 25, 35}, {x + 75, 35}, {x + 25, 85}, {x + 75, 85}};
    }
};

struct Kind {
    const char* name;
    SpritePtr (*sprite)();
    Color colour;
    bool lumaKept;  // untinted: grey is the plain pixel's luminance
};

// 0 draws the plain pixels, 1 grey ones (the luminance kept where nothing
// tints the picture), 0.5 halfway between the two.
TEST_F(GreyOutRender, FactorBlendsFromOwnColoursToGrey) {
    const Kind kinds[] = {
        {"own texture", [] { return quadrants(); }, Color::white(), true},
        {"atlas picture, tinted", [] { return loadSprite("ui/button_green"); }, {1, 0.6f, 0.6f, 1}, false},
        {"plain colour", [] { return SpritePtr(); }, {0.9f, 0.2f, 0.1f, 1}, true},
    };
    const float tol = 0.025f;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        SpritePtr sprite = kind.sprite();
        Picture* plain = place("Plain", sprite, kind.colour, 10);
        Picture* greyed = place("Greyed", sprite, kind.colour, 130);
        auto* effect = greyed->gameObject()->addComponent<GreyOut>();
        std::vector<Color> shown[3];  // at factors 0, 0.5, 1
        std::vector<Color> reference;
        const float factors[3] = {0, 0.5f, 1};
        for (int n = 0; n < 3; ++n) {
            effect->setFactor(factors[n]);
            step();
            auto frame = render::captureFrame();
            ASSERT_TRUE(frame);
            reference.clear();
            for (Vec2 p : probes(10)) reference.push_back(frame->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
            for (Vec2 p : probes(130)) shown[n].push_back(frame->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        for (size_t k = 0; k < reference.size(); ++k) {
            SCOPED_TRACE("probe " + std::to_string(k));
            const Color own = reference[k], half = shown[1][k], grey = shown[2][k];
            EXPECT_EQ(shown[0][k], own);
            EXPECT_NEAR(grey.r, grey.g, 0.02f);
            EXPECT_NEAR(grey.g, grey.b, 0.02f);
            if (kind.lumaKept) {
                EXPECT_NEAR(grey.g, luminance(own), tol);
            }
            EXPECT_NEAR(half.r, (own.r + grey.r) / 2, tol);
            EXPECT_NEAR(half.g, (own.g + grey.g) / 2, tol);
            EXPECT_NEAR(half.b, (own.b + grey.b) / 2, tol);
        }
        // The probes see colour: a picture already grey would prove nothing.
        EXPECT_GT(std::abs(reference[0].r - reference[0].g) + std::abs(reference[0].g - reference[0].b), 0.2f);
        destroy(plain->gameObject());
        destroy(greyed->gameObject());
        step();
    }
}

// Switched off, the effect leaves the picture as it was; a factor out of range is held to 0 ... 1.
TEST_F(GreyOutRender, DisabledOrClampedFactorDrawsAsExpected) {
    Picture* plain = place("Plain", quadrants(), Color::white(), 10);
    Picture* greyed = place("Greyed", quadrants(), Color::white(), 130);
    auto* effect = greyed->gameObject()->addComponent<GreyOut>();
    effect->setFactor(7);
    EXPECT_EQ(effect->factor(), 1);
    effect->setFactor(std::nanf(""));
    EXPECT_EQ(effect->factor(), 0);
    effect->setFactor(1);
    step();
    auto frame = render::captureFrame();
    Color b = frame->getPixel(155, 35);  // red quadrant, greyed
    EXPECT_NEAR(b.r, b.g, 0.02f);
    effect->setEnabled(false);
    step();
    frame = render::captureFrame();
    EXPECT_EQ(frame->getPixel(155, 35), frame->getPixel(35, 35));
    (void)plain;
}

// Half grey is the picture and its grey copy from the same pages: a window of
// pictures, one of them greyed, still draws in one batch.
TEST_F(GreyOutRender, AGreyedPictureStaysInItsNeighboursBatch) {
    place("Coin", loadSprite("ui/coin"), Color::white(), 10);
    Picture* button = place("Button", loadSprite("ui/button_green"), Color::white(), 130);
    make::label(root(), "Caption", "12,340", 24);
    button->gameObject()->addComponent<GreyOut>()->setFactor(0.5f);
    step(2);
    DrawList d;
    buildDrawList(d);
    EXPECT_EQ(d.batches.size(), 1u);
}

// A button greyed as a whole: its face and the icon on it, and back again.
TEST_F(GreyOutRender, SetGreyOutReachesEveryVisualUnderTheRoot) {
    Picture* face = place("Face", nullptr, {0.9f, 0.2f, 0.1f, 1}, 10);
    Picture* icon = make::picture(face->transform(), "Icon", quadrants());
    RectNode* n = icon->rectNode();
    n->setAnchor({0, 0});
    n->setPivot({0, 0});
    n->setSize({40, 40});
    n->setAnchoredPosition({50, 50});  // screen 60 ... 100: the red quadrant covers (70, 70)
    icon->gameObject()->setActive(false);  // hidden parts are greyed too, for when they show
    step();
    const Color faceBefore = render::captureFrame()->getPixel(20, 20);
    icon->gameObject()->setActive(true);
    step();
    const Color iconBefore = render::captureFrame()->getPixel(70, 70);
    ASSERT_GT(iconBefore.r - iconBefore.g, 0.5f);  // the probe is on the icon's red
    setGreyOut(face->gameObject(), 1);
    step();
    auto frame = render::captureFrame();
    for (Color c : {frame->getPixel(20, 20), frame->getPixel(70, 70)}) {
        EXPECT_NEAR(c.r, c.g, 0.02f);
        EXPECT_NEAR(c.g, c.b, 0.02f);
    }
    setGreyOut(face->gameObject(), 0);
    step();
    frame = render::captureFrame();
    EXPECT_EQ(frame->getPixel(20, 20), faceBefore);
    EXPECT_EQ(frame->getPixel(70, 70), iconBefore);
    EXPECT_EQ(icon->gameObject()->getComponents<GreyOut>().size(), 1u);  // reused, not stacked
}

}  // namespace
