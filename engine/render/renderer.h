// Components that draw: a mesh renderer with material slots (slot 0 the body,
// slot 1 e.g. a number picture). Writing through material(i) gives this
// renderer its own copy of the material; sharedMaterial(i) is the shared one.
//
// Submesh i is drawn with slot i; a slot beyond the last submesh draws the
// last submesh again (a second pass), a submesh without a slot is not drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace eng {

class Camera;

// Pixels of a camera's viewport (origin bottom-left) outside which nothing is drawn.
struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScissorRect&) const = default;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool visible = true;  // draws only when enabled, active and visible
    int sortingOrder = 0;

    int materialCount() const { return static_cast<int>(materials_.size()); }
    const MaterialPtr& sharedMaterial(int slot = 0) const;
    void setSharedMaterial(MaterialPtr m, int slot = 0);
    void setSharedMaterials(std::vector<MaterialPtr> ms);
    // This renderer's own instance of the slot's material (made on first use).
    const MaterialPtr& material(int slot = 0);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    // Whether slot's material is this renderer's own instance.
    bool ownsMaterial(int slot) const;

    // The mesh to draw for this camera and its object-to-world matrix; null
    // draws nothing. Line, particle and text renderers build theirs here.
    virtual const Mesh* meshForCamera(const Camera& camera, Mat4& model);
    // Where the camera may draw the given submesh of that mesh; false: its whole viewport.
    virtual bool scissorFor(int submesh, ScissorRect& out) const;

    // Every renderer alive, in creation order (the render system filters them).
    static const std::vector<Renderer*>& all();

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;
};

}  // namespace eng
