// GLSL sources of the lit and unlit programs, written in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00 (WebGL 2): only the version header differs.
#pragma once

#include <string>

namespace eng::render {

enum class ShaderDialect { Glsl330, GlslEs300 };

// The version line (and ES precision) that starts every program's sources.
std::string shaderHeader(ShaderDialect d);
std::string vertexShaderSource(ShaderDialect d);
std::string fragmentShaderSource(ShaderDialect d, bool lit);

}  // namespace eng::render
