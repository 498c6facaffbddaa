#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng::ui {

namespace {

// Rooms start on multiples of four pixels with four clear pixels between
// them: the pages are mipmapped, and the first two smaller levels then
// average no pixels of two rooms together.
constexpr int kPadding = 4;
constexpr int kWhiteSide = 4;  // the white spot, at the first room of every page

int roundUp(int v) { return (v + kPadding - 1) / kPadding * kPadding; }

struct Page {
    TexturePtr texture;
    int shelfY = kPadding, shelfHeight = 0, cursorX = kPadding;
};

std::vector<Page>& pages() {
    static auto* p = new std::vector<Page>();  // placed pictures live for the process
    return *p;
}

Page& newPage() {
    Page p;
    p.texture = std::make_shared<Texture2D>(kUiAtlasPageSize, kUiAtlasPageSize,
                                            "interface atlas " + std::to_string(pages().size()));
    p.texture->maxMipLevel = 2;  // level 2 averages 4 x 4 blocks: one room, or one gap
    // Drawn when first used, like every room placed on it (a run that shows
    // nothing never makes the page's pixels). A new texture is white:
    // clearing alpha leaves white under the clear pixels, since glyphs only
    // write coverage and filtered picture edges should fade to white-clear
    // rather than black-clear.
    p.texture->addPainter([](Texture2D& t) {
        uint8_t* d = t.data();
        for (size_t i = 3, n = static_cast<size_t>(kUiAtlasPageSize) * kUiAtlasPageSize * 4; i < n; i += 4) d[i] = 0;
        for (int y = kPadding; y < kPadding + kWhiteSide; ++y)
            for (int x = kPadding; x < kPadding + kWhiteSide; ++x)
                d[(static_cast<size_t>(y) * kUiAtlasPageSize + x) * 4 + 3] = 255;
        t.apply();
    });
    p.cursorX = kPadding + kWhiteSide + kPadding;
    p.shelfHeight = kWhiteSide;
    pages().push_back(std::move(p));
    return pages().back();
}

}  // namespace

AtlasSpot placeInUiAtlas(int w, int h) {
    if (w <= 0 || h <= 0 || w + 2 * kPadding > kUiAtlasPageSize || h + 2 * kPadding > kUiAtlasPageSize) return {};
    w = roundUp(w);
    h = roundUp(h);
    if (pages().empty()) newPage();
    Page* p = &pages().back();
    // Shelves top to bottom; a new page when the last one is full.
    if (p->cursorX + w + kPadding > kUiAtlasPageSize) {
        p->shelfY += p->shelfHeight + kPadding;
        p->cursorX = kPadding;
        p->shelfHeight = 0;
    }
    if (p->shelfY + h + kPadding > kUiAtlasPageSize) p = &newPage();
    AtlasSpot spot{p->texture, p->cursorX, p->shelfY};
    p->cursorX += w + kPadding;
    p->shelfHeight = std::max(p->shelfHeight, h);
    return spot;
}

int uiAtlasPageCount() { return static_cast<int>(pages().size()); }

Vec2 uiAtlasWhiteUv() {
    constexpr float centre = kPadding + 0.5f * kWhiteSide;
    return {centre / kUiAtlasPageSize, centre / kUiAtlasPageSize};
}

bool isUiAtlasPage(const Texture2D& texture) {
    return std::any_of(pages().begin(), pages().end(), [&](const Page& p) { return p.texture.get() == &texture; });
}

}  // namespace eng::ui
