// Text pictures from the system fonts.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_picture.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

// Goes by alpha alone, so the tint does not matter, and a glyph's soft rim counts only where it is
// more than half covered.
int coveredPixels(const Texture2D& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.getPixel(x, y).a > 0.5f) ++n;
    return n;
}

}  // namespace

class TextPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TextPicture::available()) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    }
};

TEST_F(TextPictureTest, DrawsTintedGlyphsOnAClearBackground) {
    auto t = TextPicture::render("128", 48, {1, 0, 0, 1});
    ASSERT_TRUE(t);
    EXPECT_GT(coveredPixels(*t), 100);
    EXPECT_EQ(t->getPixel(0, 0).a, 0.0f) << "padding is clear";
    bool red = false;
    for (int x = 0; x < t->width(); ++x)
        if (Color c = t->getPixel(x, t->height() / 2); c.a > 0.9f) red = red || (c.r > 0.9f && c.g < 0.1f);
    EXPECT_TRUE(red);
}

TEST_F(TextPictureTest, SizeFollowsTextAndPixelSize) {
    auto one = TextPicture::render("8", 40);
    auto four = TextPicture::render("8888", 40);
    auto big = TextPicture::render("8", 80);
    ASSERT_TRUE(one && four && big);
    EXPECT_GT(four->width(), one->width() * 3);
    // Worked from left to right in whole numbers: a height of 41 gives 123 / 2 = 61. With 3 / 2
    // worked out first, the factor would be 1.
    EXPECT_GT(big->height(), one->height() * 3 / 2);
    auto lines = TextPicture::render("8\n8", 40);
    EXPECT_GT(lines->height(), one->height() * 3 / 2);
}

TEST_F(TextPictureTest, FixedSizeCentresTheText) {
    auto t = TextPicture::render("2", 60, Color::white(), {.width = 128, .height = 128});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 128);
    EXPECT_EQ(t->height(), 128);
    int left = 0, right = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (t->getPixel(x, y).a > 0.5f) (x < 64 ? left : right)++;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    // The glyph is not its own mirror image, so equal halves cannot be asked for. With 600 pixels
    // left and 500 right, the difference of 100 is under 1100 / 3 = 366.
    EXPECT_LT(std::abs(left - right), (left + right) / 3) << "roughly centred";
}

TEST_F(TextPictureTest, GlyphsMissingFromTheFirstFontComeFromAFallback) {
    // DejaVu has no CJK; with Noto CJK installed the characters still draw.
    auto cjk = TextPicture::render("你好", 48);
    ASSERT_TRUE(cjk);
    auto box = TextPicture::render("\xEF\xBF\xBF", 48);  // U+FFFF: no font has it
    ASSERT_TRUE(box);
    // Two characters drawn as the missing-glyph picture would cover about twice what box covers,
    // so more than twice means that real glyphs were found.
    EXPECT_GT(coveredPixels(*cjk), 2 * coveredPixels(*box));
}

TEST_F(TextPictureTest, BadUtf8AndEmptyTextDoNotFail) {
    EXPECT_TRUE(TextPicture::render("", 32));
    EXPECT_TRUE(TextPicture::render("\xC3", 32));
    // 0xFF never occurs in UTF-8. The literal is in two pieces because a hex escape takes in every
    // hex digit that follows, so an unsplit b would become part of the escape.
    EXPECT_TRUE(TextPicture::render("a\xFF" "b", 32));
}

class TextMeshTest : public cmtest::RuntimeTest {};

TEST_F(TextMeshTest, QuadIsOneLineHighAndPlacedByItsAnchor) {
    if (!TextPicture::available()) GTEST_SKIP() << "no system font";
    auto* go = GameObject::create("Label");
    auto* tm = go->addComponent<TextMesh>();
    tm->setText("Score");
    tm->characterSize = 2;
    Vec2 size = tm->size();
    EXPECT_NEAR(size.y, 2.0f, 0.5f);
    EXPECT_GT(size.x, size.y);
    ASSERT_TRUE(tm->sharedMaterial(0)->mainTexture());

    // The anchor is the mesh's origin. With UpperLeft the quad reaches right and down from it, so
    // minX is 0 and minY is -1: a quad 2 high has its bottom edge at y = -2.
    struct Case {
        TextAnchor anchor;
        float minX, minY;  // of the quad, in units of its size
    } cases[] = {{TextAnchor::MiddleCenter, -0.5f, -0.5f}, {TextAnchor::UpperLeft, 0, -1}, {TextAnchor::LowerRight, -1, 0}};
    GameObject* camGo = GameObject::create("Cam");
    Camera* cam = camGo->addComponent<Camera>();
    for (const Case& c : cases) {
        tm->anchor = c.anchor;
        Mat4 model;
        const Mesh* m = tm->meshForCamera(*cam, model);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->boundsMin().x, c.minX * size.x, 1e-4f);
        EXPECT_NEAR(m->boundsMin().y, c.minY * size.y, 1e-4f);
    }
    tm->setText("");
    Mat4 model;
    EXPECT_EQ(tm->meshForCamera(*cam, model), nullptr);
}

// The outline is the coverage grown by a disc: every pixel takes the largest
// coverage within the radius, clipped at the picture's edges.
TEST(TextOutline, GrowsCoverageByExactlyADisc) {
    const int w = 23, h = 17;
    std::vector<uint8_t> cover(static_cast<size_t>(w * h), 0);
    uint32_t seed = 12345;
    for (auto& c : cover) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte exceeds 230 for 25 of its 256 values, so about one pixel in ten is set; the
        // grey comes from the next byte. The fixed seed and the wrapping unsigned arithmetic give
        // the same picture on each run.
        c = (seed >> 24) > 230 ? static_cast<uint8_t>(seed >> 16) : 0;  // sparse specks of any grey
    }
    cover[0] = 255;                 // a corner
    cover[static_cast<size_t>(w * h - 1)] = 200;
    for (int rad : {1, 2, 3, 5}) {
        const std::vector<uint8_t> grown = detail::dilateDisc(cover, w, h, rad);
        ASSERT_EQ(grown.size(), cover.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t want = 0;
                for (int dy = -rad; dy <= rad; ++dy)
                    for (int dx = -rad; dx <= rad; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        // Cuts the square to a disc: for radius 2, (1, 1) is in as 2 <= 4 and (2,
                        // 1) is out as 5 > 4. The bounds must be checked before the index is
                        // formed: sx = -1 in row 3 would give 3 * 23 - 1 = 68, the last pixel of
                        // row 2.
                        if (dx * dx + dy * dy > rad * rad || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        want = std::max(want, cover[static_cast<size_t>(sy * w + sx)]);
                    }
                ASSERT_EQ(grown[static_cast<size_t>(y * w + x)], want) << "radius " << rad << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(detail::dilateDisc(cover, w, h, 0), cover);
}

TEST_F(TextPictureTest, CondensedTextKeepsItsHeightAndNarrows) {
    const Vec2 plain = TextPicture::measureInk("2048", 60, true);
    const Vec2 narrow = TextPicture::measureInk("2048", 60, true, 0.5f);
    EXPECT_NEAR(narrow.y, plain.y, 1.0f);
    EXPECT_NEAR(narrow.x, plain.x * 0.5f, plain.x * 0.08f);
    auto t = TextPicture::render("2048", 60, Color::white(), {.bold = true, .width = 128, .height = 128, .centreInk = true, .squeeze = 0.5f});
    ASSERT_TRUE(t);
    // Both start values lie outside the picture, so the first covered pixel replaces them. With no
    // covered pixel the width below would be -1 - 128 + 1 = -128 and fail the check.
    int left = 128, right = -1;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (t->getPixel(x, y).a > 0.5f) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR(static_cast<float>(right - left + 1), narrow.x, 3.0f) << "drawn as wide as measured";
    // Pixel indexes run from 0 to 127, so their middle is 63.5: ink from 30 to 97 gives 0.5 * 127
    // = 63.5.
    EXPECT_NEAR(0.5f * static_cast<float>(left + right), 63.5f, 2.0f) << "centred";
}
