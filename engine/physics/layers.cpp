/*
 * Keeps 32 layer names and a 32 by 32 bit matrix of which layers collide, in one table built on
 * first use. Writes set both rows of a pair, so the matrix stays symmetric. A write that changes
 * the matrix asks the world, if there is one, to filter its pairs again.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/base/log.h"
#include "engine/physics/internal.h"

namespace eng::physics {

namespace {
struct LayerTable {
    std::array<std::string, kLayerCount> names;
    std::array<unsigned, kLayerCount> collides;  // bit b of row a: a collides with b
    LayerTable() { reset(); }
    void reset() {
        names.fill({});
        names[0] = "Default";
        collides.fill(kAllLayers);
    }
};

LayerTable& table() {
    static LayerTable t;
    detail::ensureResetRegistered();
    return t;
}

bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

void setLayerCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) {
        log::warnf("physics", "setLayerCollision: layer {} or {} out of range 0..31", a, b);
        return;
    }
    auto& t = table();
    // Row a alone shows whether anything changed, since both rows are written together: for layers
    // 3 and 5, bit 5 of row 3 and bit 3 of row 5.
    unsigned before = t.collides[a];
    if (collide) {
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    } else {
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    }
    if (t.collides[a] != before)
        if (auto* w = detail::implIfAny()) w->refilterAll();
}

bool layersCollide(int a, int b) {
    if (!valid(a)) a = 0;
    if (!valid(b)) b = 0;
    return (table().collides[a] >> b) & 1u;
}

void setLayerName(int layer, std::string name) {
    if (!valid(layer)) {
        log::warnf("physics", "setLayerName: layer {} out of range 0..31", layer);
        return;
    }
    table().names[layer] = std::move(name);
}

const std::string& layerName(int layer) {
    // Static, so the reference returned for a bad layer stays valid.
    static const std::string none;
    return valid(layer) ? table().names[layer] : none;
}

int layerFromName(std::string_view name) {
    // Unnamed layers hold empty strings and would match an empty name. With duplicate names the
    // lowest layer wins.
    if (name.empty()) return -1;
    auto& t = table();
    for (int i = 0; i < kLayerCount; ++i)
        if (t.names[i] == name) return i;
    return -1;
}

unsigned layerMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int l = layerFromName(n);
        if (l < 0) {
            log::warnf("physics", "layerMask: no layer named '{}'", n);
            continue;
        }
        mask |= 1u << l;
    }
    return mask;
}

void resetLayers() { table().reset(); }

}  // namespace eng::physics
