// The OpenGL 3.3 core / OpenGL ES 3.0 backend. It needs a current context and
// its loader; meshes and textures are uploaded on first use and kept until
// they change or die.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/gl_api.h"
#include "engine/render/shaders.h"

namespace eng::render {

class GLBackend : public Backend {
public:
    // Null when the context lacks what we need (logged).
    static std::unique_ptr<GLBackend> create(gl::ProcLoader loader, ShaderDialect dialect);
    ~GLBackend() override;

    const char* name() const override { return "opengl"; }
    bool drawsPixels() const override { return true; }
    // The window's framebuffer and where the screen sits in it (letterbox).
    void setWindowFramebuffer(int width, int height, int screenX, int screenY);
    // Draw the screen into this texture instead of the window (offscreen runs, capture).
    void setScreenTarget(RenderTexture* target) { screenTarget_ = target; }
    RenderTexture* screenTarget() const { return screenTarget_; }

    void beginFrame(int screenWidth, int screenHeight) override;
    void drawPass(const Pass& pass, const std::vector<DrawItem>& items, const Lighting& light) override;
    void endFrame() override;
    std::shared_ptr<Texture2D> readScreen() override;
    std::shared_ptr<Texture2D> readTarget(RenderTexture& target) override;

    void releaseTexture(const Texture2D& t);
    void releaseMesh(const Mesh& m);

private:
    struct Program {
        unsigned id = 0;
        int mvp = -1, normalMatrix = -1, texST = -1, tex = -1, texelSize = -1, color = -1, cutoff = -1,
            lightDir = -1, lightColor = -1, ambient = -1;
    };
    struct CustomProgram {
        ShaderSourcePtr source;  // keeps the key alive
        Program program;
        bool usable = false;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        size_t vboBytes = 0, iboBytes = 0;
        int floatsPerVertex = 0;  // the attribute layout the vertex array is set up for
        std::vector<std::pair<size_t, int>> ranges;  // byte offset and index count per submesh
    };
    struct Target {
        unsigned fbo = 0, depth = 0;
        int width = 0, height = 0;
    };

    GLBackend() = default;
    bool init(ShaderDialect dialect);
    bool buildProgram(Program& p, const std::string& vertex, const std::string& fragment);
    const Program* programFor(const Material& m);
    void bindTexture(const Texture2D* t);
    unsigned ensureTexture(const Texture2D& t);
    Target& ensureTarget(RenderTexture& t);
    GpuMesh* ensureMesh(const Mesh& m);
    void bindTargetOf(const Pass& pass);
    std::shared_ptr<Texture2D> readBound(int x, int y, int w, int h);

    // Handles made by an earlier backend (a context since destroyed) are not ours.
    void adopt(const Texture2D& t) const;
    void adopt(const Mesh& m) const;

    unsigned id_ = 0;
    Program lit_, unlit_;
    ShaderDialect dialect_ = ShaderDialect::Glsl330;
    std::unordered_map<const ShaderSource*, CustomProgram> custom_;
    unsigned whiteTexture_ = 0;
    std::vector<GpuMesh> meshes_;
    std::vector<unsigned> freeMeshSlots_;
    std::unordered_map<unsigned, Target> targets_;  // by colour texture
    std::vector<float> scratch_;
    std::vector<uint32_t> indexScratch_;
    RenderTexture* screenTarget_ = nullptr;
    ScissorRect passScissor_;  // the pass's viewport in framebuffer pixels
    int fbWidth_ = 1, fbHeight_ = 1, screenX_ = 0, screenY_ = 0, screenW_ = 1, screenH_ = 1;
};

}  // namespace eng::render
