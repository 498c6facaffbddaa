/*
 * Keeps the registry of live renderers and each one's material slots. Constructors and destructors
 * maintain the registry that the render system walks through all(). The parallel vectors
 * materials_ and owned_ record which slots hold a private copy: material() clones on first use,
 * and assigning a shared material clears the mark.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {

namespace {
// Gives out-of-range slots a null material to return by reference.
const MaterialPtr kNone;
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
}  // namespace

// Registered for its whole life, so subclasses cannot forget it; the render
// system skips the inactive ones.
Renderer::Renderer() { registry().push_back(this); }

Renderer::~Renderer() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderer*>& Renderer::all() { return registry(); }

const MaterialPtr& Renderer::sharedMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() ? materials_[static_cast<size_t>(slot)] : kNone;
}

void Renderer::setSharedMaterial(MaterialPtr m, int slot) {
    if (slot < 0) return;
    // Setting slot 2 on an empty renderer makes three slots, with 0 and 1 null. Growing may move
    // the storage, so references from material() or sharedMaterial() must not be held across it.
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
        // An empty slot gets a default Material, so an in-range slot yields something writable.
        materials_[i] = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>();
        owned_[i] = true;
    }
    return materials_[i];
}

bool Renderer::ownsMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() && owned_[static_cast<size_t>(slot)];
}

const Mesh* Renderer::meshForCamera(const Camera&, Mat4&) { return nullptr; }

bool Renderer::scissorFor(int, ScissorRect&) const { return false; }

const Mesh* MeshRenderer::meshForCamera(const Camera&, Mat4& model) {
    if (!mesh) return nullptr;
    model = transform()->localToWorldMatrix();
    return mesh.get();
}

}  // namespace eng
