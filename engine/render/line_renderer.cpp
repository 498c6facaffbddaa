/*
 * Turns a list of points into a camera-facing strip, rebuilt whenever a camera asks for the mesh.
 * Points go to world space, distances along the line are summed, and two vertices per point are
 * pushed out sideways. The vertices are already in world space, hence the identity model matrix.
 * All calls share one mesh, so a result holds only until the next call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace eng {

namespace {
MaterialPtr defaultLineMaterial() {
    static MaterialPtr m = std::make_shared<Material>(ShaderKind::Line, "Default-Line");
    return m;
}
}  // namespace

LineRenderer::LineRenderer() {
    mesh_.dynamic = true;
    setSharedMaterial(defaultLineMaterial());
}

void LineRenderer::setPositionCount(int n) { points_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::setPositions(const std::vector<Vec3>& points) { points_ = points; }

const Mesh* LineRenderer::meshForCamera(const Camera& camera, Mat4& model) {
    if (points_.size() < 2) return nullptr;
    model = Mat4::identity();
    build(camera.transform()->position(), camera.transform()->forward(), camera.orthographic);
    return &mesh_;
}

void LineRenderer::build(Vec3 eye, Vec3 forward, bool orthographic) {
    world_.clear();
    for (const Vec3& p : points_) world_.push_back(useWorldSpace ? p : transform()->transformPoint(p));
    if (loop) world_.push_back(world_.front());
    size_t n = world_.size();

    along_.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + Vec3::distance(world_[i - 1], world_[i]);
    // Points that all coincide give length 0; dividing by 1 instead keeps t at 0.
    float total = along_.back() > 0 ? along_.back() : 1.0f;

    mesh_.positions.clear();
    mesh_.normals.clear();
    mesh_.uvs.clear();
    mesh_.colors.clear();
    auto& idx = mesh_.mutableIndices(0);
    idx.clear();
    bool gradient = !colorGradient.keys.empty();
    for (size_t i = 0; i < n; ++i) {
        Vec3 prev = world_[i > 0 ? i - 1 : i], next = world_[i + 1 < n ? i + 1 : i];
        Vec3 tangent = (next - prev).normalized();
        Vec3 view = orthographic ? forward : (world_[i] - eye).normalized();
        Vec3 side = Vec3::cross(tangent, view).normalized();
        // A line running straight at the eye has no sideways direction and the cross product
        // vanishes, so world up stands in for the view.
        if (side.sqrMagnitude() < 0.5f) side = Vec3::cross(tangent, Vec3::up()).normalized();
        float t = along_[i] / total;
        float width = lerpUnclamped(startWidth, endWidth, t);
        Color c = gradient ? colorGradient.evaluate(t) : Color::lerpUnclamped(startColor, endColor, t);
        // Tiling counts widths: at width 0.1, a point 0.5 along gets u = 5. The floor avoids
        // dividing by zero.
        float u = textureMode == LineTextureMode::Stretch ? t : along_[i] / std::max(1e-4f, width);
        Vec3 facing = -view;
        for (float s : {-0.5f, 0.5f}) {
            mesh_.positions.push_back(world_[i] + side * (width * s));
            mesh_.normals.push_back(facing);
            mesh_.uvs.push_back({u, s < 0 ? 0.0f : 1.0f});
            mesh_.colors.push_back(c);
        }
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 5 and 2, 5, 4.
            auto a = static_cast<uint32_t>(2 * i);
            idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    // Writing through mutableIndices and the public arrays leaves the version alone, so it must be
    // bumped here.
    mesh_.markChanged();
}

}  // namespace eng
