// Sprites: the game's SVG pictures load at their size with their slice borders.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/resources.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_atlas.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Needs no members of its own; the shared fixture supplies the runtime.
class SpriteTest : public cmtest::UiTest {};

TEST_F(SpriteTest, EveryInterfacePictureOfTheGameLoads) {
    const char* names[] = {"panel", "panel_header", "panel_dark", "button_green", "button_orange", "button_gray",
                           "field", "bar_bg", "bar_fill", "coin", "green_coin", "prize_chip", "hammer", "bomb",
                           "wheel", "wheel_pointer", "slot_machine", "slot_reel", "scratch_card", "scratch_cover",
                           "finger", "award_box", "icon_settings", "icon_close", "icon_video", "icon_lock",
                           "toggle_on", "toggle_off"};
    for (const char* n : names) {
        SpritePtr s = loadSprite(std::string("ui/") + n);
        ASSERT_TRUE(s) << n;
        EXPECT_GT(s->size().x, 8) << n;
        // Some pixels of its room are drawn.
        const Texture2D& t = *s->texture;
        int opaque = 0;
        for (int y = 0; y < static_cast<int>(s->pixels.height); y += 4)
            for (int x = 0; x < static_cast<int>(s->pixels.width); x += 4)
                opaque += t.getPixel(static_cast<int>(s->pixels.x) + x, static_cast<int>(s->pixels.y) + y).a > 0.5f;
        EXPECT_GT(opaque, 0) << n;
    }
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(loadSprite("ui/prize_" + std::to_string(i))) << i;
}

// Lettering is drawn as outlines: a text element would be laid out with the
// machine's fonts (a different picture where they differ) and makes the
// layout library start threads of its own behind every picture.
TEST(SpriteAssets, NoPictureNeedsASystemFont) {
    const std::filesystem::path dir = std::filesystem::path(CM_SOURCE_DIR) / "assets" / "ui";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("<text"), std::string::npos) << entry.path().filename();
        ++seen;
    }
    EXPECT_GT(seen, 50);
}

TEST_F(SpriteTest, SliceBordersComeFromTheSvgAndScaleWithTheRaster) {
    SpritePtr panel = loadSprite("ui/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border.left, 64);
    EXPECT_EQ(panel->border.top, 64);
    EXPECT_EQ(panel->size(), (Vec2{256, 256}));
    // At raster scale 2 the texture is 256 × 2 = 512 pixels and the border 64 × 2 = 128, while
    // size() divides the scale out again to give 256.
    SpritePtr sharp = loadSprite("ui/panel", 2);
    EXPECT_EQ(sharp->texture->width(), 512);
    EXPECT_EQ(sharp->border.left, 128);    // in texture pixels
    EXPECT_EQ(sharp->size(), (Vec2{256, 256}));  // the same size on screen
    // Compares pointers. The load at scale 2 in between must not have replaced the sprite cached
    // for scale 1.
    EXPECT_EQ(loadSprite("ui/panel"), panel);  // cached
}

// A missing file is logged as a warning and an unparsable SVG as an error; both give null instead
// of throwing.
TEST_F(SpriteTest, BadOrMissingPicturesGiveNullAndAReason) {
    EXPECT_FALSE(loadSprite("ui/no_such_picture"));
    EXPECT_TRUE(log::contains("no_such_picture", log::Level::Warning));
    EXPECT_FALSE(spriteFromSvg("<svg this is not", "broken"));
    EXPECT_TRUE(log::contains("broken", log::Level::Error));
    // A name that climbs out of the resource folder gives null as well.
    EXPECT_FALSE(loadSprite("../outside"));
}

TEST_F(SpriteTest, GreyscaleKeepsShapeAndDropsColour) {
    SpritePtr coin = loadSprite("ui/coin");
    SpritePtr grey = greyscaleSprite(coin);
    ASSERT_TRUE(grey);
    EXPECT_EQ(greyscaleSprite(coin), grey);
    const auto middle = [](const Sprite& s) {
        return s.texture->getPixel(static_cast<int>(s.pixels.x + s.pixels.width / 2),
                                   static_cast<int>(s.pixels.y + s.pixels.height / 2));
    };
    Color c = middle(*coin), g = middle(*grey);
    EXPECT_GT(c.r - c.b, 0.2f);
    EXPECT_NEAR(g.r, g.b, 1e-6f);
    EXPECT_EQ(g.a, c.a);
    EXPECT_EQ(grey->size(), coin->size());
}

// A run that shows nothing (headless) never draws its pictures: the pages'
// rooms, the grey copies and the large pictures are drawn when first used.
TEST_F(SpriteTest, PicturesAreDrawnWhenFirstUsedNotWhenLoaded) {
    SpritePtr coin = loadSprite("ui/coin"), grey = greyscaleSprite(coin);
    SpritePtr large = loadSprite("ui/scratch_card");
    ASSERT_TRUE(coin && grey && large);
    make::picture(root(), "Coin", coin)->rectNode()->setSize({64, 64});
    make::label(root(), "Coins", "12,340", 40);
    step(3);
    EXPECT_FALSE(coin->texture->painted());
    EXPECT_FALSE(large->texture->painted());
    EXPECT_NE(large->texture, coin->texture);  // too large for a page
    // Used, each shows its picture; the grey copy its source's shape.
    const auto middle = [](const Sprite& s) {
        return s.texture->getPixel(static_cast<int>(s.pixels.x + s.pixels.width / 2),
                                   static_cast<int>(s.pixels.y + s.pixels.height / 2));
    };
    EXPECT_GT(middle(*coin).a, 0.9f);
    EXPECT_TRUE(coin->texture->painted());
    EXPECT_EQ(middle(*grey).a, middle(*coin).a);
    EXPECT_GT(middle(*large).a, 0.9f);
}

TEST_F(SpriteTest, SmallPicturesShareAPageWithTheGlyphsAndDrawInOneBatch) {
    SpritePtr coin = loadSprite("ui/coin"), gem = loadSprite("ui/green_coin");
    ASSERT_TRUE(coin && gem);
    EXPECT_TRUE(isUiAtlasPage(*coin->texture));
    EXPECT_EQ(coin->texture, gem->texture);
    // Its room holds its own raster, edge pixels repeated outward (what a
    // texture of its own, clamped at its edges, gives filtering).
    TexturePtr own = loadPictureTexture("ui/coin");
    ASSERT_TRUE(own);
    const int w = own->width(), h = own->height(), x0 = static_cast<int>(coin->pixels.x),
              y0 = static_cast<int>(coin->pixels.y);
    ASSERT_EQ(coin->pixels.width, w);
    ASSERT_EQ(coin->pixels.height, h);
    int differ = 0;
    for (int y = -4; y < h + 4; ++y)
        for (int x = -4; x < w + 4; ++x)
            differ += coin->texture->getPixel(x0 + x, y0 + y) !=
                      own->getPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    EXPECT_EQ(differ, 0);

    // A picture, a caption and another picture: one draw.
    make::picture(root(), "Coin", coin)->rectNode()->setSize({64, 64});
    make::label(root(), "Coins", "12,340", 40);
    make::picture(root(), "Gem", gem)->rectNode()->setSize({64, 64});
    step();
    DrawList d;
    buildDrawList(d);
    EXPECT_EQ(d.batches.size(), 1u);

    // Loaded again after a reset, a picture takes its old room.
    const int pages = uiAtlasPageCount();
    clearSpriteCache();
    SpritePtr again = loadSprite("ui/coin");
    ASSERT_TRUE(again);
    EXPECT_NE(again, coin);
    EXPECT_EQ(again->texture, coin->texture);
    EXPECT_EQ(again->pixels.x, coin->pixels.x);
    EXPECT_EQ(again->pixels.y, coin->pixels.y);
    EXPECT_EQ(uiAtlasPageCount(), pages);
}

}  // namespace
