// The scene renderer: each frame (Phase::Render) it draws every enabled camera,
// lowest depth first, with the renderers its culling mask selects, sorted by
// queue, then shader, material and mesh (transparent ones back to front).
// Headless runs use the null backend: nothing is drawn, everything else
// (particles, line and text meshes) behaves the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/gl_api.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_texture.h"

namespace eng {
class Camera;
class Light;
}  // namespace eng

namespace eng::render {

class GLBackend;

// ---- backends ----
// Drawing off (the default).
void useNullBackend();
// OpenGL on the context current now (a window's); false, staying null, if unusable.
bool useOpenGL(gl::ProcLoader loader, ShaderDialect dialect);
// A windowless context of our own; false (reason in `why`) where none can be made.
bool initOffscreen(std::string* why = nullptr, OffscreenContext::Api api = OffscreenContext::Api::Any);
// Drops the backend (and an offscreen context) while its context still exists.
void shutdown();
bool drawsPixels();
Backend& backend();
GLBackend* glBackend();
// Windowed: the framebuffer size and where the letterboxed screen sits in it.
void setWindowLayout(int framebufferWidth, int framebufferHeight, int screenX, int screenY, int screenWidth,
                     int screenHeight);

// ---- frames ----
// Draws every camera now; the Render phase calls it once per frame.
void renderFrame();
// What the last frame shows, drawn again offscreen at the screen's size (rows
// bottom-up). Headless, an offscreen context is made on first use; null
// (logged) when no GPU context can be had.
std::shared_ptr<Texture2D> captureFrame();
// A render texture's pixels; null without a drawing backend.
std::shared_ptr<Texture2D> readPixels(RenderTexture& target);
// PNG through stb_image_write; false, with a logged error, on failure.
bool savePng(const Texture2D& picture, const std::string& path);
// captureFrame() then savePng(); what --screenshot does.
bool saveScreenshot(const std::string& path);
// Figures of the last renderFrame (draw calls, state changes, uploads).
const FrameCounters& lastFrameCounters();

namespace detail {
std::vector<Camera*>& cameras();
std::vector<Light*>& lights();
// Adds the Render phase system to the current runtime (idempotent).
void install();
// Builds camera c's sorted draw list into out, copies of one mesh that share
// their draw state gathered into instanced items (exposed for tests and benchmarks).
void collectDrawItems(const Camera& c, DrawList& out);
}  // namespace detail

}  // namespace eng::render
