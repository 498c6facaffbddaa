/*
 * Turns each triangle of a label into a larger one whose shader draws an outline from the glyph's
 * own texture coverage. The component sets the surface channels and the material, and
 * modifyGeometry rewrites the label's triangles. touch records the colour and distance and marks
 * the label dirty; onLateUpdate compares against that record to notice edits. Geometry and shader
 * depend on each other: the vertex shader works out its sampling step from how far modifyGeometry
 * pushed the UVs past the stored box.
 */
#include "ui/general/text_outline.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/ui/surface.h"

namespace Game {

using namespace eng;
using namespace eng::ui;

namespace {

// Coverage is read at twelve points on a circle of the outline distance (in
// texture space) and only inside the glyph's own UV box.
const char* kOutlineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUV1;
layout(location = 5) in vec2 aUV2;
layout(location = 6) in vec2 aUV3;
layout(location = 7) in vec4 aTangent;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
out vec2 vMinUV;
out vec2 vMaxUV;
out vec2 vStep;
out vec4 vOutline;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
    vMinUV = aUV1;
    vMaxUV = aUV2;
    vOutline = aTangent;
    // Each corner's UV was pushed out past the glyph's box by the distance's
    // step in texture space: that overshoot is the step.
    vec2 halfBox = 0.5 * (aUV2 - aUV1);
    vStep = aUV3.x > 0.0 || aUV3.y > 0.0 ? max(abs(aUV - 0.5 * (aUV1 + aUV2)) - halfBox, vec2(0.0)) : vec2(0.0);
}
)";

// The loop steps 30 degrees at a time (0.5235988 radians) and keeps the strongest coverage, so
// ring is a maximum, not a sum. The glyph is then laid over its outline: own 0.5 over an outline
// of 1 gives alpha 1, half from each, and own 1 hides the outline. Discarding near-zero alpha also
// keeps the division from dividing by zero.
const char* kOutlineFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vMinUV;
in vec2 vMaxUV;
in vec2 vStep;
in vec4 vOutline;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
float coverage(vec2 uv) {
    vec2 inside = step(vMinUV, uv) * step(uv, vMaxUV);
    return texture(uTex, uv).a * inside.x * inside.y;
}
void main() {
    vec4 tint = vColor * uColor;
    vec4 texel = texture(uTex, vUV);
    float own = coverage(vUV) * tint.a;
    float ring = 0.0;
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 0.5235988;
        ring = max(ring, coverage(vUV + vec2(cos(a), sin(a)) * vStep));
    }
    float outlineAlpha = ring * vOutline.a * tint.a;
    float alpha = own + outlineAlpha * (1.0 - own);
    if (alpha <= 0.002) discard;
    vec3 rgb = (texel.rgb * tint.rgb * own + vOutline.rgb * outlineAlpha * (1.0 - own)) / alpha;
    fragColor = vec4(rgb, alpha);
}
)";

float side(float v, float centre) { return v > centre ? 1.0f : -1.0f; }

}  // namespace

const ShaderSourcePtr& TextOutline::outlineShader() {
    static const ShaderSourcePtr s = std::make_shared<const ShaderSource>(
        ShaderSource{"TextOutline", kOutlineVertex, kOutlineFragment});
    return s;
}

// Built on first use and then shared, so a change made to it shows on every label that uses it.
const MaterialPtr& TextOutline::outlineMaterial() {
    static const MaterialPtr m = [] {
        auto made = std::make_shared<Material>(ShaderKind::Text, "TextOutline");
        made->program = outlineShader();
        return made;
    }();
    return m;
}

Visual* TextOutline::visual() const { return gameObject() ? gameObject()->getComponent<Visual>() : nullptr; }

void TextOutline::touch() {
    builtColor_ = OutlineColor;
    builtDistance_ = OutlineDistance;
    if (Visual* v = visual()) v->markDirty();
}

void TextOutline::onStart() {
    Visual* v = visual();
    Surface* s = v ? v->surface() : nullptr;
    if (s) s = s->rootSurface();
    if (!s) return;
    s->additionalShaderChannels |= ShaderChannel::TexCoord1 | ShaderChannel::TexCoord2 | ShaderChannel::TexCoord3 |
                                   ShaderChannel::Tangent;
}

void TextOutline::onEnable() {
    if (Visual* v = visual()) {
        // A material cached by an earlier disable wins; otherwise the outline material goes only
        // to a label that has none, and one set elsewhere stays.
        if (mCachedMat && mCachedMat != v->material()) v->setMaterial(mCachedMat);
        else if (!v->material()) v->setMaterial(outlineMaterial());
    }
    touch();
}

void TextOutline::onDisable() {
    if (Visual* v = visual()) {
        // With no material set, the cached one is kept instead of being overwritten with null.
        if (v->material()) {
            mCachedMat = v->material();
            v->setMaterial(nullptr);
        }
    }
    touch();
}

void TextOutline::onLateUpdate() {
    if (!(OutlineColor == builtColor_) || !(OutlineDistance == builtDistance_)) touch();
}

void TextOutline::modifyGeometry(Geometry& g, const BuildContext&) {
    if (g.empty()) return;
    // Triangles that share corners are split: each gets its own three vertices.
    Geometry out;
    // Needed before the first triangle: the write through e below expects three extras for each
    // one added.
    out.enableExtras();
    const Vec2 d = OutlineDistance;
    const Vec4 colour{OutlineColor.r, OutlineColor.g, OutlineColor.b, OutlineColor.a};
    for (const GeometrySegment& seg : g.segments) {
        out.useTexture(seg.texture);
        for (uint32_t k = 0; k + 2 < seg.indexCount; k += 3) {
            UiVertex v[3];
            for (int i = 0; i < 3; ++i) v[i] = g.vertices[g.indices[seg.firstIndex + k + static_cast<uint32_t>(i)]];
            // The box of one triangle stands for the whole glyph, as either half of an upright
            // quad touches all four of its sides. Both halves therefore get the same box and the
            // same growth.
            Vec2 mn = v[0].position, mx = mn, uvMin = v[0].uv, uvMax = uvMin;
            for (const UiVertex& p : v) {
                mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y)};
                mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y)};
                uvMin = {std::min(uvMin.x, p.uv.x), std::min(uvMin.y, p.uv.y)};
                uvMax = {std::max(uvMax.x, p.uv.x), std::max(uvMax.y, p.uv.y)};
            }
            Vec2 centre = (mn + mx) * 0.5f, uvCentre = (uvMin + uvMax) * 0.5f;
            // A triangle without width or height has no step, not a division by zero.
            float perU = mx.x > mn.x ? (uvMax.x - uvMin.x) / (mx.x - mn.x) : 0.0f;
            // A glyph 20 units tall over 0.1 of V gives 0.005 per unit, so a distance of 2 moves V
            // by 0.01.
            float perV = mx.y > mn.y ? (uvMax.y - uvMin.y) / (mx.y - mn.y) : 0.0f;
            for (UiVertex& p : v) {
                float sx = side(p.position.x, centre.x), sy = side(p.position.y, centre.y);
                p.position += Vec2{sx * d.x, sy * d.y};
                // The UV side is judged from the UVs, not the position, so a glyph whose V runs
                // against its y still grows outward in the texture.
                p.uv += Vec2{side(p.uv.x, uvCentre.x) * perU * d.x, side(p.uv.y, uvCentre.y) * perV * d.y};
            }
            out.addTriangle(v[0], v[1], v[2]);
            UiVertexExtra* e = out.extras.data() + out.extras.size() - 3;
            for (int i = 0; i < 3; ++i) e[i] = {uvMin, uvMax, d, colour};
        }
    }
    g = std::move(out);
}

}  // namespace Game
