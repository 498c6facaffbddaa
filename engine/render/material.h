// A shader choice plus named properties ("_Color", "_MainTex", ...). Renderers
// share a material until a property is written through one of them, which then
// gets its own instance (see Renderer::material).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class ShaderKind { Lit, Unlit, UnlitTransparent, Line, Text, Particle };

// A program of one's own, in the GLSL subset shared by GLSL 3.30 and GLSL ES
// 3.00, without the version line. Attributes: 0 position, 1 normal, 2 uv,
// 3 colour, 4-6 texture coordinates 1-3 (vec2), 7 tangent (vec4). Uniforms,
// each optional: uMVP, uNormalMatrix, uTexST, uTex, uTexelSize (1/w, 1/h, w,
// h), uColor, uCutoff. One that does not build is logged once and the
// material draws with its shader kind's program.
struct ShaderSource {
    std::string name, vertex, fragment;
};
using ShaderSourcePtr = std::shared_ptr<const ShaderSource>;

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {}) : shader(shader), name(std::move(name)) {}
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    ShaderKind shader;
    std::string name;
    ShaderSourcePtr program;  // null: the shader kind's own; blending still follows the kind

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return textureOffset; }
    void setMainTextureOffset(Vec2 o) { textureOffset = o; }
    Vec2 mainTextureScale() const { return textureScale; }
    void setMainTextureScale(Vec2 s) { textureScale = s; }

    Color getColor(const std::string& prop) const;
    void setColor(const std::string& prop, Color c) { colors[prop] = c; }
    float getFloat(const std::string& prop, float fallback = 0) const;
    void setFloat(const std::string& prop, float v) { floats[prop] = v; }
    TexturePtr getTexture(const std::string& prop) const;
    void setTexture(const std::string& prop, TexturePtr t) { textures[prop] = std::move(t); }
    bool hasProperty(const std::string& prop) const;

    // Takes every property of other (shader stays).
    void copyPropertiesFrom(const Material& other);

    // Blended: drawn after the opaque queue, back to front, without depth
    // writes. The transparent, text, particle and line shaders are, and any
    // material with a render queue of 2500 or more. Opaque materials keep
    // only the parts of their picture with alpha of one half or more.
    bool transparent() const;

    std::map<std::string, Color> colors{{"_Color", Color::white()}};
    std::map<std::string, float> floats;
    std::map<std::string, TexturePtr> textures;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    int renderQueue = 2000;  // higher draws later (transparent ~3000)
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
