// Components that draw: a mesh renderer with material slots (slot 0 the body,
// slot 1 e.g. a number picture). Writing through material(i) gives this
// renderer its own copy of the material; sharedMaterial(i) is the shared one.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Renderer : public Component {
public:
    bool visible = true;  // draws only when enabled, active and visible
    int sortingOrder = 0;

    int materialCount() const { return static_cast<int>(materials_.size()); }
    const MaterialPtr& sharedMaterial(int slot = 0) const;
    void setSharedMaterial(MaterialPtr m, int slot = 0);
    void setSharedMaterials(std::vector<MaterialPtr> ms);
    // This renderer's own instance of the slot's material (made on first use).
    const MaterialPtr& material(int slot = 0);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
};

}  // namespace eng
