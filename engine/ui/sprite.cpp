#include "engine/ui/sprite.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include <librsvg/rsvg.h>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/resources.h"
#include "engine/ui/ui_atlas.h"

namespace eng::ui {

namespace {

std::map<std::string, SpritePtr>& cache() {
    static auto* c = [] {
        auto* created = new std::map<std::string, SpritePtr>();
        registerReset(created, [created] { created->clear(); });
        return created;
    }();
    return *c;
}

SpriteBorder parseBorder(const std::string& svg) {
    static const std::regex attr(R"re(data-slice\s*=\s*"([^"]*)")re");
    std::smatch m;
    SpriteBorder b;
    if (std::regex_search(svg, m, attr)) {
        std::istringstream in(m[1].str());
        in >> b.left >> b.bottom >> b.right >> b.top;
        // Text that is not a number drops the whole border, while a list that merely ends early
        // keeps what was read: "4 6" sets left and bottom only.
        if (!in && !in.eof()) b = {};
    }
    return b;
}

}  // namespace

// Takes a point in pixels from the sprite's corner. With the sprite starting at 32 in a texture 64
// wide, x = 16 gives (32 + 16) / 64 = 0.75.
Vec2 Sprite::uvAt(Vec2 p) const {
    float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    return {(pixels.x + p.x) / w, (pixels.y + p.y) / h};
}

SpritePtr makeSprite(TexturePtr texture, SpriteBorder border, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = name.empty() ? texture->name() : std::move(name);
    s->pixels = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->border = border;
    // Moved last, because the name and size above are read through this pointer.
    s->texture = std::move(texture);
    return s;
}

namespace {

// Pictures up to this size go onto the interface's shared pages; larger ones
// (full-screen panels) keep a texture of their own.
constexpr int kMostAtlasSide = 384;
constexpr int kExtrude = 4;

struct AtlasRoom {
    TexturePtr page;
    Rect pixels;
};

// Where each picture went, by its content: a picture loaded again (after a
// reset, or by another name) reuses its room instead of filling the pages.
std::map<std::string, AtlasRoom>& atlasRooms() {
    static auto* rooms = new std::map<std::string, AtlasRoom>();
    return *rooms;
}

const AtlasRoom* atlasRoomOf(const std::string& key) {
    auto it = atlasRooms().find(key);
    return it == atlasRooms().end() ? nullptr : &it->second;
}

// Fills w x h straight RGBA pixels, rows bottom-up.
using PixelFill = std::function<void(uint8_t* rgba)>;

// A room on a shared page for a w x h picture that `fill` draws when the page
// is first used. Its edge pixels are repeated kExtrude pixels outward, so
// filtering at its border, in the full picture and the two smaller mipmap
// levels, reads what a picture of its own (clamped at its edges) would.
// Null when it is too large for a page.
const AtlasRoom* placeInAtlas(int w, int h, const std::string& key, PixelFill fill) {
    if (w > kMostAtlasSide || h > kMostAtlasSide) return nullptr;
    const AtlasSpot spot = placeInUiAtlas(w + 2 * kExtrude, h + 2 * kExtrude);
    if (!spot.page) return nullptr;
    spot.page->addPainter([w, h, x0 = spot.x, y0 = spot.y, fill = std::move(fill)](Texture2D& page) {
        std::vector<uint8_t> picture(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        fill(picture.data());
        uint8_t* dst = page.data();
        for (int y = -kExtrude; y < h + kExtrude; ++y) {
            const int sy = std::clamp(y, 0, h - 1);
            uint8_t* row = dst + (static_cast<size_t>(y0 + kExtrude + y) * kUiAtlasPageSize + x0) * 4;
            for (int x = -kExtrude; x < w + kExtrude; ++x) {
                const int sx = std::clamp(x, 0, w - 1);
                std::memcpy(row + static_cast<size_t>(x + kExtrude) * 4,
                            picture.data() + (static_cast<size_t>(sy) * w + sx) * 4, 4);
            }
        }
        page.applyRegion(x0, y0, w + 2 * kExtrude, h + 2 * kExtrude);
    });
    const Rect pixels{static_cast<float>(spot.x + kExtrude), static_cast<float>(spot.y + kExtrude),
                      static_cast<float>(w), static_cast<float>(h)};
    return &(atlasRooms()[key] = {spot.page, pixels});
}

// Parses an SVG and finds its raster size at `scale`; null (logged) when it
// is unreadable or has no usable size. The caller unrefs the handle.
RsvgHandle* openSvg(const std::string& svgText, const std::string& name, float scale, int& pw, int& ph) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle) {
        log::errorf("ui", "sprite '{}' is not readable SVG: {}", name, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr)) {
            w = logical.width;
            h = logical.height;
        }
    }
    if (w <= 0 || h <= 0 || w * scale > 8192 || h * scale > 8192) {
        log::errorf("ui", "sprite '{}' has no usable size ({}x{})", name, w, h);
        g_object_unref(handle);
        return nullptr;
    }
    pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    ph = std::max(1, static_cast<int>(std::lround(h * scale)));
    return handle;
}

// Draws an SVG into pw x ph straight RGBA pixels, rows bottom-up; logged
// (and left clear) when it does not render.
void renderSvg(const std::string& svgText, const std::string& name, float scale, int pw, int ph, uint8_t* dst) {
    int w = 0, h = 0;
    RsvgHandle* handle = openSvg(svgText, name, scale, w, h);
    if (!handle) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        log::errorf("ui", "sprite '{}' does not render: {}", name, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_flush(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ph; ++y) {
        // Cairo rows run top-down in premultiplied native-endian ARGB; ours bottom-up, straight RGBA.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        uint8_t* out = dst + static_cast<size_t>(ph - 1 - y) * pw * 4;
        for (int x = 0; x < pw; ++x) {
            uint32_t px = row[x];
            uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            if (a > 0 && a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<uint8_t>(r);
            out[x * 4 + 1] = static_cast<uint8_t>(g);
            out[x * 4 + 2] = static_cast<uint8_t>(b);
            out[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
}

// An SVG's raster as a texture of its own, drawn when first used; null
// (logged) when the SVG is unreadable.
TexturePtr svgTexture(const std::string& svgText, const std::string& name, float scale) {
    int pw = 0, ph = 0;
    RsvgHandle* handle = openSvg(svgText, name, scale, pw, ph);
    if (!handle) return nullptr;
    g_object_unref(handle);
    auto tex = std::make_shared<Texture2D>(pw, ph, name);
    tex->setPainter([svgText, name, scale, pw, ph](Texture2D& t) {
        renderSvg(svgText, name, scale, pw, ph, t.data());
        t.apply();
    });
    return tex;
}

// Grey copies keep the shape's alpha and the colour's luminance.
void greyInto(const Texture2D& src, int x0, int y0, int w, int h, uint8_t* out) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* in = src.data() + (static_cast<size_t>(y0 + y) * src.width() + x0 + x) * 4;
            uint8_t* o = out + (static_cast<size_t>(y) * w + x) * 4;
            o[0] = o[1] = o[2] = static_cast<uint8_t>((in[0] * 54 + in[1] * 183 + in[2] * 19) >> 8);
            o[3] = in[3];
        }
}

// What a picture is called: its file name without the extension ("ui/coin" -> "coin").
std::string pictureName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

}  // namespace

SpritePtr spriteFromSvg(const std::string& svgText, const std::string& name, float scale) {
    const std::string key = svgText + "@" + std::to_string(scale);
    const AtlasRoom* room = atlasRoomOf(key);
    TexturePtr texture;
    if (!room) {
        int pw = 0, ph = 0;
        RsvgHandle* handle = openSvg(svgText, name, scale, pw, ph);
        if (!handle) return nullptr;
        g_object_unref(handle);
        room = placeInAtlas(pw, ph, key, [svgText, name, scale, pw, ph](uint8_t* rgba) {
            renderSvg(svgText, name, scale, pw, ph, rgba);
        });
        if (!room) texture = svgTexture(svgText, name, scale);
        if (!room && !texture) return nullptr;
    }
    SpriteBorder border = parseBorder(svgText);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    if (room) {
        s->texture = room->page;
        s->pixels = room->pixels;
    } else {
        s->texture = texture;
        s->pixels = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    s->border = {border.left * scale, border.bottom * scale, border.right * scale, border.top * scale};
    s->pixelsPerUnit = scale > 0 ? scale : 1;
    return s;
}

SpritePtr loadSprite(const std::string& path, float scale) {
    std::string key = path + "@" + std::to_string(scale);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    const std::string name = pictureName(path);
    SpritePtr s;
    auto file = resources::find(path, {".svg"});
    if (file && file->extension() == ".svg") {
        if (auto text = resources::loadText(path, {".svg"})) s = spriteFromSvg(*text, name, scale);
    } else if (auto tex = Texture2D::load(path)) {
        s = makeSprite(tex, {}, name);
    }
    if (!s) log::warnf("ui", "no sprite at '{}'", path);
    c[key] = s;
    return s;
}

SpritePtr greyscaleSprite(const SpritePtr& sprite) {
    if (!sprite || !sprite->texture) return sprite;
    static auto* greys = [] {
        auto* created = new std::map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, SpritePtr>>();
        registerReset(created, [created] { created->clear(); });
        return created;
    }();
    auto it = greys->find(sprite.get());
    if (it != greys->end() && it->second.first.lock() == sprite) return it->second.second;
    const TexturePtr src = sprite->texture;
    const int x0 = std::clamp(static_cast<int>(sprite->pixels.x), 0, src->width());
    const int y0 = std::clamp(static_cast<int>(sprite->pixels.y), 0, src->height());
    const int w = std::clamp(static_cast<int>(sprite->pixels.width), 1, std::max(1, src->width() - x0));
    const int h = std::clamp(static_cast<int>(sprite->pixels.height), 1, std::max(1, src->height() - y0));
    auto grey = std::make_shared<Sprite>(*sprite);
    grey->name = sprite->name + " grey";
    // Pages live for the process, so a room on one names its picture for good;
    // the grey copy is drawn from it when its own page is first used.
    const AtlasRoom* room = nullptr;
    if (isUiAtlasPage(*src)) {
        const std::string key = "grey " + std::to_string(reinterpret_cast<uintptr_t>(src.get())) + ":" +
                                std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(w) + "x" +
                                std::to_string(h);
        room = atlasRoomOf(key);
        if (!room) room = placeInAtlas(w, h, key, [src, x0, y0, w, h](uint8_t* rgba) { greyInto(*src, x0, y0, w, h, rgba); });
    }
    if (room) {
        grey->texture = room->page;
        grey->pixels = room->pixels;
    } else {
        auto tex = std::make_shared<Texture2D>(w, h, src->name() + " grey");
        tex->setPainter([src, x0, y0, w, h](Texture2D& t) {
            greyInto(*src, x0, y0, w, h, t.data());
            t.apply();
        });
        grey->texture = tex;
        grey->pixels = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    (*greys)[sprite.get()] = {sprite, grey};
    return grey;
}

TexturePtr loadPictureTexture(const std::string& path, float scale) {
    static auto* textures = [] {
        auto* created = new std::map<std::string, TexturePtr>();
        registerReset(created, [created] { created->clear(); });
        return created;
    }();
    const std::string key = path + "@" + std::to_string(scale);
    if (auto it = textures->find(key); it != textures->end()) return it->second;
    const std::string name = pictureName(path);
    TexturePtr tex;
    auto file = resources::find(path, {".svg"});
    if (file && file->extension() == ".svg") {
        if (auto text = resources::loadText(path, {".svg"})) tex = svgTexture(*text, name, scale);
    } else {
        tex = Texture2D::load(path);
    }
    if (!tex) log::warnf("ui", "no picture at '{}'", path);
    (*textures)[key] = tex;
    return tex;
}

// Sprites still held elsewhere live on, and grey copies are kept in their own map.
void clearSpriteCache() { cache().clear(); }

}  // namespace eng::ui
