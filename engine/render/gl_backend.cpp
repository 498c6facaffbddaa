#include "engine/render/gl_backend.h"

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"

namespace eng::render {

namespace {

GLBackend* g_active = nullptr;
unsigned g_nextId = 1;
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
constexpr int kExtraFloats = 10;      // uv1 2, uv2 2, uv3 2, tangent 4 (meshes that have them)

bool isTwoSided(ShaderKind k) { return k == ShaderKind::Line || k == ShaderKind::Text || k == ShaderKind::Particle; }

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

std::unique_ptr<GLBackend> GLBackend::create(gl::ProcLoader loader, ShaderDialect dialect) {
    if (!loader || !gl::load(loader)) return nullptr;
    std::unique_ptr<GLBackend> b(new GLBackend());
    if (!b->init(dialect)) return nullptr;
    return b;
}

bool GLBackend::buildProgram(Program& p, const std::string& vertex, const std::string& fragment) {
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
    p.mvp = gl::GetUniformLocation(p.id, "uMVP");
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
    gl::Uniform1i(p.tex, 0);
    return true;
}

bool GLBackend::init(ShaderDialect dialect) {
    id_ = g_nextId++;
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    log::infof("render", "OpenGL {} on {}", version ? version : "?", renderer ? renderer : "?");
    dialect_ = dialect;
    if (!buildProgram(lit_, vertexShaderSource(dialect), fragmentShaderSource(dialect, true)) ||
        !buildProgram(unlit_, vertexShaderSource(dialect), fragmentShaderSource(dialect, false)))
        return false;

    gl::GenTextures(1, &whiteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    g_active = this;
    Texture2D::setGpuRelease([](const Texture2D& t) {
        if (g_active) g_active->releaseTexture(t);
    });
    Mesh::setGpuRelease([](const Mesh& m) {
        if (g_active) g_active->releaseMesh(m);
    });
    return gl::GetError() == GL_NO_ERROR;
}

GLBackend::~GLBackend() {
    if (g_active == this) g_active = nullptr;
    // The context may already be gone; GL objects die with it.
}

void GLBackend::setWindowFramebuffer(int width, int height, int screenX, int screenY) {
    fbWidth_ = std::max(1, width);
    fbHeight_ = std::max(1, height);
    screenX_ = screenX;
    screenY_ = screenY;
}

const GLBackend::Program* GLBackend::programFor(const Material& m) {
    if (m.program) {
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
    if (t.gpuOwner != id_) {
        t.gpuHandle = 0;
        t.gpuVersion = 0;
        t.gpuOwner = id_;
    }
}

void GLBackend::adopt(const Mesh& m) const {
    if (m.gpuOwner != id_) {
        m.gpuSlot = 0;
        m.gpuVersion = 0;
        m.gpuOwner = id_;
    }
}

void GLBackend::releaseTexture(const Texture2D& t) {
    if (!t.gpuHandle || t.gpuOwner != id_) return;
    auto it = targets_.find(t.gpuHandle);
    if (it != targets_.end()) {
        gl::DeleteFramebuffers(1, &it->second.fbo);
        if (it->second.depth) gl::DeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
    gl::DeleteTextures(1, &t.gpuHandle);
    t.gpuHandle = 0;
}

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

unsigned GLBackend::ensureTexture(const Texture2D& t) {
    adopt(t);
    if (t.isRenderTarget()) {
        ensureTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(t)));
        return t.gpuHandle;
    }
    if (!t.gpuHandle) gl::GenTextures(1, &t.gpuHandle);
    if (t.gpuVersion != t.version()) {
        gl::BindTexture(GL_TEXTURE_2D, t.gpuHandle);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data());
        bool smooth = t.filter == FilterMode::Bilinear;
        if (smooth) gl::GenerateMipmap(GL_TEXTURE_2D);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        int wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.gpuVersion = t.version();
        ++counters.textureUploads;
    }
    return t.gpuHandle;
}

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
    int filter = t.filter == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenFramebuffers(1, &tg.fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gpuHandle, 0);
    if (t.depthBits() > 0) {
        gl::GenRenderbuffers(1, &tg.depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, tg.depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, tg.width, tg.height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, tg.depth);
    }
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::errorf("render", "render texture '{}' ({}x{}) is not usable as a target", t.name(), tg.width, tg.height);
    t.gpuVersion = t.version();
    return targets_[t.gpuHandle] = tg;
}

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
        g.ranges.emplace_back(indexScratch_.size() * sizeof(uint32_t), static_cast<int>(idx.size()));
        for (uint32_t i : idx) indexScratch_.push_back(i < n ? i : 0);
    }
    size_t vbytes = scratch_.size() * sizeof(float), ibytes = indexScratch_.size() * sizeof(uint32_t);
    GLenum usage = m.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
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
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
    }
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
    counters = FrameCounters{};
    screenW_ = screenWidth;
    screenH_ = screenHeight;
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

void GLBackend::drawPass(const Pass& pass, const std::vector<DrawItem>& items, const Lighting& light) {
    ++counters.passes;
    // Resources first: uploads bind buffers and textures of their own.
    for (const DrawItem& it : items) {
        if (it.mesh) ensureMesh(*it.mesh);
        if (const Texture2D* t = it.material ? it.material->mainTexture().get() : nullptr) ensureTexture(*t);
    }
    bindTargetOf(pass);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        gl::ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    gl::DepthMask(GL_TRUE);
    if (clear) gl::Clear(clear);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Mat4 viewProj = pass.projection * pass.view;
    Vec3 ld = light.direction.normalized();
    bool lightSet[2] = {false, false};
    const Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    const Texture2D* currentTexture = nullptr;
    bool textureBound = false;
    int blend = -1, cull = -1, offset = -1;
    unsigned currentVao = 0;
    ScissorRect currentScissor = passScissor_;

    for (const DrawItem& it : items) {
        if (!it.mesh || !it.material || !it.mesh->gpuSlot || it.mesh->gpuOwner != id_) continue;
        const GpuMesh& g = meshes_[it.mesh->gpuSlot - 1];
        if (it.submesh < 0 || static_cast<size_t>(it.submesh) >= g.ranges.size()) continue;
        auto [byteOffset, count] = g.ranges[static_cast<size_t>(it.submesh)];
        if (count <= 0) continue;
        const Material& mat = *it.material;

        const Program* prog = programFor(mat);
        if (prog != current) {
            gl::UseProgram(prog->id);
            current = prog;
            currentMaterial = nullptr;
            ++counters.programChanges;
            // Programs of one's own are few and rare: they get the light every time.
            bool own = prog != &lit_ && prog != &unlit_;
            int li = prog == &lit_ ? 0 : 1;
            if (own || !lightSet[li]) {
                gl::Uniform3f(prog->lightDir, ld.x, ld.y, ld.z);
                gl::Uniform3f(prog->lightColor, light.color.r, light.color.g, light.color.b);
                gl::Uniform3f(prog->ambient, light.ambient.r, light.ambient.g, light.ambient.b);
                if (!own) lightSet[li] = true;
            }
        }
        if (&mat != currentMaterial) {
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

        Mat4 mvp = viewProj * it.model;
        Mat4 normalMatrix = it.model.inverse().transposed();
        gl::UniformMatrix4fv(prog->mvp, 1, GL_FALSE, mvp.m);
        gl::UniformMatrix4fv(prog->normalMatrix, 1, GL_FALSE, normalMatrix.m);
        if (g.vao != currentVao) {
            gl::BindVertexArray(g.vao);
            currentVao = g.vao;
        }
        gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset));
        ++counters.drawCalls;
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
}

void GLBackend::endFrame() {
    gl::Disable(GL_SCISSOR_TEST);
    unsigned err = gl::GetError();
    if (err != GL_NO_ERROR) log::warnf("render", "OpenGL error 0x{:x} during the frame", err);
}

std::shared_ptr<Texture2D> GLBackend::readBound(int x, int y, int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h, "capture");
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t->data());
    t->apply();
    return t;
}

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
    gl::BindFramebuffer(GL_FRAMEBUFFER, ensureTarget(target).fbo);
    auto t = readBound(0, 0, target.width(), target.height());
    t->setName(target.name());
    return t;
}

}  // namespace eng::render
