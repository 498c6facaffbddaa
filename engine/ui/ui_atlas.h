// Internal: the interface's shared picture pages. Glyphs and small interface
// pictures are packed side by side, so a window of buttons, icons and labels
// draws from one texture and batches into a few draw calls. Pages are
// 2048 × 2048 (the size every GL ES 3 device supports), white and clear
// where nothing is placed, added as they fill; what is placed stays for the
// process.
#pragma once

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng::ui {

constexpr int kUiAtlasPageSize = 2048;

struct AtlasSpot {
    TexturePtr page;  // null: does not fit on a page
    int x = 0, y = 0;  // bottom-left pixel of the room, texture rows bottom-up
};

// Room for w × h pixels with clear pixels around it, so filtering never
// reaches a neighbour. The caller adds a painter to the page that writes its
// pixels and calls applyRegion, so they are drawn when the page is first used.
AtlasSpot placeInUiAtlas(int w, int h);
int uiAtlasPageCount();
// Texture coordinates of a white, opaque spot every page keeps, where plain
// colour geometry samples so it can join a page's batch.
Vec2 uiAtlasWhiteUv();
bool isUiAtlasPage(const Texture2D& texture);

}  // namespace eng::ui
