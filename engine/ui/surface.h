// The window surface: the root of an interface drawn over the 3D scene, in
// screen pixels. With ScaleWithScreen its rectangle is the reference
// resolution (portrait 1080 × 1920) scaled to the screen: the scale blends,
// in log space, between matching the width (0) and the height (1).
//
// Surfaces draw in sortOrder, lowest first; within one, elements draw in
// hierarchy order (a later sibling over an earlier one). A surface nested in
// another draws inline unless it overrides the sorting.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace eng::ui {

class RectNode;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreen };

// Vertex channels beyond position, uv and colour that a root surface passes
// to the draw list; those left off reach the GPU as zeros.
namespace ShaderChannel {
enum : unsigned { TexCoord1 = 1u << 0, TexCoord2 = 1u << 1, TexCoord3 = 1u << 2, Tangent = 1u << 3 };
}

class Surface : public Component {
public:
    Surface();
    ~Surface() override;
    std::string typeName() const override { return "Surface"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    int sortOrder = 0;
    bool overrideSorting = false;  // nested surfaces only
    ScaleMode scaleMode = ScaleMode::ScaleWithScreen;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 … 1
    float constantScale = 1;       // ConstantPixelSize
    unsigned additionalShaderChannels = 0;  // ShaderChannel bits; read on the root surface

    // Screen pixels per surface unit, for the current screen size.
    float scaleFactor() const;
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    bool isRoot() const;
    // The outermost surface this one is part of.
    Surface* rootSurface();
    RectNode* rectNode() const;
    // Sorting layer this surface starts: its own order if root or overriding.
    bool startsLayer() const { return isRoot() || overrideSorting; }

    // Drives a root surface's rectangle from the screen; true if it changed.
    bool fitToScreen();

    // Every live surface, in creation order.
    static const std::vector<Surface*>& all();

private:
    Vec2 lastScreen_{-1, -1};
    float lastScale_ = -1;
};

}  // namespace eng::ui
