// Pictures drawn on first use: the painter runs once, the first time anything
// reads the pixels, and not at all for a picture nobody reads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"

using namespace eng;

TEST(LazyTexture, PaintsOnceOnFirstReadWithItsSizeKnownBefore) {
    int runs = 0;
    Texture2D t(4, 2, "lazy");
    t.setPainter([&](Texture2D& self) {
        ++runs;
        EXPECT_EQ(self.getPixel(1, 1).a, 0.0f) << "the pixels start clear; reading them here does not recurse";
        self.setPixel(3, 1, {1, 0, 0, 1});
        self.apply();
    });
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 2);
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(t.getPixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_TRUE(t.painted());
    const unsigned v = t.version();
    EXPECT_EQ(t.data()[(1 * 4 + 3) * 4], 255);
    EXPECT_EQ(t.version(), v);
    EXPECT_EQ(runs, 1);
}

TEST(LazyTexture, ThePainterRunsBeforeTheFirstVersionCheckOrWrite) {
    // The GPU copy compares versions before it reads the pixels: the painted
    // picture must already count as changed then.
    Texture2D a(2, 2);
    a.setPainter([](Texture2D& self) { self.apply(); });
    EXPECT_GT(a.version(), 1u);
    // A write first paints, so it is not lost under the painter's pixels.
    Texture2D b(2, 2);
    b.setPainter([](Texture2D& self) { self.setPixel(0, 0, {0, 0, 1, 1}); });
    b.setPixel(1, 1, {0, 1, 0, 1});
    EXPECT_EQ(b.getPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(b.getPixel(1, 1), Color(0, 1, 0, 1));
}

TEST(LazyTexture, AddedPaintersRunInOrderOverWhatIsThere) {
    Texture2D t(2, 1, "shared");
    std::vector<int> order;
    t.addPainter([&](Texture2D& self) {
        order.push_back(1);
        EXPECT_EQ(self.getPixel(0, 0), Color(1, 1, 1, 1)) << "a new texture is white";
        self.setPixel(0, 0, {1, 0, 0, 1});
    });
    t.addPainter([&](Texture2D& self) {
        order.push_back(2);
        EXPECT_EQ(self.getPixel(0, 0), Color(1, 0, 0, 1)) << "the earlier painter has run";
        self.setPixel(1, 0, {0, 0, 1, 1});
    });
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(t.getPixel(1, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Added after the first use: drawn at the next use, over the pixels kept.
    t.addPainter([&](Texture2D& self) {
        order.push_back(3);
        self.setPixel(1, 0, {0, 1, 0, 1});
    });
    EXPECT_EQ(t.getPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.getPixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
