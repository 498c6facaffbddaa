/*
 * Builds the GLSL text of the lit and unlit programs from a version header picked by dialect, an
 * optional LIT define and one shared body per stage. Both stages take the same header, so a vertex
 * and a fragment source asked for in one dialect agree on their version.
 */
#include "engine/render/shaders.h"

namespace eng::render {

namespace {

const char* header(ShaderDialect d) {
    return d == ShaderDialect::GlslEs300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// Overlays (number pictures) are drawn over the body with an equal depth test,
// so every program must compute exactly the same positions.
const char* kVertex = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat4 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
}
)";

// uLightDir is the way the light travels, hence the minus: a surface facing the light gets w = 1
// and full light, an edge-on one 0.5 and a quarter of it, one facing away only the ambient.
const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * uColor * vColor;
    if (c.a < uCutoff) discard;
#ifdef LIT
    // Wrapped diffuse: the unlit side fades to the ambient instead of going black.
    vec3 n = normalize(vNormal);
    float w = dot(n, -uLightDir) * 0.5 + 0.5;
    c.rgb *= uAmbient + uLightColor * (w * w);
#endif
    fragColor = c;
}
)";

}  // namespace

std::string shaderHeader(ShaderDialect d) { return header(d); }

std::string vertexShaderSource(ShaderDialect d) { return std::string(header(d)) + kVertex; }

std::string fragmentShaderSource(ShaderDialect d, bool lit) {
    // GLSL wants #version before anything else, so the define follows the header, and it must
    // precede the body that tests it.
    return std::string(header(d)) + (lit ? "#define LIT 1\n" : "") + kFragment;
}

}  // namespace eng::render
