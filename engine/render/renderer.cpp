#include "engine/render/renderer.h"

namespace eng {

namespace {
const MaterialPtr kNone;
}

const MaterialPtr& Renderer::sharedMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() ? materials_[static_cast<size_t>(slot)] : kNone;
}

void Renderer::setSharedMaterial(MaterialPtr m, int slot) {
    if (slot < 0) return;
    if (slot >= materialCount()) {
        materials_.resize(static_cast<size_t>(slot) + 1);
        owned_.resize(static_cast<size_t>(slot) + 1, false);
    }
    materials_[static_cast<size_t>(slot)] = std::move(m);
    owned_[static_cast<size_t>(slot)] = false;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

const MaterialPtr& Renderer::material(int slot) {
    if (slot < 0 || slot >= materialCount()) return kNone;
    auto i = static_cast<size_t>(slot);
    if (!owned_[i]) {
        materials_[i] = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>();
        owned_[i] = true;
    }
    return materials_[i];
}

}  // namespace eng
