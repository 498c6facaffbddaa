// The cube faces drawn from the ladder labels: digits about 74 % of the face
// high on every tier, long labels condensed to fit without clipping, the
// number centred; and a face is drawn only once something reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/core_fixture.h"
#include "core/tables/block_config.h"
#include "engine/render/text_picture.h"

namespace {

// The white glyphs (not their dark outline) and everything drawn at all.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;  // rows and columns of the glyphs
    int drawnLeft = -1, drawnRight = -1, drawnTop = -1, drawnBottom = -1;  // glyphs and outline
};

Ink inkOf(const eng::Texture2D& t) {
    Ink k;
    const auto grow = [](int& lo, int& hi, int v) {
        lo = lo < 0 ? v : std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const eng::Color c = t.getPixel(x, y);
            if (c.a > 0.02f) {
                grow(k.drawnLeft, k.drawnRight, x);
                grow(k.drawnBottom, k.drawnTop, y);
            }
            if (c.a > 0.5f && c.r > 0.7f) {
                grow(k.left, k.right, x);
                grow(k.bottom, k.top, y);
            }
        }
    return k;
}

class NumberPictures : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        if (!eng::TextPicture::available()) GTEST_SKIP() << "no font installed";
        pictures_ = BlockPngConfig::Load();
    }
    eng::TexturePtr face(int row) const { return pictures_->ForRow(row); }
    std::shared_ptr<BlockPngConfig> pictures_;
};

TEST_F(NumberPictures, DigitsFillMostOfTheFaceHeightOnShortAndLongLabels) {
    struct Case {
        int row;
        const char* label;
    };
    for (Case c : {Case{1, "4"}, Case{10, "2048"}, Case{12, "8K"}}) {
        const eng::TexturePtr t = face(c.row);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->name(), std::string("Nub:") + c.label);
        const Ink k = inkOf(*t);
        ASSERT_GE(k.top, 0) << c.label << " is drawn";
        const float height = static_cast<float>(k.top - k.bottom + 1) / static_cast<float>(t->height());
        RecordProperty(std::string("digit_height_") + c.label, std::to_string(height));  // for the closing note
        EXPECT_GE(height, 0.70f) << c.label;
        EXPECT_LE(height, 0.78f) << c.label;
        // Centred both ways, within a few pixels.
        EXPECT_NEAR(0.5f * static_cast<float>(k.top + k.bottom), 0.5f * static_cast<float>(t->height() - 1), 3.0f)
            << c.label;
        EXPECT_NEAR(0.5f * static_cast<float>(k.left + k.right), 0.5f * static_cast<float>(t->width() - 1), 3.0f)
            << c.label;
    }
}

TEST_F(NumberPictures, WideLabelsAreCondensedInsideTheFace) {
    for (int row : {11, 18, 50, 58}) {  // "4K", "512K", "2Qa", "512Qa"
        const eng::TexturePtr t = face(row);
        ASSERT_TRUE(t);
        const Ink k = inkOf(*t);
        ASSERT_GE(k.top, 0) << t->name();
        // Nothing drawn reaches the outer 6 % of the face, which the cube's
        // number overlay leaves out: no glyph or outline is cut off.
        const int rim = (t->width() * 6 + 99) / 100;
        EXPECT_GE(k.drawnLeft, rim) << t->name();
        EXPECT_LE(k.drawnRight, t->width() - 1 - rim) << t->name();
        EXPECT_GE(k.drawnBottom, 2) << t->name();
        EXPECT_LE(k.drawnTop, t->height() - 3) << t->name();
        EXPECT_GT(k.right - k.left, t->width() / 2) << t->name() << " still spans most of the face";
    }
}

TEST_F(NumberPictures, AFaceIsDrawnWhenFirstRead) {
    const eng::TexturePtr t = face(7);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->painted()) << "handed out undrawn";
    EXPECT_EQ(t->width(), 128) << "its size is known before it is drawn";
    const Ink k = inkOf(*t);
    EXPECT_TRUE(t->painted());
    EXPECT_GE(k.top, 0) << "\"256\" drawn on first read";
    EXPECT_EQ(face(7), t) << "drawn once, then kept";
}

}  // namespace
