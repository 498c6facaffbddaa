#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng::ui {

namespace {

constexpr int kPadding = 2;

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
    // A new texture is white: clearing alpha leaves white under the clear
    // pixels, since glyphs only write coverage and filtered picture edges
    // should fade to white-clear rather than black-clear.
    uint8_t* d = p.texture->data();
    for (size_t i = 3, n = static_cast<size_t>(kUiAtlasPageSize) * kUiAtlasPageSize * 4; i < n; i += 4) d[i] = 0;
    p.texture->apply();
    pages().push_back(std::move(p));
    return pages().back();
}

}  // namespace

AtlasSpot placeInUiAtlas(int w, int h) {
    if (w <= 0 || h <= 0 || w + 2 * kPadding > kUiAtlasPageSize || h + 2 * kPadding > kUiAtlasPageSize) return {};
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

bool isUiAtlasPage(const Texture2D& texture) {
    return std::any_of(pages().begin(), pages().end(), [&](const Page& p) { return p.texture.get() == &texture; });
}

}  // namespace eng::ui
