// Text: shaping and fallback across scripts, line breaking, alignment, best fit and effects.
#include <algorithm>

#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

TextLayout lay(const std::string& text, Vec2 box = {4000, 400}, bool wrap = false, int px = 40,
               TextAnchor a = TextAnchor::UpperLeft) {
    TextLayoutSettings s;
    s.font = Font::system();
    s.pixelSize = px;
    s.box = box;
    s.wrap = wrap;
    s.alignment = a;
    return layoutText(text, s);
}

class LabelTest : public cmtest::UiTest {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        if (!Font::system()) GTEST_SKIP() << "no system font";
    }
};

struct ScriptCase {
    const char* name;
    const char* text;
    const char* faceHint;  // part of the file name that should draw it
};

class ScriptShaping : public LabelTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptShaping, EveryCharacterFindsARealGlyph) {
    const ScriptCase& c = GetParam();
    TextLayout l = lay(c.text);
    ASSERT_FALSE(l.glyphs.empty());
    for (const LaidGlyph& g : l.glyphs) {
        EXPECT_NE(g.glyph, 0u) << "missing-glyph box in " << c.name;
        EXPECT_NE(g.face->path().find(c.faceHint), std::string::npos) << g.face->path();
    }
    EXPECT_GT(l.extent.x, 0);
    // And they rasterise into the atlas.
    const GlyphImage& img = glyphImage(l.glyphs.front().face, l.glyphs.front().glyph, 40, false, false);
    EXPECT_TRUE(img.page);
    EXPECT_GT(img.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptShaping,
                         ::testing::Values(ScriptCase{"latin", "Cash out", "DejaVu"},
                                           ScriptCase{"cyrillic", "Привет", "DejaVu"},
                                           ScriptCase{"chinese", "开始游戏", "CJK"},
                                           ScriptCase{"japanese", "こんにちは", "CJK"},
                                           ScriptCase{"thai", "สวัสดีครับ", "Thai"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ThaiToneMarksAreShapedByTheirBase) {
    // Over a tall consonant the tone mark takes a shifted form: only shaping knows that.
    TextLayout low = lay("\u0e01\u0e49");   // ko kai + mai tho
    TextLayout tall = lay("\u0e1b\u0e49");  // po pla + mai tho
    ASSERT_EQ(low.glyphs.size(), 2u);
    ASSERT_EQ(tall.glyphs.size(), 2u);
    EXPECT_NE(low.glyphs[1].glyph, tall.glyphs[1].glyph);
    // A mark takes no room of its own.
    EXPECT_NEAR(low.extent.x, lay("\u0e01").extent.x, 0.01f);
}

TEST_F(LabelTest, MixedScriptsFallBackFaceByFace) {
    TextLayout l = lay("Win 大奖 ได้");
    std::vector<FontFace*> faces;
    for (const LaidGlyph& g : l.glyphs) {
        EXPECT_NE(g.glyph, 0u);
        if (std::find(faces.begin(), faces.end(), g.face) == faces.end()) faces.push_back(g.face);
    }
    EXPECT_GE(faces.size(), 3u);
}

TEST_F(LabelTest, ACharacterNoFontHasDrawsABoxAndIsReported) {
    TextLayout l = lay("a\xF4\x8F\xBF\xBD" "b");  // U+10FFFD, private use
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[1].glyph, 0u);
    EXPECT_TRUE(log::contains("U+10FFFD", log::Level::Warning));
    // Broken UTF-8 turns into replacement characters, not a crash.
    TextLayout bad = lay("ok\xC3(\xFF");
    EXPECT_FALSE(bad.glyphs.empty());
}

TEST_F(LabelTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    TextLayout words = lay("one two three four five", {180, 1000}, true);
    ASSERT_GE(words.lines.size(), 3u);
    for (const TextLine& line : words.lines) EXPECT_LE(line.width, 180.5f);
    // A wrapped line starts with its word, not with the space before it.
    EXPECT_EQ(std::string("one two three four five").substr(words.lines[1].firstByte, 1), "t");
    TextLayout cjk = lay("你好世界你好世界", {170, 1000}, true);
    EXPECT_EQ(cjk.lines.size(), 2u);  // 40 px per character: four to a line
    TextLayout one = lay("one two three four five", {180, 1000}, false);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_FALSE(one.fits);
    EXPECT_EQ(lay("a\nb\n\nc").lines.size(), 4u);
}

struct AlignCase {
    TextAnchor anchor;
    float wantLeft;  // share of (box − width)
    float wantTop;   // share of (box − height) below the top
};

TEST_F(LabelTest, NineWayAlignmentPlacesTheBlock) {
    AlignCase cases[] = {{TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 0.5f, 0},
                         {TextAnchor::UpperRight, 1, 0},     {TextAnchor::MiddleLeft, 0, 0.5f},
                         {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                         {TextAnchor::LowerLeft, 0, 1},      {TextAnchor::LowerCenter, 0.5f, 1},
                         {TextAnchor::LowerRight, 1, 1}};
    Vec2 box{600, 300};
    for (const AlignCase& c : cases) {
        TextLayout l = lay("Tap", box, false, 40, c.anchor);
        ASSERT_EQ(l.lines.size(), 1u);
        const TextLine& line = l.lines[0];
        EXPECT_NEAR(line.left, (box.x - line.width) * c.wantLeft, 0.5f);
        float top = line.baseline + line.ascender;
        EXPECT_NEAR(box.y - top, (box.y - l.extent.y) * c.wantTop, 0.5f);
    }
}

TEST_F(LabelTest, BestFitTakesTheLargestSizeThatFits) {
    Label* l = make::label(root(), "Title", "Congratulations on your prize", 40);
    l->rectNode()->setSize({300, 120});
    l->setBestFit(true);
    l->setBestFitRange(10, 90);
    int fitted = l->shownSize();
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 90);
    // One size up would not fit.
    TextLayoutSettings s;
    s.font = Font::system();
    s.box = {300, 120};
    s.pixelSize = fitted + 1;
    EXPECT_FALSE(layoutText(l->text(), s).fits);
    l->setText("Go");
    EXPECT_EQ(l->shownSize(), 90);
}

TEST_F(LabelTest, LabelsDrawOneQuadPerVisibleGlyphAndEffectsAddCopies) {
    Label* l = make::label(root(), "Coins", "12 345", 40, Color::white());
    l->rectNode()->setSize({400, 100});
    size_t quads = l->geometry().indices.size() / 6;
    EXPECT_EQ(quads, 5u);  // the space draws nothing
    auto* outline = l->gameObject()->addComponent<LabelOutline>();
    EXPECT_EQ(l->geometry().indices.size() / 6, quads * 5);
    outline->setEnabled(false);
    l->gameObject()->addComponent<DropShadow>();
    const Geometry& g = l->geometry();
    EXPECT_EQ(g.indices.size() / 6, quads * 2);
    // The shadow comes first (underneath) in its own colour.
    EXPECT_LT(g.vertices.front().color.r, 0.01f);
    EXPECT_GT(g.vertices.back().color.r, 0.99f);
}

TEST_F(LabelTest, TheSurfaceScaleSetsTheRasterSizeNotTheLayoutSize) {
    Label* l = make::label(root(), "Title", "Prize", 40);
    l->rectNode()->setSize({400, 100});
    step();
    auto bounds = [](const Geometry& g) {
        float mn = 1e9f, mx = -1e9f;
        for (const UiVertex& v : g.vertices) {
            mn = std::min(mn, v.position.x);
            mx = std::max(mx, v.position.x);
        }
        return mx - mn;
    };
    float at1 = bounds(l->geometry());
    Screen::setSize(540, 960);  // half scale: glyphs rasterised at 20 px, laid out in the same units
    step();
    float atHalf = bounds(l->geometry());
    EXPECT_NEAR(atHalf, at1, at1 * 0.08f);
}

}  // namespace
