/*
 * Keeps the registry of rectangles, lays them out when something changed, and hooks the interface
 * into the frame. Creating, destroying or changing a rectangle raises the version counters and
 * usually the dirty flag; layoutIfNeeded() later does the work in one pass. All of it shares the
 * single State behind st(), which a registered reset empties except for the registry and the
 * counters.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <vector>

#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/overlay_renderer.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"

namespace eng::ui {

namespace {

struct State {
    Runtime* installedOn = nullptr;
    bool layoutDirty = true;
    bool inLayout = false;
    unsigned structureVersion = 1;
    unsigned layoutGeneration = 1;
    std::vector<RectNode*> nodes;
    std::vector<std::pair<int, std::function<bool(Vec2)>>> claims;
    int nextClaim = 1;
};

State& st() {
    static auto* s = [] {
        auto* created = new State();
        registerReset(created, [created] {
            // Nodes die with the runtime's objects; keep the registry, drop the rest.
            auto nodes = std::move(created->nodes);
            // The counters move on instead of restarting at 1, so a number remembered before the
            // reset does not match by chance. Clearing installedOn lets install() add its systems
            // again.
            unsigned version = created->structureVersion + 1, generation = created->layoutGeneration + 1;
            *created = State{};
            created->nodes = std::move(nodes);
            created->structureVersion = version;
            created->layoutGeneration = generation;
        });
        return created;
    }();
    return *s;
}

// Parents come before children, because a child's anchors are resolved against its parent's
// rectangle.
void layoutTree(RectNode* n) {
    n->applyLayout();
    for (RectNode* c : n->childNodes()) layoutTree(c);
}

}  // namespace

namespace detail {

void nodeCreated(RectNode* n) {
    State& s = st();
    n->registrySlot = s.nodes.size();
    s.nodes.push_back(n);
    s.layoutDirty = true;
    ++s.structureVersion;
    ++s.layoutGeneration;
}

// Removes in constant time by moving the last node into the gap: with slots 0 to 3, destroying
// slot 1 puts the node from slot 3 there and updates its registrySlot. The order of nodes
// therefore means nothing.
void nodeDestroyed(RectNode* n) {
    State& s = st();
    size_t i = n->registrySlot;
    if (i < s.nodes.size() && s.nodes[i] == n) {
        s.nodes[i] = s.nodes.back();
        s.nodes[i]->registrySlot = i;
        s.nodes.pop_back();
    }
    s.layoutDirty = true;
    ++s.structureVersion;
    ++s.layoutGeneration;
}

void markLayoutDirty() {
    State& s = st();
    ++s.layoutGeneration;
    // Changes made by the layout pass itself raise the generation but do not ask for another pass,
    // which would otherwise repeat every frame.
    if (!s.inLayout) s.layoutDirty = true;
}

unsigned layoutGeneration() { return st().layoutGeneration; }

void markStructureChanged() {
    State& s = st();
    ++s.structureVersion;
    ++s.layoutGeneration;  // a parent may have come or gone
}
unsigned structureVersion() { return st().structureVersion; }

}  // namespace detail

void layoutIfNeeded() {
    State& s = st();
    if (s.inLayout) return;
    s.inLayout = true;
    bool refit = false;
    // No early exit here: fitToScreen() has to run for each surface, not just up to the first that
    // changed.
    for (Surface* sf : Surface::all())
        if (sf->gameObject() && sf->fitToScreen()) refit = true;
    if (refit) s.layoutDirty = true;
    // A rectangle moved under another parent lays out again (with its subtree).
    for (RectNode* n : s.nodes)
        if (GameObject* go = n->gameObject(); go && go->transform()->parent() != n->layoutParent) {
            s.layoutDirty = true;
            ++s.layoutGeneration;
            // One moved node is enough, since the pass below lays out every tree.
            break;
        }
    if (s.layoutDirty) {
        s.layoutDirty = false;
        for (RectNode* n : s.nodes)
            if (n->gameObject() && !n->isDestroying() && !n->parentNode()) layoutTree(n);
    }
    s.inLayout = false;
}

int addPointerClaim(std::function<bool(Vec2)> claims) {
    State& s = st();
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // claim.
    s.claims.emplace_back(s.nextClaim, std::move(claims));
    return s.nextClaim++;
}

void removePointerClaim(int id) {
    auto& c = st().claims;
    c.erase(std::remove_if(c.begin(), c.end(), [id](const auto& e) { return e.first == id; }), c.end());
}

bool pointerClaimed(Vec2 p) {
    for (const auto& claim : st().claims) {
        const auto& fn = claim.second;
        bool claimed = false;
        Runtime::guardedSystem("pointer claim", [&] { claimed = fn(p); });
        if (claimed) return true;
    }
    return false;
}

void install() {
    State& s = st();
    Runtime& rt = runtime();
    if (s.installedOn == &rt) return;
    // Set before the systems are added, so a nested call for the same runtime returns at once.
    s.installedOn = &rt;
    // Input first, so this frame's pointer is what the interface reads.
    input::install();
    input::setBlocker([](Vec2 p, int) { return pointerOverUi(p); });
    // Layout runs first so that pointer events are tested against current rectangles.
    rt.addSystem(Phase::BeginFrame, "interface events", [] {
        layoutIfNeeded();
        detail::processPointer();
        detail::processKeyboard();
    });
    rt.addSystem(Phase::Late, "interface layout", [] {
        layoutIfNeeded();
        if (OverlayRenderer* o = detail::overlay()) o->fitCamera();
    });
}

}  // namespace eng::ui
