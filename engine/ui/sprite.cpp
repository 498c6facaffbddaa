/*
 * Builds sprites from SVG text or textures and caches loaded ones by path and scale. loadSprite()
 * picks the source: SVG goes through spriteFromSvg(), which rasterises it with librsvg and cairo
 * and converts the pixels, while other images go through makeSprite(). greyscaleSprite() derives a
 * grey copy and remembers it per source sprite. Both maps are emptied by registered resets.
 */
#include "engine/ui/sprite.h"

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include <librsvg/rsvg.h>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/resources.h"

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

SpritePtr spriteFromSvg(const std::string& svgText, const std::string& name, float scale) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
    if (!handle) {
        log::errorf("ui", "sprite '{}' is not readable SVG: {}", name, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    gdouble w = 0, h = 0;
    // A document without a usable pixel size falls back to the logical rectangle of its whole
    // drawing.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr)) {
            w = logical.width;
            h = logical.height;
        }
    }
    // Checked after scaling and before allocating: 3000 wide at scale 4 would need 12000 pixels
    // and is refused.
    if (w <= 0 || h <= 0 || w * scale > 8192 || h * scale > 8192) {
        log::errorf("ui", "sprite '{}' has no usable size ({}x{})", name, w, h);
        g_object_unref(handle);
        return nullptr;
    }
    int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // Rendering into a viewport of the target's size applies the scale, so the vectors are drawn
    // at final resolution.
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        log::errorf("ui", "sprite '{}' does not render: {}", name, error ? error->message : "unknown error");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    auto tex = std::make_shared<Texture2D>(pw, ph, name);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint8_t* dst = tex->data();
    for (int y = 0; y < ph; ++y) {
        // Cairo rows run top-down in premultiplied native-endian ARGB; ours bottom-up, straight RGBA.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        uint8_t* out = dst + static_cast<size_t>(ph - 1 - y) * pw * 4;
        for (int x = 0; x < pw; ++x) {
            uint32_t px = row[x];
            uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Undoes premultiplication with rounding: red 64 at alpha 128 becomes (64 * 255 + 64)
            // / 128 = 128. Alpha 0 would divide by zero and 255 needs no change.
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
    tex->apply();
    SpriteBorder border = parseBorder(svgText);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = tex;
    s->pixels = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
    // The slice is written in SVG units while the sprite counts pixels, so 8 at scale 2 becomes
    // 16.
    s->border = {border.left * scale, border.bottom * scale, border.right * scale, border.top * scale};
    s->pixelsPerUnit = scale > 0 ? scale : 1;
    return s;
}

SpritePtr loadSprite(const std::string& path, float scale) {
    // The scale is part of the key because the same SVG has different pixels at each scale.
    std::string key = path + "@" + std::to_string(scale);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    // Without a slash the search gives npos, and adding 1 wraps to 0, keeping the whole path.
    // "icons/gear.svg" ends up as "gear".
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    SpritePtr s;
    auto file = resources::find(path, {".svg"});
    // An SVG that is found but fails to render does not fall back to a texture. The scale has no
    // effect on textures.
    if (file && file->extension() == ".svg") {
        if (auto text = resources::loadText(path, {".svg"})) s = spriteFromSvg(*text, name, scale);
    } else if (auto tex = Texture2D::load(path)) {
        s = makeSprite(tex, {}, name);
    }
    if (!s) log::warnf("ui", "no sprite at '{}'", path);
    // Failures are stored as null too, so a missing sprite is searched for and warned about once
    // until the cache is cleared.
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
    // The key is a bare address, which a new sprite may reuse after the old one dies; the weak
    // pointer tells them apart.
    if (it != greys->end() && it->second.first.lock() == sprite) return it->second.second;
    const Texture2D& src = *sprite->texture;
    auto tex = std::make_shared<Texture2D>(src.width(), src.height(), src.name() + " grey");
    const uint8_t* in = src.data();
    uint8_t* out = tex->data();
    for (size_t i = 0, n = static_cast<size_t>(src.width()) * src.height(); i < n; ++i) {
        // The weights add up to 256, so white stays 255 after the shift, while pure red becomes
        // 255 * 54 / 256, cut to 53.
        auto y = static_cast<uint8_t>((in[i * 4] * 54 + in[i * 4 + 1] * 183 + in[i * 4 + 2] * 19) >> 8);
        out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = y;
        out[i * 4 + 3] = in[i * 4 + 3];
    }
    tex->apply();
    // Copying the sprite keeps its pixel rectangle and border, which still fit because the grey
    // texture has the same size.
    auto grey = std::make_shared<Sprite>(*sprite);
    grey->name = sprite->name + " grey";
    grey->texture = tex;
    (*greys)[sprite.get()] = {sprite, grey};
    return grey;
}

// Sprites still held elsewhere live on, and grey copies are kept in their own map.
void clearSpriteCache() { cache().clear(); }

}  // namespace eng::ui
