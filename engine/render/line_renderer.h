// A line through points, drawn as a strip that faces the camera. Width and
// colour run from start to end (or along a gradient); the material's texture
// runs along the line and scrolls with the material's texture offset.
#pragma once

#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace eng {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
public:
    LineRenderer();

    bool useWorldSpace = true;  // else the points are in the object's space
    bool loop = false;          // joins the last point to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    // Takes over from start/end colour when it has keys.
    Gradient colorGradient;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int n);
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec3>& points);
    const std::vector<Vec3>& positions() const { return points_; }
    void setWidth(float start, float end) { startWidth = start, endWidth = end; }
    void setColors(Color start, Color end) { startColor = start, endColor = end; }

    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;
    // The strip as last built (for tests).
    const Mesh& stripMesh() const { return mesh_; }

private:
    void build(Vec3 eye, Vec3 forward, bool orthographic);
    std::vector<Vec3> points_;
    std::vector<Vec3> world_;
    std::vector<float> along_;
    Mesh mesh_{"Line"};
};

}  // namespace eng
