// The OpenGL 3.3 core / OpenGL ES 3.0 backend. It needs a current context and
// its loader; meshes and textures are uploaded on first use and kept until
// they change or die. Instanced items draw all their copies in one call: the
// copies' models, colours and texture-array layers stream in one buffer per
// pass, and pictures used by copies live as layers of arrays, one array per
// picture size and sampling.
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
    void drawPass(const Pass& pass, const DrawList& list, const Lighting& light) override;
    void endFrame() override;
    std::shared_ptr<Texture2D> readScreen() override;
    std::shared_ptr<Texture2D> readTarget(RenderTexture& target) override;

    void releaseTexture(const Texture2D& t);
    void releaseMesh(const Mesh& m);

private:
    struct Program {
        unsigned id = 0;
        int mvp = -1, viewProj = -1, model = -1, normalMatrix = -1, texST = -1, tex = -1, texelSize = -1,
            color = -1, cutoff = -1, lightDir = -1, lightColor = -1, ambient = -1;
        bool instanced = false;
    };
    struct CustomProgram {
        ShaderSourcePtr source;  // keeps the key alive
        Program program;
        bool usable = false;
    };
    // A texture array whose layers hold pictures of one size and sampling.
    struct LayerPool {
        unsigned texture = 0;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
        int capacity = 0;
        std::vector<const Texture2D*> layers;  // null: free
        bool mipsStale = false;
        bool fullReported = false;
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
    bool buildProgram(Program& p, const std::string& vertex, const std::string& fragment, bool instanced = false);
    const Program* programFor(const Material& m, bool instanced);
    // Gives t a layer of the array for its size and sampling (t.gpuPool, t.gpuLayer).
    int assignLayer(const Texture2D& t);
    // How many layers the pool's array may grow to.
    int layerLimit(const LayerPool& pool) const;
    // Uploads t's pixels into its layer when they changed.
    void refreshLayer(const Texture2D& t);
    void growPool(LayerPool& pool);
    void uploadInstances(const DrawList& list);
    void drawInstanced(const DrawItem& it, const GpuMesh& g, size_t byteOffset, int count);
    // The copies of an instanced item whose pictures found no layer, each in a draw of its own.
    void drawCopiesWithoutLayer(const DrawItem& it, const DrawList& list, size_t byteOffset, int count,
                                const Mat4& viewProj, const Lighting& light);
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
    Program lit_, unlit_, litInstanced_, unlitInstanced_;
    ShaderDialect dialect_ = ShaderDialect::Glsl330;
    std::unordered_map<const ShaderSource*, CustomProgram> custom_;
    unsigned whiteTexture_ = 0;
    std::unique_ptr<Texture2D> whitePicture_;  // the layer of copies without a picture
    std::vector<LayerPool> pools_;
    int maxLayers_ = 256;  // the context's GL_MAX_ARRAY_TEXTURE_LAYERS
    unsigned instanceVbo_ = 0;
    size_t instanceBytes_ = 0;
    std::vector<float> instanceScratch_;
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
