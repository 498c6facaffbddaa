// An outline around each glyph of the label on the same object, drawn by a
// shader rather than by copies of the text. Every triangle of the label is
// grown by OutlineDistance (local units) on each side, its texture
// coordinates grown in step, and the extra vertex channels carry what the
// shader needs: texture coordinates 1 and 2 the glyph's original UV box (the
// shader reads coverage only inside it, so neighbouring atlas glyphs never
// bleed in), 3 the distance and the tangent OutlineColor.
//
// Wiring: a Label (or any Visual with glyph-like quads) on the same object.
// On start the effect switches on those channels on the label's root surface;
// while enabled the label draws with the outline material, and disabling the
// effect puts the label back on its default material (kept in mCachedMat
// until the effect is enabled again).
#pragma once

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/visual.h"

namespace Game {

class TextOutline : public eng::Component, public eng::ui::GeometryModifier {
public:
    eng::Color OutlineColor = eng::Color::black();
    eng::Vec2 OutlineDistance{1, 1};
    eng::MaterialPtr mCachedMat;

    std::string typeName() const override { return "TextOutline"; }
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    // Fields changed since the last build rebuild the label's triangles.
    void onLateUpdate() override;
    void modifyGeometry(eng::ui::Geometry& g, const eng::ui::BuildContext& ctx) override;

    // The material every outlined label shares: the outline program over the glyph atlas.
    static const eng::MaterialPtr& outlineMaterial();
    // GLSL of the outline program (the subset shared by GLSL 3.30 and GLSL ES 3.00).
    static const eng::ShaderSourcePtr& outlineShader();

private:
    eng::ui::Visual* visual() const;
    void touch();
    eng::Color builtColor_;
    eng::Vec2 builtDistance_;
};

}  // namespace Game
