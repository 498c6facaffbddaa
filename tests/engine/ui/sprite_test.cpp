// Sprites: the game's SVG pictures load at their size with their slice borders.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/resources.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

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
        // Some pixels are drawn, some left clear.
        const Texture2D& t = *s->texture;
        int opaque = 0;
        for (int y = 0; y < t.height(); y += 4)
            for (int x = 0; x < t.width(); x += 4) opaque += t.getPixel(x, y).a > 0.5f;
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
    SpritePtr sharp = loadSprite("ui/panel", 2);
    EXPECT_EQ(sharp->texture->width(), 512);
    EXPECT_EQ(sharp->border.left, 128);    // in texture pixels
    EXPECT_EQ(sharp->size(), (Vec2{256, 256}));  // the same size on screen
    EXPECT_EQ(loadSprite("ui/panel"), panel);  // cached
}

TEST_F(SpriteTest, BadOrMissingPicturesGiveNullAndAReason) {
    EXPECT_FALSE(loadSprite("ui/no_such_picture"));
    EXPECT_TRUE(log::contains("no_such_picture", log::Level::Warning));
    EXPECT_FALSE(spriteFromSvg("<svg this is not", "broken"));
    EXPECT_TRUE(log::contains("broken", log::Level::Error));
    EXPECT_FALSE(loadSprite("../outside"));
}

TEST_F(SpriteTest, GreyscaleKeepsShapeAndDropsColour) {
    SpritePtr coin = loadSprite("ui/coin");
    SpritePtr grey = greyscaleSprite(coin);
    ASSERT_TRUE(grey);
    EXPECT_EQ(greyscaleSprite(coin), grey);
    Color c = coin->texture->getPixel(64, 64), g = grey->texture->getPixel(64, 64);
    EXPECT_GT(c.r - c.b, 0.2f);
    EXPECT_NEAR(g.r, g.b, 1e-6f);
    EXPECT_EQ(g.a, c.a);
}

}  // namespace
