/*
 * Gathers the interface's triangles into one vertex and one index array, cut into batches.
 * buildDrawList clears the list, sets the screen, adds the visuals of the collected tree and then
 * runs the overlay layers. transformVertices moves visual geometry to the screen; addTransformed
 * then drops it or picks its scissor rectangle, copies it, and lets joinPlain and useBatch choose
 * the batch for its segments. Only the last batch can grow, so drawing follows the order of the
 * calls. The screen must be set before geometry is added, because clip rectangles are cut to it at
 * that moment.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/base/reset.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/surface.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/visual.h"

namespace eng::ui {

namespace {

struct Overlay {
    int id, order;
    std::function<void(DrawList&)> fill;
};

// nextId keeps rising when the layers are cleared, so an id from before a reset cannot remove a
// layer added after it.
struct OverlayState {
    std::vector<Overlay> layers;
    int nextId = 1;
};

OverlayState& overlays() {
    static auto* s = [] {
        auto* created = new OverlayState();
        registerReset(created, [created] { created->layers.clear(); });
        return created;
    }();
    return *s;
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void DrawList::clear() {
    vertices.clear();
    extras.clear();
    indices.clear();
    batches.clear();
    plainBatch_ = false;
}

void DrawList::setScreen(int width, int height) { screen_ = {0, 0, std::max(0, width), std::max(0, height)}; }

ScissorRect DrawList::clipRect(const detail::ClipBox& clip) const {
    if (!clip.active) return screen_;
    // A pixel is kept when its centre is inside the box, as the CPU hit test sees it.
    auto edge = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e9f, 1e9f) + 0.5f)); };
    int x0 = std::max(screen_.x, edge(clip.min.x)), y0 = std::max(screen_.y, edge(clip.min.y));
    int x1 = std::min(screen_.x + screen_.width, edge(clip.max.x));
    int y1 = std::min(screen_.y + screen_.height, edge(clip.max.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::useBatch(const TexturePtr& t, const MaterialPtr& m, const ScissorRect& clip) {
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        if (last.texture == t && last.material == m && last.clip == clip) return;
        // An empty last batch is taken over instead of leaving a draw of nothing; its firstIndex
        // still fits, as no index was added since.
        if (last.indexCount == 0) {
            last.texture = t;
            last.material = m;
            last.clip = clip;
            return;
        }
    }
    batches.push_back({t, m, clip, static_cast<uint32_t>(indices.size()), 0});
}

// Returns the texture the segment should be batched under, and may rewrite texture coordinates to
// get there. It has to run before useBatch, which compares that result with the last batch.
TexturePtr DrawList::joinPlain(const TexturePtr& t, const MaterialPtr& m, const ScissorRect& clip, bool plain,
                               uint32_t base) {
    // Only under the interface's own material: an element's material may read
    // its texture coordinates for more than the picture.
    if (batches.empty() || m) return t;
    DrawBatch& last = batches.back();
    if (last.material || !(last.clip == clip) || last.indexCount == 0) return t;
    // Plain colour after an atlas page: the new vertices sample the white spot and the page's
    // batch goes on.
    if (!t && plain && last.texture && isUiAtlasPage(*last.texture)) {
        for (size_t i = base; i < vertices.size(); ++i) vertices[i].uv = uiAtlasWhiteUv();
        return last.texture;
    }
    // An atlas page after plain colour: the batch's earlier vertices are moved to the white spot
    // and the batch takes the page. With a plain panel as vertices 0 to 3 and an icon from base 4,
    // vertices 0 to 3 are rewritten.
    if (t && !last.texture && plainBatch_ && isUiAtlasPage(*t)) {
        for (size_t i = plainFrom_; i < base; ++i) vertices[i].uv = uiAtlasWhiteUv();
        last.texture = t;
    }
    return t;
}

namespace {

// Moves local vertices to the screen by m's 2D part (overlay surfaces live in
// the screen plane) and tints them; returns their bounds.
void transformVertices(const Geometry& g, const Mat4& m, Color tint, std::vector<UiVertex>& out, Vec2& mn, Vec2& mx) {
    const float a = m.m[0], b = m.m[4], tx = m.m[12], c = m.m[1], d = m.m[5], ty = m.m[13];
    out.resize(g.vertices.size());
    mn = {1e30f, 1e30f};
    mx = {-1e30f, -1e30f};
    bool white = tint == Color::white();
    for (size_t i = 0; i < g.vertices.size(); ++i) {
        const UiVertex& v = g.vertices[i];
        UiVertex& o = out[i];
        o.position = {a * v.position.x + b * v.position.y + tx, c * v.position.x + d * v.position.y + ty};
        o.uv = v.uv;
        o.color = white ? v.color : mul(v.color, tint);
        mn = {std::min(mn.x, o.position.x), std::min(mn.y, o.position.y)};
        mx = {std::max(mx.x, o.position.x), std::max(mx.y, o.position.y)};
    }
}

bool emptyRect(const ScissorRect& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

void DrawList::addGeometry(const Geometry& g, const Mat4& m, Color tint, const detail::ClipBox& clip,
                           const MaterialPtr& material, unsigned channels) {
    if (g.empty() || tint.a <= 0 || (clip.active && clip.empty())) return;
    Vec2 mn, mx;
    transformVertices(g, m, tint, scratch_, mn, mx);
    addTransformed(g, scratch_, mn, mx, clip, material, channels);
}

void DrawList::addVisual(Visual& v, float pixelScale, Color tint, const detail::ClipBox& clip, unsigned channels) {
    const Geometry& g = v.geometry(pixelScale);
    if (g.empty() || tint.a <= 0 || (clip.active && clip.empty())) return;
    Visual::ScreenCache& sc = v.screenCache();
    const Transform* t = v.transform();
    // The cached vertices carry the tint, alpha included, so a fading element is transformed again
    // at each change. The clip is no part of the key: it is applied afterwards, from the cached
    // bounds.
    if (!sc.valid || sc.transformVersion != t->version() || sc.geometryVersion != v.geometryVersion() ||
        !(sc.tint == tint)) {
        transformVertices(g, t->localToWorldMatrix(), tint, sc.vertices, sc.min, sc.max);
        sc.transformVersion = t->version();
        sc.geometryVersion = v.geometryVersion();
        sc.tint = tint;
        sc.valid = true;
    }
    addTransformed(g, sc.vertices, sc.min, sc.max, clip, v.material(), channels);
}

// Runs after the vertices were appended, since it finds the geometry's first vertex by counting
// back from the end.
void DrawList::appendExtras(const Geometry& g, unsigned channels) {
    size_t before = vertices.size() - g.vertices.size();
    bool bring = channels != 0 && g.hasExtras();
    if (!bring) {
        if (!extras.empty()) extras.resize(vertices.size());
        return;
    }
    // Fills the gap left by earlier geometry: if 8 vertices went in without extras and 4 come now,
    // extras grows to 8 defaults, then to 12.
    extras.resize(before);
    extras.insert(extras.end(), g.extras.begin(), g.extras.end());
    if (channels != (ShaderChannel::TexCoord1 | ShaderChannel::TexCoord2 | ShaderChannel::TexCoord3 |
                     ShaderChannel::Tangent)) {
        for (size_t i = before; i < extras.size(); ++i) {
            UiVertexExtra& e = extras[i];
            if (!(channels & ShaderChannel::TexCoord1)) e.uv1 = {};
            if (!(channels & ShaderChannel::TexCoord2)) e.uv2 = {};
            if (!(channels & ShaderChannel::TexCoord3)) e.uv3 = {};
            if (!(channels & ShaderChannel::Tangent)) e.tangent = {};
        }
    }
}

void DrawList::addTransformed(const Geometry& g, const std::vector<UiVertex>& screen, Vec2 mn, Vec2 mx,
                              const detail::ClipBox& clip, const MaterialPtr& material, unsigned channels) {
    ScissorRect rect = screen_;
    if (clip.active) {
        if (mx.x < clip.min.x || mx.y < clip.min.y || mn.x > clip.max.x || mn.y > clip.max.y) return;
        bool inside = mn.x >= clip.min.x && mn.y >= clip.min.y && mx.x <= clip.max.x && mx.y <= clip.max.y;
        if (!inside) rect = clipRect(clip);
        if (emptyRect(rect)) return;
    }
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), screen.begin(), screen.end());
    appendExtras(g, channels);
    size_t drawn = 0;
    // joinPlain rewrites the coordinates of the whole geometry, so a segment counts as plain only
    // when it is the sole one drawn.
    for (const GeometrySegment& s : g.segments) drawn += s.indexCount > 0;
    for (const GeometrySegment& s : g.segments) {
        if (s.indexCount == 0) continue;
        const bool plain = drawn == 1 && !s.texture;
        const TexturePtr texture = joinPlain(s.texture, material, rect, plain, base);
        const size_t before = batches.size();
        // useBatch may take over an empty batch without changing the count, so that case is noted
        // before the call.
        const bool startsBatch = batches.empty() || batches.back().indexCount == 0;
        useBatch(texture, material, rect);
        if (startsBatch || batches.size() != before) {
            plainBatch_ = plain;
            plainFrom_ = base;
        } else if (!plain) {
            // The batch now holds coordinates that must survive, so a later atlas page may not
            // rewrite it.
            plainBatch_ = false;
        }
        size_t at = indices.size();
        indices.resize(at + s.indexCount);
        const uint32_t* src = g.indices.data() + s.firstIndex;
        uint32_t* dst = indices.data() + at;
        // Segment indices count from the geometry's own first vertex: with base 12, 0 1 2 becomes
        // 12 13 14.
        for (uint32_t k = 0; k < s.indexCount; ++k) dst[k] = base + src[k];
        batches.back().indexCount += s.indexCount;
    }
}

void DrawList::addTriangles(const TexturePtr& texture, const UiVertex* v, size_t vertexCount, const uint32_t* idx,
                            size_t indexCount, const detail::ClipBox& clip) {
    if (indexCount < 3 || (clip.active && clip.empty())) return;
    ScissorRect rect = clipRect(clip);
    if (emptyRect(rect)) return;
    useBatch(texture, nullptr, rect);
    // These vertices keep their own coordinates even when they extend a plain batch, so joinPlain
    // must not rewrite them.
    plainBatch_ = false;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    if (!extras.empty()) extras.resize(vertices.size());
    for (size_t k = 0; k < indexCount; ++k) {
        indices.push_back(base + idx[k]);
        ++batches.back().indexCount;
    }
}

void buildDrawList(DrawList& out) {
    out.clear();
    out.setScreen(Screen::width(), Screen::height());
    static auto* entries = new std::vector<detail::VisualEntry>();
    detail::collectTree(*entries);
    for (const detail::VisualEntry& e : *entries) {
        Visual* v = e.visual;
        if (e.alpha <= 0) continue;
        Color tint = v->tint();
        tint.a *= e.alpha;
        out.addVisual(*v, e.pixelScale, tint, e.clip, e.channels);
    }
    auto& layers = overlays().layers;
    // Stable, so layers of equal order draw in the order they were added.
    std::stable_sort(layers.begin(), layers.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    for (const Overlay& o : layers) Runtime::guardedSystem("interface overlay", [&] { o.fill(out); });
}

// Ids count up from 1, so 0 is never a layer's id.
int addOverlayLayer(int order, std::function<void(DrawList&)> fill) {
    OverlayState& s = overlays();
    s.layers.push_back({s.nextId, order, std::move(fill)});
    return s.nextId++;
}

void removeOverlayLayer(int id) {
    auto& l = overlays().layers;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Overlay& o) { return o.id == id; }), l.end());
}

}  // namespace eng::ui
