/*
 * Flattens the active surfaces into one list of visible elements, bottom first. collectTree()
 * brings the layout up to date, walks each root surface into layers, sorts the layers and joins
 * their entries. A surface that overrides sorting opens a layer of its own partway down the walk,
 * while opacity, blocking and clipping still carry on from its parents.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/visual.h"

namespace eng::ui::detail {

// Boxes that do not overlap give min above max: 0 to 10 with 20 to 30 becomes 20 to 10, which
// empty() reports. The default box is infinite, so the first clip passes through unchanged.
ClipBox ClipBox::intersect(Vec2 mn, Vec2 mx) const {
    ClipBox c;
    c.active = true;
    c.min = {std::max(min.x, mn.x), std::max(min.y, mn.y)};
    c.max = {std::min(max.x, mx.x), std::min(max.y, mx.y)};
    return c;
}

namespace {

// Passed by value down the walk, so what one branch changes does not reach its siblings.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    ClipBox clip;
};

struct Layer {
    int sortOrder = 0;
    int sequence = 0;
    Surface* surface = nullptr;
    float pixelScale = 1;
    unsigned channels = 0;
    std::vector<VisualEntry> entries;
};

struct Walker {
    std::vector<Layer>& layers;
    size_t used = 0;

    size_t newLayer(Surface* s, float scale, unsigned channels) {
        // Layers are reused between calls; clearing the entries keeps their memory.
        if (used == layers.size()) layers.emplace_back();
        Layer& l = layers[used];
        l.sortOrder = s->sortOrder;
        l.sequence = static_cast<int>(used);
        l.surface = s;
        l.pixelScale = scale;
        l.channels = channels;
        l.entries.clear();
        return used++;
    }

    void walk(RectNode* node, WalkState st, size_t layer, bool isLayerRoot) {
        GameObject* go = node->gameObject();
        if (!go || !go->activeInHierarchy() || go->isDestroying()) return;
        const RectNode::Parts& p = node->parts();
        if (!isLayerRoot && p.surface && p.surface->isActiveAndEnabled() && p.surface->overrideSorting) {
            // Copied out, and layers are named by index, because newLayer() may grow the vector
            // and move every Layer.
            float scale = layers[layer].pixelScale;
            unsigned channels = layers[layer].channels;
            layer = newLayer(p.surface, scale, channels);
        }
        // Group and clip are applied before the visual, so they affect the element on their own
        // object too. Nested groups multiply: 0.5 inside 0.8 draws at 0.4.
        if (p.group && p.group->isActiveAndEnabled()) {
            if (p.group->ignoreParentGroups) {
                st.alpha = p.group->alpha();
                st.blocks = p.group->blocksRaycasts;
            } else {
                st.alpha *= p.group->alpha();
                st.blocks = st.blocks && p.group->blocksRaycasts;
            }
        }
        if (p.clip && p.clip->isActiveAndEnabled()) {
            // The clip is the upright box around the corners, so a rotated rectangle clips to its
            // bounds, not its slanted edges.
            auto c = node->worldCorners();
            Vec2 mn{c[0].x, c[0].y}, mx = mn;
            for (const Vec3& v : c) {
                mn = {std::min(mn.x, v.x), std::min(mn.y, v.y)};
                mx = {std::max(mx.x, v.x), std::max(mx.y, v.y)};
            }
            st.clip = st.clip.intersect(mn, mx);
        }
        if (p.visual && p.visual->isActiveAndEnabled()) {
            Layer& l = layers[layer];
            VisualEntry e;
            e.visual = p.visual;
            e.node = node;
            e.layer = l.surface;
            e.clip = st.clip;
            e.alpha = st.alpha;
            e.raycastable = st.blocks && p.visual->raycastTarget;
            e.pixelScale = l.pixelScale;
            e.channels = l.channels;
            l.entries.push_back(e);
        }
        // Children follow their parent's entry and so draw over it within a layer.
        for (RectNode* c : node->childNodes()) walk(c, st, layer, false);
    }
};

}  // namespace

void collectTree(std::vector<VisualEntry>& out) {
    out.clear();
    layoutIfNeeded();
    static auto* layers = new std::vector<Layer>();
    Walker w{*layers};
    for (Surface* s : Surface::all()) {
        if (!s->gameObject() || !s->isActiveAndEnabled() || !s->isRoot()) continue;
        RectNode* n = s->rectNode();
        if (!n) continue;
        size_t l = w.newLayer(s, s->scaleFactor(), s->additionalShaderChannels);
        w.walk(n, WalkState{}, l, true);
    }
    std::vector<Layer*> order;
    order.reserve(w.used);
    // Pointers are taken only now, when the vector has stopped growing.
    for (size_t i = 0; i < w.used; ++i) order.push_back(&(*layers)[i]);
    // Stable, so equal orders keep walk order: 0, 5, 0 draws first, third, second.
    std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) { return a->sortOrder < b->sortOrder; });
    for (Layer* l : order) out.insert(out.end(), l->entries.begin(), l->entries.end());
}

}  // namespace eng::ui::detail
