// Draws the interface through the scene renderer: a persistent object holds
// an orthographic camera over the screen (drawn after every other camera,
// clearing depth only) and this renderer, which gives that camera one mesh
// per frame made from the draw list, a submesh, a material and a scissor
// rectangle per batch.
// Other cameras get nothing from it. Without a drawing backend it does not
// build the mesh (the draw list itself stays available through buildDrawList).
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"

namespace eng {
class Camera;
}

namespace eng::ui {

constexpr int kUiLayer = 5;
constexpr float kOverlayCameraDepth = 1000;

class OverlayRenderer : public Renderer {
public:
    std::string typeName() const override { return "OverlayRenderer"; }
    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;
    bool scissorFor(int submesh, ScissorRect& out) const override;
    // Keeps the camera over the whole screen.
    void fitCamera();
    Camera* camera() const;
    const DrawList& drawList() const { return list_; }

private:
    DrawList list_;
    Mesh mesh_{"interface"};
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownMaterial_;  // slot took an element's material this frame
};

namespace detail {
// The overlay object of the current runtime, made on first use.
OverlayRenderer* overlay();
}  // namespace detail

}  // namespace eng::ui
