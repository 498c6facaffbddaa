// A GL context without a window (EGL: Mesa's surfaceless platform first, then
// the default display with a small pbuffer), for headless screenshots and
// rendering tests. Desktop OpenGL 3.3 core is preferred; OpenGL ES 3.0 is the
// fallback and can be forced to check the shaders' ES path.
#pragma once

#include <memory>
#include <string>

#include "engine/render/shaders.h"

namespace eng::render {

class OffscreenContext {
public:
    enum class Api { Any, DesktopGL, GLES };
    // Null (with the reason in `why`) when no context can be made.
    static std::unique_ptr<OffscreenContext> create(Api api, std::string* why = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent();
    ShaderDialect dialect() const { return dialect_; }
    static void* procAddress(const char* name);

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    ShaderDialect dialect_ = ShaderDialect::Glsl330;
};

}  // namespace eng::render
