/*
 * Gathers the interface into shared vertex and index arrays, split into batches that each cover a
 * run of indices with one texture. buildDrawList empties the list, adds the collected visuals in
 * order, then lets the overlay layers append after them. Geometry is moved to screen space first,
 * then skipped, copied whole or cut triangle by triangle depending on how its bounds meet the clip
 * box. Append order is kept, so only neighbours with the same texture share a batch.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/visual.h"

namespace eng::ui {

namespace {

struct Overlay {
    int id, order;
    std::function<void(DrawList&)> fill;
};

struct OverlayState {
    std::vector<Overlay> layers;
    int nextId = 1;
};

OverlayState& overlays() {
    static auto* s = [] {
        auto* created = new OverlayState();
        // A reset drops the layers but leaves nextId running, so an id held from before cannot
        // remove a newer layer.
        registerReset(created, [created] { created->layers.clear(); });
        return created;
    }();
    return *s;
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void DrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// Must come before the indices it applies to, since a new batch records the current index count as
// its start.
void DrawList::useTexture(const TexturePtr& t) {
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        if (last.texture == t) return;
        // The last batch can be empty when all its triangles were clipped away; it is given the
        // new texture instead of being left in the list.
        if (last.indexCount == 0) {
            last.texture = t;
            return;
        }
    }
    batches.push_back({t, static_cast<uint32_t>(indices.size()), 0});
}

void DrawList::pushIndex(uint32_t i) {
    indices.push_back(i);
    // Needs an open batch, so useTexture has to have been called since the last clear.
    ++batches.back().indexCount;
}

void DrawList::addClippedTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                                  const detail::ClipBox& clip) {
    poly_.assign({a, b, c});
    clipConvexToBox(poly_, clip.min, clip.max);
    // Fewer than three corners means nothing of the triangle is left inside the box.
    if (poly_.size() < 3) return;
    uint32_t first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), poly_.begin(), poly_.end());
    // The clipped shape is convex, so a fan from its first corner fills it: five corners give the
    // triangles 0-1-2, 0-2-3 and 0-3-4.
    for (uint32_t k = 1; k + 1 < poly_.size(); ++k) {
        pushIndex(first);
        pushIndex(first + k);
        pushIndex(first + k + 1);
    }
}

namespace {

// Moves local vertices to the screen by m's 2D part (overlay surfaces live in
// the screen plane) and tints them; returns their bounds.
void transformVertices(const Geometry& g, const Mat4& m, Color tint, std::vector<UiVertex>& out, Vec2& mn, Vec2& mx) {
    const float a = m.m[0], b = m.m[4], tx = m.m[12], c = m.m[1], d = m.m[5], ty = m.m[13];
    out.resize(g.vertices.size());
    // The bounds start inside out, so the first vertex sets both ends.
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

}  // namespace

void DrawList::addGeometry(const Geometry& g, const Mat4& m, Color tint, const detail::ClipBox& clip) {
    if (g.empty() || tint.a <= 0 || (clip.active && clip.empty())) return;
    Vec2 mn, mx;
    transformVertices(g, m, tint, scratch_, mn, mx);
    addTransformed(g, scratch_, mn, mx, clip);
}

void DrawList::addVisual(Visual& v, float pixelScale, Color tint, const detail::ClipBox& clip) {
    const Geometry& g = v.geometry(pixelScale);
    if (g.empty() || tint.a <= 0 || (clip.active && clip.empty())) return;
    Visual::ScreenCache& sc = v.screenCache();
    const Transform* t = v.transform();
    // Vertices are rebuilt only when the transform, the geometry or the tint has changed. The clip
    // box is left out of the test because it is applied afterwards, so a still visual under a
    // moving clip reuses its cache.
    if (!sc.valid || sc.transformVersion != t->version() || sc.geometryVersion != v.geometryVersion() ||
        !(sc.tint == tint)) {
        transformVertices(g, t->localToWorldMatrix(), tint, sc.vertices, sc.min, sc.max);
        sc.transformVersion = t->version();
        sc.geometryVersion = v.geometryVersion();
        sc.tint = tint;
        sc.valid = true;
    }
    addTransformed(g, sc.vertices, sc.min, sc.max, clip);
}

void DrawList::addTransformed(const Geometry& g, const std::vector<UiVertex>& screen, Vec2 mn, Vec2 mx,
                              const detail::ClipBox& clip) {
    // Bounds that only touch the clip edge count as inside here, which avoids cutting triangles
    // that would come out whole.
    bool inside = !clip.active || (mn.x >= clip.min.x && mn.y >= clip.min.y && mx.x <= clip.max.x && mx.y <= clip.max.y);
    if (clip.active && (mx.x < clip.min.x || mx.y < clip.min.y || mn.x > clip.max.x || mn.y > clip.max.y)) return;
    if (inside) {
        // Segment indices count from the geometry's own first vertex, so they are shifted by the
        // vertices already present: with 100 in the list, 0, 1, 2 become 100, 101, 102.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), screen.begin(), screen.end());
        for (const GeometrySegment& s : g.segments) {
            if (s.indexCount == 0) continue;
            // Called before the index array grows, or a new batch would start after its own
            // indices.
            useTexture(s.texture);
            size_t at = indices.size();
            indices.resize(at + s.indexCount);
            const uint32_t* src = g.indices.data() + s.firstIndex;
            uint32_t* dst = indices.data() + at;
            for (uint32_t k = 0; k < s.indexCount; ++k) dst[k] = base + src[k];
            batches.back().indexCount += s.indexCount;
        }
        return;
    }
    for (const GeometrySegment& s : g.segments) {
        if (s.indexCount == 0) continue;
        useTexture(s.texture);
        // Each triangle is cut on its own and brings its own vertices, so corners shared in the
        // geometry are no longer shared here.
        for (uint32_t k = 0; k + 2 < s.indexCount; k += 3) {
            const uint32_t* t = &g.indices[s.firstIndex + k];
            addClippedTriangle(screen[t[0]], screen[t[1]], screen[t[2]], clip);
        }
    }
}

void DrawList::addTriangles(const TexturePtr& texture, const UiVertex* v, size_t vertexCount, const uint32_t* idx,
                            size_t indexCount, const detail::ClipBox& clip) {
    // Returns before useTexture so that input without a full triangle does not open a batch.
    if (indexCount < 3) return;
    useTexture(texture);
    if (!clip.active) {
        // Without a clip the vertices are copied once and stay shared between triangles.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), v, v + vertexCount);
        for (size_t k = 0; k < indexCount; ++k) pushIndex(base + idx[k]);
        return;
    }
    for (size_t k = 0; k + 2 < indexCount; k += 3) {
        const UiVertex &a = v[idx[k]], &b = v[idx[k + 1]], &c = v[idx[k + 2]];
        // The box is convex, so three corners inside mean the whole triangle is inside and needs
        // no cutting.
        bool in = clip.contains(a.position) && clip.contains(b.position) && clip.contains(c.position);
        if (in) {
            uint32_t base = static_cast<uint32_t>(vertices.size());
            vertices.push_back(a);
            vertices.push_back(b);
            vertices.push_back(c);
            pushIndex(base);
            pushIndex(base + 1);
            pushIndex(base + 2);
        } else {
            addClippedTriangle(a, b, c, clip);
        }
    }
}

void buildDrawList(DrawList& out) {
    out.clear();
    // Kept between calls so that its storage can be reused from one build to the next.
    static auto* entries = new std::vector<detail::VisualEntry>();
    detail::collectTree(*entries);
    for (const detail::VisualEntry& e : *entries) {
        Visual* v = e.visual;
        if (e.alpha <= 0) continue;
        Color tint = v->tint();
        // The entry's alpha multiplies the visual's own: 0.5 and 0.5 draw at 0.25.
        tint.a *= e.alpha;
        out.addVisual(*v, e.pixelScale, tint, e.clip);
    }
    auto& layers = overlays().layers;
    // The stable sort keeps layers of equal order in the order they were added, so the later one
    // is drawn on top.
    std::stable_sort(layers.begin(), layers.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    // The loop walks the live vector, so a fill function must not add or remove layers.
    for (const Overlay& o : layers) Runtime::guardedSystem("interface overlay", [&] { o.fill(out); });
}

int addOverlayLayer(int order, std::function<void(DrawList&)> fill) {
    OverlayState& s = overlays();
    s.layers.push_back({s.nextId, order, std::move(fill)});
    return s.nextId++;
}

void removeOverlayLayer(int id) {
    auto& l = overlays().layers;
    // An unknown id matches nothing and leaves the layers as they are.
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Overlay& o) { return o.id == id; }), l.end());
}

}  // namespace eng::ui
