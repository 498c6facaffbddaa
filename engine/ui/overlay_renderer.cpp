/*
 * Turns the interface's draw list into a mesh that the scene renderer can draw. meshForCamera
 * refills the list, the mesh and the material slots together, and scissorFor later reads clips
 * from that same list. One index therefore names the batch, its submesh and its material slot.
 */
#include "engine/ui/overlay_renderer.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"

namespace eng::ui {

Camera* OverlayRenderer::camera() const { return gameObject() ? gameObject()->getComponent<Camera>() : nullptr; }

void OverlayRenderer::fitCamera() {
    Camera* cam = camera();
    if (!cam) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    cam->orthographic = true;
    // Half the height as orthographic size makes one world unit one pixel: at 1920x1080 the size
    // is 540 and the camera sits at (960, 540), putting the origin at the screen's bottom-left.
    cam->orthographicSize = h * 0.5f;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 2000;
    cam->clearFlags = CameraClear::DepthOnly;
    cam->cullingMask = 1u << kUiLayer;
    cam->depth = kOverlayCameraDepth;
    // The mesh lies at z 0, 1000 units from the camera and so well inside the 1 to 2000 clip
    // range.
    transform()->setPosition({w * 0.5f, h * 0.5f, -1000});
    transform()->setRotation(Quat::identity());
}

const Mesh* OverlayRenderer::meshForCamera(const Camera& cam, Mat4& model) {
    if (&cam != camera() || !render::drawsPixels()) return nullptr;
    buildDrawList(list_);
    model = Mat4::identity();
    mesh_.clear();
    mesh_.dynamic = true;
    size_t n = list_.vertices.size();
    mesh_.positions.resize(n);
    mesh_.uvs.resize(n);
    mesh_.colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& v = list_.vertices[i];
        mesh_.positions[i] = {v.position.x, v.position.y, 0};
        mesh_.uvs[i] = v.uv;
        mesh_.colors[i] = v.color;
    }
    if (!list_.extras.empty()) {
        mesh_.uv1.resize(n);
        mesh_.uv2.resize(n);
        mesh_.uv3.resize(n);
        mesh_.tangents.resize(n);
        for (size_t i = 0; i < n && i < list_.extras.size(); ++i) {
            const UiVertexExtra& e = list_.extras[i];
            mesh_.uv1[i] = e.uv1;
            mesh_.uv2[i] = e.uv2;
            mesh_.uv3[i] = e.uv3;
            mesh_.tangents[i] = e.tangent;
        }
    }
    int batches = static_cast<int>(list_.batches.size());
    mesh_.setSubMeshCount(std::max(1, batches));
    // Slots grow but never shrink, and both vectors grow in step. Dropping from 5 batches to 3
    // leaves slots 3 and 4 waiting for reuse.
    while (materials_.size() < list_.batches.size()) {
        materials_.push_back(std::make_shared<Material>(ShaderKind::Text, "interface"));
        ownMaterial_.push_back(false);
    }
    std::vector<MaterialPtr> used;
    used.reserve(list_.batches.size());
    for (int b = 0; b < batches; ++b) {
        const DrawBatch& batch = list_.batches[static_cast<size_t>(b)];
        auto& idx = mesh_.mutableIndices(b);
        idx.assign(list_.indices.begin() + batch.firstIndex,
                   list_.indices.begin() + batch.firstIndex + batch.indexCount);
        MaterialPtr m = materials_[static_cast<size_t>(b)];
        if (batch.material) {
            // The element's material over this batch's texture.
            m->shader = batch.material->shader;
            m->program = batch.material->program;
            // Copied into the slot instead of used directly, because the texture set below differs
            // per batch and would otherwise change the element's own material.
            m->copyPropertiesFrom(*batch.material);
            ownMaterial_[static_cast<size_t>(b)] = true;
        } else if (ownMaterial_[static_cast<size_t>(b)]) {
            *m = Material(ShaderKind::Text, "interface");
            // The flag marks properties left from an earlier frame; they are reset once, in place,
            // before a plain batch uses the slot.
            ownMaterial_[static_cast<size_t>(b)] = false;
        }
        // Must follow the copy or reset above, which could replace the texture.
        m->setMainTexture(batch.texture);
        used.push_back(m);
    }
    setSharedMaterials(std::move(used));
    mesh_.markChanged();
    return batches > 0 ? &mesh_ : nullptr;
}

bool OverlayRenderer::scissorFor(int submesh, ScissorRect& out) const {
    // With no batches the mesh still has one submesh, but this returns false for it and leaves out
    // untouched.
    if (submesh < 0 || static_cast<size_t>(submesh) >= list_.batches.size()) return false;
    out = list_.batches[static_cast<size_t>(submesh)].clip;
    return true;
}

namespace detail {

OverlayRenderer* overlay() {
    static Ref<GameObject> holder;
    if (GameObject* go = holder.get(); go && !go->isDestroying()) return go->getComponent<OverlayRenderer>();
    GameObject* go = GameObject::create("[InterfaceOverlay]");
    go->setLayer(kUiLayer);
    go->setPersistent();
    go->addComponent<Camera>();
    auto* r = go->addComponent<OverlayRenderer>();
    // Needs the Camera added above; without one fitCamera returns having done nothing.
    r->fitCamera();
    holder = go;
    return r;
}

}  // namespace detail
}  // namespace eng::ui
