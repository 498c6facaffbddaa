/*
 * Draws passes of meshes with OpenGL, sending pictures and meshes to the GPU when first needed or
 * when their version has changed. GPU handles and slots are kept on the textures and meshes
 * themselves, stamped with the owning backend's id, so numbers left by another backend are
 * recognised and dropped. A frame runs from beginFrame through its drawPass calls to endFrame.
 * Within a pass the uploads come first, then the target is bound, then items are drawn in list
 * order with repeated state changes skipped. Batched copies read their pictures from layers of
 * array textures, and copies without a layer are drawn singly.
 */
#include "engine/render/gl_backend.h"

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"

namespace eng::render {

namespace {

// The backend the release callbacks reach. Those callbacks capture nothing, so this pointer is
// their way to it. init sets it and the destructor clears it, after which they do nothing. With
// two backends, the one initialised last holds it.
GLBackend* g_active = nullptr;
// Counted up by each init and not handed back when a backend goes, so a texture stamped by a
// destroyed backend does not match its successor.
unsigned g_nextId = 1;
// A plain vertex takes 48 bytes; with the extra channels it has 22 floats, 88 bytes. ensureMesh
// writes the values in this order and lists the attribute sizes separately, so a new channel must
// change the counts, the writing and the sizes together.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
constexpr int kExtraFloats = 10;      // uv1 2, uv2 2, uv3 2, tangent 4 (meshes that have them)
// Per copy: model 16, normal matrix 9 (three columns), colour 4, layer 1.
constexpr int kFloatsPerInstance = 30;
// 120 bytes, used both as the attribute stride and to find where a batch begins in the shared
// buffer: one starting at copy 3 reads from byte 360.
constexpr size_t kInstanceBytes = kFloatsPerInstance * sizeof(float);
// Copies read attributes 4-12, which only meshes with extra channels use
// (those never batch): 13 stays within the 16 every GL 3.3 / ES 3.0 offers.
constexpr unsigned kFirstInstanceAttribute = 4, kInstanceAttributes = 9;
constexpr int kLeastLayers = 256;  // what every OpenGL 3.3 / ES 3.0 array offers
// Past the least, an array grows only while it stays within this (mipmaps included).
constexpr size_t kArrayBudgetBytes = size_t{64} << 20;

// These kinds are drawn with culling off whatever the material's _Cull says, so their triangles
// show from both sides.
bool isTwoSided(ShaderKind k) { return k == ShaderKind::Line || k == ShaderKind::Text || k == ShaderKind::Particle; }

// Returns 0 on failure, a name GL does not give to a shader, so callers can test the result like a
// flag. The log buffer starts zeroed, and messages longer than it are cut.
unsigned compile(GLenum type, const std::string& src) {
    unsigned s = gl::CreateShader(type);
    const char* p = src.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    int ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetShaderInfoLog(s, sizeof info, nullptr, info);
        log::errorf("render", "shader does not compile: {}", info);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// The context must be current on this thread. Entry points are loaded before init because init
// calls through them. If init fails, the half-built object is destroyed here, and its destructor
// withdraws it from g_active if init got that far.
std::unique_ptr<GLBackend> GLBackend::create(gl::ProcLoader loader, ShaderDialect dialect) {
    if (!loader || !gl::load(loader)) return nullptr;
    std::unique_ptr<GLBackend> b(new GLBackend());
    if (!b->init(dialect)) return nullptr;
    return b;
}

// Compiles both stages before testing either, so errors in both reach the log in one run. Each
// failure path deletes the shaders or program it made. On success the new program is left current.
bool GLBackend::buildProgram(Program& p, const std::string& vertex, const std::string& fragment, bool instanced) {
    p.instanced = instanced;
    unsigned vs = compile(GL_VERTEX_SHADER, vertex);
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return false;
    }
    p.id = gl::CreateProgram();
    gl::AttachShader(p.id, vs);
    gl::AttachShader(p.id, fs);
    gl::LinkProgram(p.id);
    // The shaders are still attached, so this only marks them for deletion; GL frees them along
    // with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    int ok = 0;
    gl::GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetProgramInfoLog(p.id, sizeof info, nullptr, info);
        log::errorf("render", "shader program does not link: {}", info);
        gl::DeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    // A uniform the linked program does not use gets location -1. GL ignores writes to -1, so a
    // program may leave some of these out and the unguarded setters in the draw code still work.
    p.mvp = gl::GetUniformLocation(p.id, "uMVP");
    p.viewProj = gl::GetUniformLocation(p.id, "uViewProj");
    p.model = gl::GetUniformLocation(p.id, "uModel");
    p.normalMatrix = gl::GetUniformLocation(p.id, "uNormalMatrix");
    p.texST = gl::GetUniformLocation(p.id, "uTexST");
    p.tex = gl::GetUniformLocation(p.id, "uTex");
    p.texelSize = gl::GetUniformLocation(p.id, "uTexelSize");
    p.color = gl::GetUniformLocation(p.id, "uColor");
    p.cutoff = gl::GetUniformLocation(p.id, "uCutoff");
    p.lightDir = gl::GetUniformLocation(p.id, "uLightDir");
    p.lightColor = gl::GetUniformLocation(p.id, "uLightColor");
    p.ambient = gl::GetUniformLocation(p.id, "uAmbient");
    gl::UseProgram(p.id);
    // A sampler uniform holds a texture unit, not a texture, and the program remembers it, so
    // setting it once is enough. Unit 0 matches the ActiveTexture call in drawPass. Uniform calls
    // act on the current program, hence UseProgram just before.
    gl::Uniform1i(p.tex, 0);
    return true;
}

// Fails when any of the four built-in programs does not build or when GL has an error pending at
// the end.
bool GLBackend::init(ShaderDialect dialect) {
    id_ = g_nextId++;
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    log::infof("render", "OpenGL {} on {}", version ? version : "?", renderer ? renderer : "?");
    dialect_ = dialect;
    const ShaderDialect d = dialect;
    if (!buildProgram(lit_, vertexShaderSource(d), fragmentShaderSource(d, true)) ||
        !buildProgram(unlit_, vertexShaderSource(d), fragmentShaderSource(d, false)) ||
        !buildProgram(litInstanced_, vertexShaderSource(d, true), fragmentShaderSource(d, true, true), true) ||
        !buildProgram(unlitInstanced_, vertexShaderSource(d, true), fragmentShaderSource(d, false, true), true))
        return false;
    gl::GenBuffers(1, &instanceVbo_);
    int layers = 0;
    gl::GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &layers);
    // layers stays 0 if the query writes nothing, and the maximum then still gives a usable limit
    // of 256.
    maxLayers_ = std::max(kLeastLayers, layers);
    // Copies without a picture use this one, which takes a layer in an array like any other.
    // Single draws use whiteTexture_ below instead, because they sample a plain 2D texture.
    whitePicture_ = std::make_unique<Texture2D>(1, 1, "white");
    whitePicture_->filter = FilterMode::Point;

    gl::GenTextures(1, &whiteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With just one level present the texture would
    // count as incomplete and not sample as white.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    g_active = this;
    // Both hooks look up g_active at call time, so they may outlive this backend. releaseTexture
    // and releaseMesh then compare the owner id, which leaves resources of another backend alone.
    Texture2D::setGpuRelease([](const Texture2D& t) {
        if (g_active) g_active->releaseTexture(t);
    });
    Mesh::setGpuRelease([](const Mesh& m) {
        if (g_active) g_active->releaseMesh(m);
    });
    return gl::GetError() == GL_NO_ERROR;
}

// Pools hold plain pointers to textures that can live on, so their pool and layer numbers are
// taken back here. Handles and mesh slots stay as they are: the owner id makes the next backend
// discard them in adopt.
GLBackend::~GLBackend() {
    if (g_active == this) g_active = nullptr;
    for (LayerPool& p : pools_)
        for (const Texture2D* t : p.layers)
            if (t) t->gpuPool = t->gpuLayer = -1;
    // The context may already be gone; GL objects die with it.
}

// The offset is where the screen's lower-left corner sits inside the window; bindTargetOf and
// readScreen add it. Sizes are held to at least 1, so a 0x0 window counts as 1x1.
void GLBackend::setWindowFramebuffer(int width, int height, int screenX, int screenY) {
    fbWidth_ = std::max(1, width);
    fbHeight_ = std::max(1, height);
    screenX_ = screenX;
    screenY_ = screenY;
}

const GLBackend::Program* GLBackend::programFor(const Material& m, bool instanced) {
    // Batched items never bring a program of their own (the render system keeps those apart).
    if (instanced) return m.shader == ShaderKind::Lit ? &litInstanced_ : &unlitInstanced_;
    if (m.program) {
        // Builds a material's own program on first use and remembers the outcome either way, so a
        // source that fails is compiled and logged once instead of at every draw. The key is a
        // bare address; cp.source keeps the object alive, so no other program can turn up at that
        // address while the entry exists.
        auto [it, added] = custom_.try_emplace(m.program.get());
        CustomProgram& cp = it->second;
        if (added) {
            cp.source = m.program;
            std::string head = shaderHeader(dialect_);
            cp.usable = buildProgram(cp.program, head + m.program->vertex, head + m.program->fragment);
            if (!cp.usable)
                log::errorf("render", "program '{}' does not build; its materials draw with their shader kind's",
                            m.program->name);
        }
        if (cp.usable) return &cp.program;
    }
    return m.shader == ShaderKind::Lit ? &lit_ : &unlit_;
}

// ---- resources ---------------------------------------------------------------

void GLBackend::adopt(const Texture2D& t) const {
    // Forgets the numbers without deleting anything. They belong to another backend, and deleting
    // the same number here could hit an unrelated object of this one. Version 0 then marks the
    // pixels as not yet sent.
    if (t.gpuOwner != id_) {
        t.gpuHandle = 0;
        t.gpuVersion = 0;
        t.gpuPool = t.gpuLayer = -1;
        t.gpuLayerVersion = 0;
        t.gpuOwner = id_;
    }
}

void GLBackend::adopt(const Mesh& m) const {
    // Slot 0 means no GPU copy, so ensureMesh takes a fresh slot instead of indexing meshes_ with
    // another backend's number.
    if (m.gpuOwner != id_) {
        m.gpuSlot = 0;
        m.gpuVersion = 0;
        m.gpuOwner = id_;
    }
}

void GLBackend::releaseTexture(const Texture2D& t) {
    if (t.gpuOwner != id_) return;
    if (t.gpuPool >= 0 && static_cast<size_t>(t.gpuPool) < pools_.size()) {
        auto& layers = pools_[static_cast<size_t>(t.gpuPool)].layers;
        // The entry is emptied, not erased, because the other pictures' layer numbers are indices
        // into this list. assignLayer fills the gap later.
        if (t.gpuLayer >= 0 && static_cast<size_t>(t.gpuLayer) < layers.size()) layers[static_cast<size_t>(t.gpuLayer)] = nullptr;
    }
    t.gpuPool = t.gpuLayer = -1;
    // A picture drawn only in batches has a layer but no 2D texture of its own, and is finished
    // here.
    if (!t.gpuHandle) return;
    // A render texture also owns a framebuffer and perhaps a depth buffer, filed under its texture
    // handle. The entry must go together with the handle: GL may give the same number out again,
    // and ensureTarget would then take the old entry for the new texture's.
    auto it = targets_.find(t.gpuHandle);
    if (it != targets_.end()) {
        gl::DeleteFramebuffers(1, &it->second.fbo);
        if (it->second.depth) gl::DeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
    gl::DeleteTextures(1, &t.gpuHandle);
    t.gpuHandle = 0;
}

// Slots count from 1 so that 0 can mean none, hence the -1 on indexing. meshes_ is not shortened,
// since other meshes hold positions in it; the emptied slot goes on a free list for ensureMesh.
void GLBackend::releaseMesh(const Mesh& m) {
    if (!m.gpuSlot || m.gpuOwner != id_ || m.gpuSlot > meshes_.size()) return;
    GpuMesh& g = meshes_[m.gpuSlot - 1];
    gl::DeleteVertexArrays(1, &g.vao);
    gl::DeleteBuffers(1, &g.vbo);
    gl::DeleteBuffers(1, &g.ibo);
    g = GpuMesh{};
    freeMeshSlots_.push_back(m.gpuSlot);
    m.gpuSlot = 0;
}

// Returns the 2D texture for a picture, sending pixels only when its version differs from the one
// on the GPU. It can change the 2D texture binding and, when it creates a render target, the
// framebuffer binding too. That is why drawPass prepares material pictures before it binds the
// pass's target.
unsigned GLBackend::ensureTexture(const Texture2D& t) {
    adopt(t);
    if (t.isRenderTarget()) {
        ensureTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(t)));
        return t.gpuHandle;
    }
    // Read before a handle is made. A partial update needs storage from an earlier full upload, so
    // a new texture or one at version 0 goes through TexImage2D below.
    const bool stored = t.gpuHandle != 0 && t.gpuVersion != 0;
    if (!t.gpuHandle) gl::GenTextures(1, &t.gpuHandle);
    if (t.gpuVersion != t.version()) {
        gl::BindTexture(GL_TEXTURE_2D, t.gpuHandle);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        int rx = 0, ry = 0, rw = 0, rh = 0;
        if (stored && t.changedRegion(rx, ry, rw, rh)) {
            // Only the changed rectangle goes (a new glyph on a page, say).
            if (rw > 0 && rh > 0) {
                // The row length says how far apart rows lie in memory, and the skips move to the
                // rectangle's corner. For a region at (32, 8) of a 256-wide picture the first
                // pixel read is number 8 * 256 + 32 = 2080, and the next row starts 256 later. All
                // three settings are global, so they go back to 0 or later uploads would read from
                // the wrong places.
                gl::PixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
                gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, rx);
                gl::PixelStorei(GL_UNPACK_SKIP_ROWS, ry);
                gl::TexSubImage2D(GL_TEXTURE_2D, 0, rx, ry, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
                gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
                gl::PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            }
        } else {
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
        }
        t.takeChanges();
        bool smooth = t.filter == FilterMode::Bilinear;
        // A smooth texture without mipmaps (one redrawn often) skips rebuilding them at every change.
        const bool mipmapped = smooth && t.maxMipLevel > 0;
        // Tells GL how many levels exist. The default maximum is far higher, and a mipmap filter
        // over missing levels makes the texture incomplete. A smooth picture with maxMipLevel 3
        // gets levels 0 to 3; a point-filtered one keeps level 0 alone.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, smooth ? std::max(0, t.maxMipLevel) : 0);
        if (mipmapped) gl::GenerateMipmap(GL_TEXTURE_2D);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                          mipmapped ? GL_LINEAR_MIPMAP_LINEAR : (smooth ? GL_LINEAR : GL_NEAREST));
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        int wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.gpuVersion = t.version();
        ++counters.textureUploads;
    }
    return t.gpuHandle;
}

// Replaces the array with a deeper one, as the depth of an existing texture cannot be extended in
// place. Capacity goes 8, 16, 32 and so on until layerLimit stops it. The filter and wrap are set
// again because they belong to the texture object being replaced.
void GLBackend::growPool(LayerPool& pool) {
    const int capacity = std::min(layerLimit(pool), std::max(8, pool.capacity * 2));
    unsigned tex = 0;
    gl::GenTextures(1, &tex);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, tex);
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, pool.width, pool.height, capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    const bool smooth = pool.filter == FilterMode::Bilinear;
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const int wrap = pool.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, wrap);
    if (pool.texture) gl::DeleteTextures(1, &pool.texture);
    pool.texture = tex;
    pool.capacity = capacity;
    // The new array starts empty: every picture in it goes up again.
    for (const Texture2D* t : pool.layers)
        if (t) t->gpuLayerVersion = 0;
}

int GLBackend::layerLimit(const LayerPool& pool) const {
    // Four bytes a pixel plus a third for the mipmaps; the added 1 keeps the divisor above zero. A
    // 128x128 layer counts 87382 bytes, so 767 fit in the budget. At 256x256 it is 349526 bytes
    // and 191 fit, which is raised to 256. Either result is then capped by maxLayers_.
    const size_t layerBytes = static_cast<size_t>(pool.width) * static_cast<size_t>(pool.height) * 4 * 4 / 3 + 1;
    const size_t fit = kArrayBudgetBytes / layerBytes;
    return std::min(maxLayers_, std::max(kLeastLayers, static_cast<int>(std::min<size_t>(fit, 1u << 20))));
}

// Reserves a layer and returns its number, or -1 when the pool is full; refreshLayer sends the
// pixels. Pictures share a pool only if size, filter and wrap all match, because an array texture
// has one of each for all its layers. A picture that already has a layer keeps it.
int GLBackend::assignLayer(const Texture2D& t) {
    adopt(t);
    if (t.gpuPool >= 0 && t.gpuLayer >= 0) return t.gpuLayer;
    size_t pi = 0;
    while (pi < pools_.size() && !(pools_[pi].width == t.width() && pools_[pi].height == t.height() &&
                                   pools_[pi].filter == t.filter && pools_[pi].wrap == t.wrap))
        ++pi;
    if (pi == pools_.size()) {
        LayerPool p;
        p.width = t.width();
        p.height = t.height();
        p.filter = t.filter;
        p.wrap = t.wrap;
        pools_.push_back(p);
    }
    LayerPool& pool = pools_[pi];
    // Stored even if the pool proves full, so gpuPool alone does not mean the picture has a layer.
    // Test gpuLayer as well.
    t.gpuPool = static_cast<int>(pi);
    // A null entry is a layer given up by releaseTexture, reused before the list gets longer.
    auto free = std::find(pool.layers.begin(), pool.layers.end(), nullptr);
    if (free == pool.layers.end()) {
        const int limit = layerLimit(pool);
        if (static_cast<int>(pool.layers.size()) >= limit) {
            if (!pool.fullReported)
                log::warnf("render", "more than {} {}x{} pictures drawn instanced; '{}' and later ones are drawn one by one",
                           limit, t.width(), t.height(), t.name());
            pool.fullReported = true;
            return -1;  // gpuLayer stays -1: drawn alone, it asks again and gets a layer once one is freed
        }
        // Grows when the list has caught up with the storage: the ninth picture takes a pool from
        // 8 layers to 16.
        if (static_cast<int>(pool.layers.size()) >= pool.capacity) growPool(pool);
        pool.layers.push_back(nullptr);
        free = pool.layers.end() - 1;
    }
    *free = &t;
    t.gpuLayer = static_cast<int>(free - pool.layers.begin());
    t.gpuLayerVersion = 0;
    return t.gpuLayer;
}

void GLBackend::refreshLayer(const Texture2D& t) {
    if (t.gpuPool < 0 || t.gpuLayer < 0) return;
    const unsigned version = t.version();  // a picture drawn on first use is drawn here
    if (t.gpuLayerVersion == version) return;
    LayerPool& pool = pools_[static_cast<size_t>(t.gpuPool)];
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, pool.texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, t.gpuLayer, t.width(), t.height(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      t.data());
    t.gpuLayerVersion = version;
    // Mipmaps are rebuilt for a whole array at once, so this only leaves a mark. uploadInstances
    // does the work once per pool, however many layers changed.
    pool.mipsStale = true;
    ++counters.textureUploads;
}

// Packs every copy of the pass into one buffer in the order of list.instances, so an item's
// firstInstance indexes it directly. It must run before the pass's first instanced draw.
void GLBackend::uploadInstances(const DrawList& list) {
    if (list.instances.empty()) return;
    // Layers first: growing an array empties it, so uploads wait until every
    // copy of this pass has its place.
    for (const Instance& in : list.instances) {
        const Texture2D& picture = in.texture ? *in.texture : *whitePicture_;
        // The owner is tested first, since pool and layer numbers left by another backend would
        // look valid.
        if (picture.gpuOwner != id_ || picture.gpuPool < 0 || picture.gpuLayer < 0) assignLayer(picture);
    }
    instanceScratch_.resize(list.instances.size() * kFloatsPerInstance);
    float* out = instanceScratch_.data();
    for (const Instance& in : list.instances) {
        const Texture2D& picture = in.texture ? *in.texture : *whitePicture_;
        refreshLayer(picture);
        std::memcpy(out, in.model.m, 16 * sizeof(float));
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling. Matrices are stored by columns, so the three columns start at 0, 4 and 8, and
        // the fourth value of each is dropped.
        const Mat4 n = in.model.inverse().transposed();
        const float normal[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
        std::memcpy(out + 16, normal, sizeof normal);
        // A copy without a layer is hidden here (clear, so discarded) and drawn alone.
        const bool layered = picture.gpuLayer >= 0;
        const float rest[5] = {in.color.r, in.color.g, in.color.b, layered ? in.color.a : 0.0f,
                               static_cast<float>(std::max(0, picture.gpuLayer))};
        // Floats 25 to 28 are the colour and 29 is the layer, where -1 has become 0 so the index
        // stays within the array.
        std::memcpy(out + 25, rest, sizeof rest);
        out += kFloatsPerInstance;
    }
    for (LayerPool& pool : pools_) {
        if (!pool.mipsStale) continue;
        pool.mipsStale = false;
        if (pool.filter != FilterMode::Bilinear) continue;
        gl::BindTexture(GL_TEXTURE_2D_ARRAY, pool.texture);
        gl::GenerateMipmap(GL_TEXTURE_2D_ARRAY);
    }
    const size_t bytes = instanceScratch_.size() * sizeof(float);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A fresh store each pass (the driver need not wait for the last pass's draws).
    instanceBytes_ = std::max(instanceBytes_, bytes);
    // The size stays at the largest pass so far. After 400 copies (48000 bytes), a pass of 10
    // still allocates 48000 and fills 1200.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceScratch_.data());
}

// Relies on drawPass having bound the program, the array texture and the mesh's vertex array.
// Attribute settings are stored in that vertex array, which is why the copy attributes are
// switched off again after the draw.
void GLBackend::drawInstanced(const DrawItem& it, const GpuMesh& g, size_t byteOffset, int count) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call takes no first-copy argument, so the batch's start is built into the attribute
    // pointers instead.
    const size_t base = static_cast<size_t>(it.firstInstance) * kInstanceBytes;
    const auto attribute = [&](unsigned location, int size, size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<int>(kInstanceBytes),
                                reinterpret_cast<void*>(base + offset));
        gl::VertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column. The model fills 4 to 7, the normal matrix
    // 8 to 10, the colour 11 and the layer 12, at the offsets uploadInstances wrote. Divisor 1
    // advances them once per copy, not per vertex.
    for (unsigned c = 0; c < 4; ++c) attribute(kFirstInstanceAttribute + c, 4, c * 4 * sizeof(float));
    for (unsigned c = 0; c < 3; ++c) attribute(kFirstInstanceAttribute + 4 + c, 3, (16 + c * 3) * sizeof(float));
    attribute(kFirstInstanceAttribute + 7, 4, 25 * sizeof(float));
    attribute(kFirstInstanceAttribute + 8, 1, 29 * sizeof(float));
    gl::DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset),
                              it.instanceCount);
    // The mesh's own draws read none of these.
    for (unsigned a = 0; a < kInstanceAttributes; ++a) gl::DisableVertexAttribArray(kFirstInstanceAttribute + a);
    (void)g;
}

// Draws, one at a time, the copies of a batch that uploadInstances hid for want of a layer. The
// mesh's vertex array and the blend, cull and scissor state are those drawPass set for the batch.
// It changes the program, its uniforms and the 2D texture, so the caller must forget what it had
// cached.
void GLBackend::drawCopiesWithoutLayer(const DrawItem& it, const DrawList& list, size_t byteOffset, int count,
                                       const Mat4& viewProj, const Lighting& light) {
    const Program* prog = nullptr;
    const Vec3 ld = light.direction.normalized();
    for (int k = 0; k < it.instanceCount; ++k) {
        const Instance& in = list.instances[static_cast<size_t>(it.firstInstance + k)];
        const Texture2D& picture = in.texture ? *in.texture : *whitePicture_;
        if (picture.gpuLayer >= 0) continue;
        // Set up at the first copy that needs it, so a batch whose copies all have layers costs
        // just the loop. Camera and light are written too, as the plain program may not have been
        // used in this pass yet.
        if (!prog) {
            prog = programFor(*it.material, false);
            gl::UseProgram(prog->id);
            ++counters.programChanges;
            if (prog->viewProj >= 0) gl::UniformMatrix4fv(prog->viewProj, 1, GL_FALSE, viewProj.m);
            gl::Uniform3f(prog->lightDir, ld.x, ld.y, ld.z);
            gl::Uniform3f(prog->lightColor, light.color.r, light.color.g, light.color.b);
            gl::Uniform3f(prog->ambient, light.ambient.r, light.ambient.g, light.ambient.b);
            const Material& mat = *it.material;
            gl::Uniform4f(prog->texST, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y);
            gl::Uniform1f(prog->cutoff, it.transparent ? 0.002f : 0.5f);
        }
        gl::Uniform4f(prog->color, in.color.r, in.color.g, in.color.b, in.color.a);
        // drawPass does not prepare pictures of batched items as 2D textures, so this can be the
        // picture's first upload in that form.
        bindTexture(in.texture);
        ++counters.textureChanges;
        if (prog->texelSize >= 0) {
            const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
            gl::Uniform4f(prog->texelSize, 1.0f / w, 1.0f / h, w, h);
        }
        const Mat4 normalMatrix = in.model.inverse().transposed();
        if (prog->model >= 0) gl::UniformMatrix4fv(prog->model, 1, GL_FALSE, in.model.m);
        if (prog->mvp >= 0) {
            const Mat4 mvp = viewProj * in.model;
            gl::UniformMatrix4fv(prog->mvp, 1, GL_FALSE, mvp.m);
        }
        gl::UniformMatrix4fv(prog->normalMatrix, 1, GL_FALSE, normalMatrix.m);
        gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset));
        ++counters.drawCalls;
    }
}

// Returns the framebuffer for a render texture, creating it on first use. Creation leaves the new
// framebuffer bound, so callers bind the one they want afterwards.
GLBackend::Target& GLBackend::ensureTarget(RenderTexture& t) {
    adopt(t);
    if (t.gpuHandle) {
        auto it = targets_.find(t.gpuHandle);
        if (it != targets_.end()) return it->second;
    }
    Target tg;
    tg.width = t.width();
    tg.height = t.height();
    gl::GenTextures(1, &t.gpuHandle);
    gl::BindTexture(GL_TEXTURE_2D, t.gpuHandle);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tg.width, tg.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated, so neither filter may ask for mipmaps.
    int filter = t.filter == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenFramebuffers(1, &tg.fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gpuHandle, 0);
    // Any positive depthBits gets the same 24-bit buffer. With 0 there is no depth attachment, and
    // depth tests pass when drawing into this target.
    if (t.depthBits() > 0) {
        gl::GenRenderbuffers(1, &tg.depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, tg.depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, tg.width, tg.height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, tg.depth);
    }
    // An incomplete target is logged but still recorded, so it is not built again at each use.
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::errorf("render", "render texture '{}' ({}x{}) is not usable as a target", t.name(), tg.width, tg.height);
    t.gpuVersion = t.version();
    return targets_[t.gpuHandle] = tg;
}

// Returns the mesh's GPU copy, uploading it if its version changed, or null when it has no
// vertices. drawPass calls this for all items before it takes references into meshes_, because
// adding a slot may move the elements.
GLBackend::GpuMesh* GLBackend::ensureMesh(const Mesh& m) {
    if (m.positions.empty()) return nullptr;
    adopt(m);
    if (!m.gpuSlot) {
        if (!freeMeshSlots_.empty()) {
            m.gpuSlot = freeMeshSlots_.back();
            freeMeshSlots_.pop_back();
        } else {
            meshes_.emplace_back();
            m.gpuSlot = static_cast<unsigned>(meshes_.size());
        }
        GpuMesh& g = meshes_[m.gpuSlot - 1];
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The index buffer binding is recorded in the vertex array, so binding the vertex array
        // later brings the indices along. The vertex array therefore has to be bound first.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        m.gpuVersion = 0;
    }
    GpuMesh& g = meshes_[m.gpuSlot - 1];
    if (m.gpuVersion == m.version()) return &g;

    // Interleave into a reused buffer, filling absent attributes with defaults.
    const bool extra = m.hasExtraChannels();
    const int floats = kFloatsPerVertex + (extra ? kExtraFloats : 0);
    size_t n = m.positions.size();
    scratch_.resize(n * static_cast<size_t>(floats));
    float* out = scratch_.data();
    for (size_t i = 0; i < n; ++i, out += floats) {
        const Vec3& p = m.positions[i];
        // A channel shorter than the positions is filled up per vertex: normals with (0, 0, -1),
        // colours with white, the others with the value type's default.
        Vec3 nm = i < m.normals.size() ? m.normals[i] : Vec3{0, 0, -1};
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        const float v[kFloatsPerVertex] = {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(out, v, sizeof v);
        if (!extra) continue;
        Vec2 a = i < m.uv1.size() ? m.uv1[i] : Vec2{}, b = i < m.uv2.size() ? m.uv2[i] : Vec2{};
        Vec2 e = i < m.uv3.size() ? m.uv3[i] : Vec2{};
        Vec4 t = i < m.tangents.size() ? m.tangents[i] : Vec4{};
        const float x[kExtraFloats] = {a.x, a.y, b.x, b.y, e.x, e.y, t.x, t.y, t.z, t.w};
        std::memcpy(out + kFloatsPerVertex, x, sizeof x);
    }
    indexScratch_.clear();
    g.ranges.clear();
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& idx = m.indices(s);
        // Submeshes share one index buffer, each noted as a byte offset and an index count. With 6
        // and then 3 indices the ranges are (0, 6) and (24, 3).
        g.ranges.emplace_back(indexScratch_.size() * sizeof(uint32_t), static_cast<int>(idx.size()));
        // An index past the last vertex becomes 0, so the GPU does not read beyond the vertex
        // buffer.
        for (uint32_t i : idx) indexScratch_.push_back(i < n ? i : 0);
    }
    size_t vbytes = scratch_.size() * sizeof(float), ibytes = indexScratch_.size() * sizeof(uint32_t);
    GLenum usage = m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Must come before the index uploads below, which go to whichever index buffer the bound
    // vertex array holds.
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The layout is set again only when the extra channels appear or disappear. Plain vertices
    // have stride 48 with offsets 0, 12, 24 and 32; the full layout has stride 88 and adds 48, 56,
    // 64 and 72.
    if (g.floatsPerVertex != floats) {
        g.floatsPerVertex = floats;
        const int stride = floats * static_cast<int>(sizeof(float));
        const int sizes[8] = {3, 3, 2, 4, 2, 2, 2, 4};
        const unsigned attributes = extra ? 8 : 4;
        size_t offset = 0;
        for (unsigned a = 0; a < 8; ++a) {
            if (a >= attributes) {
                gl::DisableVertexAttribArray(a);
                continue;
            }
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            gl::VertexAttribDivisor(a, 0);  // 4-7 may have carried copies while the mesh had no extra channels
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
    }
    // Storage is reallocated only when the data no longer fits, and it does not shrink. A dynamic
    // mesh needing 1000 bytes gets 1500, so it can grow by half before the next reallocation.
    if (vbytes > g.vboBytes) {
        // Grow with headroom so a streamed mesh settles into sub-data updates.
        g.vboBytes = m.dynamic ? vbytes + vbytes / 2 : vbytes;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vboBytes), nullptr, usage);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch_.data());
    if (ibytes > g.iboBytes) {
        g.iboBytes = m.dynamic ? ibytes + ibytes / 2 : ibytes;
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.iboBytes), nullptr, usage);
    }
    if (ibytes) gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indexScratch_.data());
    m.gpuVersion = m.version();
    ++counters.meshUploads;
    return &g;
}

// ---- frames ------------------------------------------------------------------

void GLBackend::beginFrame(int screenWidth, int screenHeight) {
    // The counters start over here, so a frame's figures can be read until the next beginFrame.
    counters = FrameCounters{};
    screenW_ = screenWidth;
    screenH_ = screenHeight;
    // Clearing obeys the scissor and the write masks, so what an earlier pass left behind is
    // undone first; otherwise parts of the target would keep old pixels.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    if (screenTarget_) {
        Target& t = ensureTarget(*screenTarget_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        gl::Viewport(0, 0, t.width, t.height);
    } else {
        // The window, with the bars around a letterboxed screen.
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, fbWidth_, fbHeight_);
    }
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Chooses the pass's own target, else the screen target, else the window. Only the window adds the
// screen offset. The rectangle is kept in passScissor_ as the outer bound for the items' own
// scissors, and since the scissor is on, the pass's clear stays inside it as well.
void GLBackend::bindTargetOf(const Pass& pass) {
    int ox = 0, oy = 0;
    if (pass.target) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, ensureTarget(*pass.target).fbo);
    } else if (screenTarget_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, ensureTarget(*screenTarget_).fbo);
    } else {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        ox = screenX_;
        oy = screenY_;
    }
    gl::Viewport(ox + pass.x, oy + pass.y, pass.width, pass.height);
    passScissor_ = {ox + pass.x, oy + pass.y, pass.width, pass.height};
    gl::Scissor(passScissor_.x, passScissor_.y, passScissor_.width, passScissor_.height);
    gl::Enable(GL_SCISSOR_TEST);
}

void GLBackend::bindTexture(const Texture2D* t) {
    gl::BindTexture(GL_TEXTURE_2D, t ? ensureTexture(*t) : whiteTexture_);
}

// Draws one camera pass. Items keep the list's order, so sorting for transparency or fewer state
// changes is up to whoever fills the list.
void GLBackend::drawPass(const Pass& pass, const DrawList& list, const Lighting& light) {
    ++counters.passes;
    const std::vector<DrawItem>& items = list.items;
    // Resources first: uploads bind buffers and textures of their own.
    for (const DrawItem& it : items) {
        if (it.mesh) ensureMesh(*it.mesh);
        if (it.instanceCount > 0) continue;  // their pictures go into layers
        if (const Texture2D* t = it.material ? it.material->mainTexture().get() : nullptr) ensureTexture(*t);
    }
    uploadInstances(list);
    // Has to follow all the uploads, because creating a render target there leaves another
    // framebuffer bound.
    bindTargetOf(pass);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        gl::ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    // With depth writes off, the clear would leave the depth buffer untouched.
    gl::DepthMask(GL_TRUE);
    if (clear) gl::Clear(clear);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Clockwise triangles count as front faces, the reverse of GL's default, so a mesh wound the
    // other way disappears under back-face culling.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::ActiveTexture(GL_TEXTURE0);
    // Colour blends by source alpha, while alpha itself uses factor 1 so that coverage adds up
    // properly. Drawing alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour
    // factors it would fall to 0.75 and leave a render texture partly see-through.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Mat4 viewProj = pass.projection * pass.view;
    Vec3 ld = light.direction.normalized();
    // Uniform values stay with their program, so each built-in program needs the camera and light
    // only once per pass.
    bool programSet[4] = {false, false, false, false};
    const Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    const Texture2D* currentTexture = nullptr;
    bool textureBound = false;
    // -1 matches neither wanted value, so the first item sets each of these states whatever the
    // previous pass left.
    int blend = -1, cull = -1, offset = -1;
    unsigned currentVao = 0;
    ScissorRect currentScissor = passScissor_;
    bool fullPools = false;
    // Read after uploadInstances, which may have just found a pool full. The mark is not cleared
    // when a layer is freed, and drawCopiesWithoutLayer then simply skips the copies that have
    // one.
    for (const LayerPool& p : pools_) fullPools = fullPools || p.fullReported;

    for (const DrawItem& it : items) {
        if (!it.mesh || !it.material || !it.mesh->gpuSlot || it.mesh->gpuOwner != id_) continue;
        const GpuMesh& g = meshes_[it.mesh->gpuSlot - 1];
        if (it.submesh < 0 || static_cast<size_t>(it.submesh) >= g.ranges.size()) continue;
        auto [byteOffset, count] = g.ranges[static_cast<size_t>(it.submesh)];
        if (count <= 0) continue;
        const Material& mat = *it.material;

        const bool instanced = it.instanceCount > 0;
        const Program* prog = programFor(mat, instanced);
        if (prog != current) {
            gl::UseProgram(prog->id);
            current = prog;
            // Colour, texture transform and cutoff belong to the program, so the material must be
            // written again even if it is unchanged. The bound texture does not, so its cache
            // survives.
            currentMaterial = nullptr;
            ++counters.programChanges;
            // Programs of one's own are few and rare: they get the camera and light every time.
            const Program* const shared[4] = {&lit_, &unlit_, &litInstanced_, &unlitInstanced_};
            int pi = 0;
            while (pi < 4 && shared[pi] != prog) ++pi;
            const bool own = pi == 4;
            if (own || !programSet[pi]) {
                if (prog->viewProj >= 0) gl::UniformMatrix4fv(prog->viewProj, 1, GL_FALSE, viewProj.m);
                gl::Uniform3f(prog->lightDir, ld.x, ld.y, ld.z);
                gl::Uniform3f(prog->lightColor, light.color.r, light.color.g, light.color.b);
                gl::Uniform3f(prog->ambient, light.ambient.r, light.ambient.g, light.ambient.b);
                if (!own) programSet[pi] = true;
            }
        }
        if (instanced) {
            // The copies' colours and pictures come per copy; the batch shares the rest.
            currentMaterial = nullptr;
            gl::Uniform4f(prog->texST, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y);
            gl::Uniform1f(prog->cutoff, it.transparent ? 0.002f : 0.5f);
            // One array is bound for the whole batch, that of its first copy, so the copies of a
            // batch need pictures of the same size, filter and wrap. The array binding is separate
            // from the 2D one, so the cached 2D texture stays valid.
            const Texture2D* first = list.instances[static_cast<size_t>(it.firstInstance)].texture;
            const Texture2D& picture = first ? *first : *whitePicture_;
            if (picture.gpuPool >= 0 && static_cast<size_t>(picture.gpuPool) < pools_.size())
                gl::BindTexture(GL_TEXTURE_2D_ARRAY, pools_[static_cast<size_t>(picture.gpuPool)].texture);
            ++counters.textureChanges;
        } else if (&mat != currentMaterial) {
            currentMaterial = &mat;
            Color c = mat.color();
            gl::Uniform4f(prog->color, c.r, c.g, c.b, c.a);
            gl::Uniform4f(prog->texST, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y);
            // Opaque passes keep only the solid part of a cut-out picture.
            gl::Uniform1f(prog->cutoff, it.transparent ? 0.002f : 0.5f);
            const Texture2D* tex = mat.mainTexture().get();
            if (!textureBound || tex != currentTexture) {
                bindTexture(tex);
                currentTexture = tex;
                textureBound = true;
                ++counters.textureChanges;
            }
            if (prog->texelSize >= 0) {
                float w = tex ? static_cast<float>(std::max(1, tex->width())) : 1.0f;
                float h = tex ? static_cast<float>(std::max(1, tex->height())) : 1.0f;
                gl::Uniform4f(prog->texelSize, 1.0f / w, 1.0f / h, w, h);
            }
        }
        ScissorRect wantScissor = passScissor_;
        if (it.scissored) {
            // The item's rectangle, in the pass's pixels, never reaches past the pass.
            int x0 = std::max(passScissor_.x, passScissor_.x + it.scissor.x);
            int y0 = std::max(passScissor_.y, passScissor_.y + it.scissor.y);
            int x1 = std::min(passScissor_.x + passScissor_.width, passScissor_.x + it.scissor.x + it.scissor.width);
            int y1 = std::min(passScissor_.y + passScissor_.height, passScissor_.y + it.scissor.y + it.scissor.height);
            wantScissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        if (!(wantScissor == currentScissor)) {
            gl::Scissor(wantScissor.x, wantScissor.y, wantScissor.width, wantScissor.height);
            currentScissor = wantScissor;
        }
        int wantBlend = it.transparent ? 1 : 0;
        if (wantBlend != blend) {
            if (wantBlend) {
                gl::Enable(GL_BLEND);
                // Transparent items still test depth but do not write it, so one does not hide
                // another drawn behind it later.
                gl::DepthMask(GL_FALSE);
            } else {
                gl::Disable(GL_BLEND);
                gl::DepthMask(GL_TRUE);
            }
            blend = wantBlend;
        }
        int wantCull = isTwoSided(mat.shader) || mat.getFloat("_Cull", 2) == 0 ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull) gl::Enable(GL_CULL_FACE);
            else gl::Disable(GL_CULL_FACE);
            cull = wantCull;
        }
        // Items with a slot above 0 are pulled slightly towards the viewer, so they win over a
        // surface at the same depth instead of flickering with it.
        int wantOffset = it.slot > 0 ? 1 : 0;
        if (wantOffset != offset) {
            if (wantOffset) {
                gl::Enable(GL_POLYGON_OFFSET_FILL);
                gl::PolygonOffset(-1.0f, -1.0f);
            } else {
                gl::Disable(GL_POLYGON_OFFSET_FILL);
            }
            offset = wantOffset;
        }

        if (g.vao != currentVao) {
            gl::BindVertexArray(g.vao);
            currentVao = g.vao;
        }
        if (instanced) {
            drawInstanced(it, g, byteOffset, count);
            ++counters.instancedDraws;
            counters.instances += it.instanceCount;
            if (fullPools) {
                drawCopiesWithoutLayer(it, list, byteOffset, count, viewProj, light);
                current = nullptr;  // it used the plain program, colour and texture
                currentMaterial = nullptr;
                textureBound = false;
            }
        } else {
            // The same inverse transpose as for copies, which keeps normals right under uneven
            // scaling.
            Mat4 normalMatrix = it.model.inverse().transposed();
            if (prog->model >= 0) gl::UniformMatrix4fv(prog->model, 1, GL_FALSE, it.model.m);
            if (prog->mvp >= 0) {
                Mat4 mvp = viewProj * it.model;
                gl::UniformMatrix4fv(prog->mvp, 1, GL_FALSE, mvp.m);
            }
            gl::UniformMatrix4fv(prog->normalMatrix, 1, GL_FALSE, normalMatrix.m);
            gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset));
        }
        ++counters.drawCalls;
    }
    // Depth writes must be on again for later clears, and no vertex array may stay bound, or a
    // later index buffer binding would change that mesh's vertex array.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

void GLBackend::endFrame() {
    gl::Disable(GL_SCISSOR_TEST);
    // GetError returns one recorded error and clears it, so this reports at most one line per
    // frame and not the call that caused it.
    unsigned err = gl::GetError();
    if (err != GL_NO_ERROR) log::warnf("render", "OpenGL error 0x{:x} during the frame", err);
}

// Reads from whichever framebuffer is bound, so callers bind theirs first. Rows arrive bottom
// first, the order in which ensureTexture sends them, so a capture can be drawn again without
// flipping.
std::shared_ptr<Texture2D> GLBackend::readBound(int x, int y, int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h, "capture");
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t->data());
    t->apply();
    return t;
}

// For the window it reads only the screen's rectangle, leaving out the letterbox bars. The size
// comes from the last beginFrame and the offset from setWindowFramebuffer, so both must have run.
std::shared_ptr<Texture2D> GLBackend::readScreen() {
    gl::Disable(GL_SCISSOR_TEST);
    if (screenTarget_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, ensureTarget(*screenTarget_).fbo);
        return readBound(0, 0, screenTarget_->width(), screenTarget_->height());
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return readBound(screenX_, screenY_, screenW_, screenH_);
}

std::shared_ptr<Texture2D> GLBackend::readTarget(RenderTexture& target) {
    gl::Disable(GL_SCISSOR_TEST);
    // A target not yet drawn to is created here first, and its contents are then undefined.
    gl::BindFramebuffer(GL_FRAMEBUFFER, ensureTarget(target).fbo);
    auto t = readBound(0, 0, target.width(), target.height());
    t->setName(target.name());
    return t;
}

}  // namespace eng::render
