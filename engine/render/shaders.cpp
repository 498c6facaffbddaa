#include "engine/render/shaders.h"

namespace eng::render {

namespace {

const char* header(ShaderDialect d) {
    return d == ShaderDialect::GlslEs300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// Overlays (number pictures) are drawn over the body with an equal depth test,
// so every program, instanced or not, must compute exactly the same positions:
// the same expression on the same values.
const char* kVertex = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iTint;
layout(location = 12) in float iLayer;
out vec4 vTint;
flat out float vLayer;
#else
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
#endif
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
#ifdef INSTANCED
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 normalMatrix = mat3(iNormal0, iNormal1, iNormal2);
    vTint = iTint;
    vLayer = iLayer;
#else
    mat4 model = uModel;
    mat3 normalMatrix = mat3(uNormalMatrix);
#endif
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vNormal = normalMatrix * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
}
)";

// Instanced copies take their colour per copy and their picture from a layer
// of a texture array.
const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
#ifdef INSTANCED
in vec4 vTint;
flat in float vLayer;
uniform highp sampler2DArray uTex;
#else
uniform sampler2D uTex;
uniform vec4 uColor;
#endif
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
#ifdef INSTANCED
    vec4 c = texture(uTex, vec3(vUV, vLayer)) * vTint * vColor;
#else
    vec4 c = texture(uTex, vUV) * uColor * vColor;
#endif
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

const char* instancedDefine(bool instanced) { return instanced ? "#define INSTANCED 1\n" : ""; }

}  // namespace

std::string shaderHeader(ShaderDialect d) { return header(d); }

std::string vertexShaderSource(ShaderDialect d, bool instanced) {
    return std::string(header(d)) + instancedDefine(instanced) + kVertex;
}

std::string fragmentShaderSource(ShaderDialect d, bool lit, bool instanced) {
    return std::string(header(d)) + (lit ? "#define LIT 1\n" : "") + instancedDefine(instanced) + kFragment;
}

}  // namespace eng::render
