#include "engine/render/render_system.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng::render {

namespace {

struct State {
    std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
    GLBackend* gl = nullptr;
    std::unique_ptr<OffscreenContext> offscreen;
    std::shared_ptr<RenderTexture> offscreenScreen;
    Runtime* installedOn = nullptr;
    int systemId = 0;
    std::vector<Camera*> frameCameras;
    DrawList list;
    std::vector<DrawItem> raw, sorted;
    std::vector<uint32_t> order;
    std::vector<int> groups, leaders;
    FrameCounters last;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    bool offscreenFailed = false;
};

State& st() {
    static State* s = new State();  // never destroyed: components may outlive statics
    return *s;
}

const Material& defaultMaterial() {
    static const Material m(ShaderKind::Lit, "Default");
    return m;
}

// Small stable ids for sort keys (pointer bits sort badly and vary run to run).
uint32_t idOf(const void* p) {
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(p) >> 4) & 0xFFFFFu);
}

// ---- batching ----------------------------------------------------------------

// Draw state that copies of one batch must share; what may differ (model,
// colour, picture of the same size and sampling) goes per instance.
bool sameTextureKind(const Texture2D* a, const Texture2D* b) {
    if (!a || !b) return a == b;
    return a->width() == b->width() && a->height() == b->height() && a->filter == b->filter && a->wrap == b->wrap;
}

bool sameBatchState(const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh || a.submesh != b.submesh || (a.slot > 0) != (b.slot > 0) || (a.key >> 48) != (b.key >> 48))
        return false;
    const Material& m = *a.material;
    const Material& n = *b.material;
    if (&m == &n) return true;
    return m.shader == n.shader && m.textureScale == n.textureScale && m.textureOffset == n.textureOffset &&
           m.floats == n.floats && m.transparent() == n.transparent() && sameTextureKind(a.picture, b.picture);
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Nonzero key of the state sameBatchState compares (equal states, equal keys);
// 0 for what never batches: streamed meshes, pictures that live on the GPU,
// programs of one's own and meshes with extra channels (they read the
// attributes copies use).
uint64_t batchKey(const Mesh& mesh, int submesh, int slot, const Material& m, const Texture2D* tex, int queue) {
    if (mesh.dynamic || m.program || mesh.hasExtraChannels()) return 0;
    if (tex && tex->isRenderTarget()) return 0;
    uint64_t h = mix(0, reinterpret_cast<uintptr_t>(&mesh));
    h = mix(h, static_cast<uint64_t>(submesh) * 2 + (slot > 0 ? 1 : 0));
    h = mix(h, static_cast<uint64_t>(m.shader) * 0x10000u + static_cast<uint64_t>(queue));
    h = mix(h, bitsOf(m.textureScale.x) ^ (bitsOf(m.textureScale.y) << 32));
    h = mix(h, bitsOf(m.textureOffset.x) ^ (bitsOf(m.textureOffset.y) << 32));
    for (const auto& [name, value] : m.floats) h = mix(mix(h, std::hash<std::string>{}(name)), bitsOf(value));
    if (tex)
        h = mix(h, static_cast<uint64_t>(tex->width()) << 32 | static_cast<uint64_t>(tex->height()) << 8 |
                       static_cast<uint64_t>(tex->filter) << 4 | static_cast<uint64_t>(tex->wrap));
    return h ? h : 1;
}

void addInstance(DrawList& out, const DrawItem& d) {
    out.instances.push_back({d.model, d.material->color(), d.picture});
}

// Turns the sorted list into draws: a run of opaque items of one batch becomes
// one instanced item; overlays of one batch join the farthest of them, which
// keeps its place in the back-to-front order.
void groupBatches(const std::vector<DrawItem>& raw, DrawList& out, std::vector<int>& groups, std::vector<int>& leaders) {
    size_t i = 0;
    while (i < raw.size() && !raw[i].transparent) {
        size_t j = i + 1;
        if (raw[i].batch)
            while (j < raw.size() && !raw[j].transparent && raw[j].batch == raw[i].batch && sameBatchState(raw[i], raw[j]))
                ++j;
        DrawItem d = raw[i];
        if (j - i > 1) {
            d.firstInstance = static_cast<int>(out.instances.size());
            d.instanceCount = static_cast<int>(j - i);
            for (size_t k = i; k < j; ++k) addInstance(out, raw[k]);
        }
        out.items.push_back(d);
        i = j;
    }
    // Transparent: each batchable item joins the first earlier one of its batch.
    const size_t firstTransparent = i;
    groups.assign(raw.size() - firstTransparent, -1);  // leader of each item, or -1 (a leader or alone)
    leaders.clear();
    for (size_t k = firstTransparent; k < raw.size(); ++k) {
        if (!raw[k].batch) continue;
        for (int l : leaders)
            if (raw[static_cast<size_t>(l)].batch == raw[k].batch && sameBatchState(raw[static_cast<size_t>(l)], raw[k])) {
                groups[k - firstTransparent] = l;
                break;
            }
        if (groups[k - firstTransparent] < 0) leaders.push_back(static_cast<int>(k));
    }
    for (size_t k = firstTransparent; k < raw.size(); ++k) {
        if (groups[k - firstTransparent] >= 0) continue;  // drawn with its leader
        DrawItem d = raw[k];
        int members = 0;
        if (d.batch)
            for (size_t m = k + 1; m < raw.size(); ++m) members += groups[m - firstTransparent] == static_cast<int>(k);
        if (members > 0) {
            d.firstInstance = static_cast<int>(out.instances.size());
            d.instanceCount = members + 1;
            addInstance(out, raw[k]);
            for (size_t m = k + 1; m < raw.size(); ++m)
                if (groups[m - firstTransparent] == static_cast<int>(k)) addInstance(out, raw[m]);
        }
        out.items.push_back(d);
    }
}

void ensureOffscreenScreen() {
    State& s = st();
    if (!s.offscreen || !s.gl) return;
    if (!s.offscreenScreen || s.offscreenScreen->width() != Screen::width() ||
        s.offscreenScreen->height() != Screen::height()) {
        s.offscreenScreen = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24, "screen");
        s.gl->setScreenTarget(s.offscreenScreen.get());
    }
}

}  // namespace

namespace detail {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*>* c = new std::vector<Camera*>();
    return *c;
}

std::vector<Light*>& lights() {
    static std::vector<Light*>* l = new std::vector<Light*>();
    return *l;
}

void install() {
    State& s = st();
    Runtime& rt = runtime();
    if (s.installedOn == &rt) return;
    s.installedOn = &rt;
    s.systemId = rt.addSystem(Phase::Render, "render", [] { renderFrame(); });
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The runtime drops its systems on reset; install again on the next one.
        registerReset(&registered, [] { st().installedOn = nullptr; });
    }
}

void collectDrawItems(const Camera& cam, DrawList& out) {
    State& s = st();
    std::vector<DrawItem>& raw = s.raw;
    raw.clear();
    out.clear();
    Vec3 camPos = cam.transform()->position();
    for (Renderer* r : Renderer::all()) {
        if (!r->visible || !r->isActiveAndEnabled() || !cam.seesLayer(r->gameObject()->layer())) continue;
        Mat4 model;
        const Mesh* mesh = r->meshForCamera(cam, model);
        if (!mesh || mesh->positions.empty()) continue;
        int subs = std::max(1, mesh->subMeshCount());
        int mats = r->materialCount();
        int passes = std::max(subs, mats);
        Vec3 pos{model.m[12], model.m[13], model.m[14]};
        float dist = Vec3::distance(pos, camPos);
        const Material* body = mats > 0 ? r->sharedMaterial(0).get() : nullptr;
        const bool overOpaqueBody = body && !body->transparent();
        for (int i = 0; i < passes; ++i) {
            const Material* mat = i < mats ? r->sharedMaterial(i).get() : nullptr;
            if (!mat) {
                if (i > 0) continue;
                mat = &defaultMaterial();
            }
            DrawItem d;
            d.mesh = mesh;
            d.material = mat;
            d.model = model;
            d.submesh = std::min(i, subs - 1);
            d.slot = i;
            d.distance = dist;
            d.transparent = mat->transparent();
            d.picture = mat->mainTexture().get();
            d.scissored = r->scissorFor(d.submesh, d.scissor);
            int queue = d.transparent ? std::max(mat->renderQueue, 3000) : mat->renderQueue;
            queue = std::clamp(queue + r->sortingOrder, 0, 0xFFFF);
            // Opaque copies of one mesh batch; so do overlays on an opaque body,
            // which show only where their own body is nearest, in any order.
            const bool mayBatch = !d.transparent || (i > 0 && overOpaqueBody);
            d.batch = mayBatch && !d.scissored ? batchKey(*mesh, d.submesh, i, *mat, d.picture, queue) : 0;
            // queue | slot | program | material (or batch) | mesh: bodies before overlays, then fewest state changes.
            const uint64_t state = d.batch ? (d.batch >> 20) : idOf(mat);
            d.key = (static_cast<uint64_t>(queue) << 48) | (static_cast<uint64_t>(std::min(i, 15)) << 44) |
                    (static_cast<uint64_t>(mat->shader == ShaderKind::Lit ? 0 : 1) << 43) |
                    ((state & 0x1FFFFFu) << 22) | static_cast<uint64_t>(idOf(mesh) & 0x3FFFFFu);
            raw.push_back(d);
        }
    }
    // Items are large (a matrix each): sort their places, then lay them out once.
    s.order.resize(raw.size());
    for (size_t k = 0; k < raw.size(); ++k) s.order[k] = static_cast<uint32_t>(k);
    std::sort(s.order.begin(), s.order.end(), [&raw](uint32_t ia, uint32_t ib) {
        const DrawItem& a = raw[ia];
        const DrawItem& b = raw[ib];
        uint64_t qa = a.key >> 48, qb = b.key >> 48;
        if (qa != qb) return qa < qb;
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.distance != b.distance) return a.distance > b.distance;
            if (a.slot != b.slot) return a.slot < b.slot;
            return ia < ib;
        }
        if (a.key != b.key) return a.key < b.key;
        return ia < ib;  // equal items keep their creation order, frame after frame
    });
    s.sorted.clear();
    for (uint32_t k : s.order) s.sorted.push_back(raw[k]);
    groupBatches(s.sorted, out, s.groups, s.leaders);
}

}  // namespace detail

void useNullBackend() {
    State& s = st();
    s.backend = std::make_unique<NullBackend>();
    s.gl = nullptr;
    s.offscreenScreen.reset();
    s.offscreen.reset();
}

bool useOpenGL(gl::ProcLoader loader, ShaderDialect dialect) {
    auto b = GLBackend::create(loader, dialect);
    if (!b) return false;
    State& s = st();
    s.gl = b.get();
    s.backend = std::move(b);
    return true;
}

bool initOffscreen(std::string* why, OffscreenContext::Api api) {
    State& s = st();
    if (s.gl && s.offscreen) return true;
    auto ctx = OffscreenContext::create(api, why);
    if (!ctx) return false;
    ShaderDialect dialect = ctx->dialect();
    s.offscreen = std::move(ctx);
    if (!useOpenGL(&OffscreenContext::procAddress, dialect)) {
        if (why) *why = "the offscreen context lacks OpenGL 3.3 / ES 3.0 features";
        s.offscreen.reset();
        return false;
    }
    ensureOffscreenScreen();
    return true;
}

void shutdown() {
    State& s = st();
    s.offscreenScreen.reset();
    s.backend = std::make_unique<NullBackend>();
    s.gl = nullptr;
    s.offscreen.reset();
}

bool drawsPixels() { return st().backend->drawsPixels(); }
Backend& backend() { return *st().backend; }
GLBackend* glBackend() { return st().gl; }

void setWindowLayout(int fbW, int fbH, int x, int y, int w, int h) {
    Screen::setSize(w, h);
    if (GLBackend* g = st().gl) g->setWindowFramebuffer(fbW, fbH, x, y);
}

void setAmbientLight(Color c) { st().ambient = c; }
Color ambientLight() { return st().ambient; }

const FrameCounters& lastFrameCounters() { return st().last; }

void renderFrame() {
    State& s = st();
    Backend& b = *s.backend;
    // Headless: nothing to draw, so no draw lists either.
    if (!b.drawsPixels()) return;
    ensureOffscreenScreen();

    auto& cams = s.frameCameras;
    cams.clear();
    for (Camera* c : detail::cameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Cameras drawing into textures first (so screen cameras can show them), then by
    // depth, ties in creation order. Insertion sort: stable, few items, no allocation.
    auto before = [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        return ta != tb ? ta : a->depth < b->depth;
    };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);

    Lighting light;
    light.ambient = s.ambient;
    if (Light* l = Light::active()) {
        light.direction = l->direction();
        light.color = l->color * l->intensity;
    }

    b.beginFrame(Screen::width(), Screen::height());
    for (Camera* c : cams) {
        Pass p;
        p.view = c->worldToCameraMatrix();
        p.projection = c->projectionMatrix();
        p.cameraPosition = c->transform()->position();
        PixelRect r = c->pixelRect();
        p.x = r.x;
        p.y = r.y;
        p.width = r.width;
        p.height = r.height;
        p.clearColor = c->clearFlags == CameraClear::SolidColor;
        p.clearDepth = c->clearFlags != CameraClear::Nothing;
        p.background = c->backgroundColor;
        p.target = c->targetTexture.get();
        detail::collectDrawItems(*c, s.list);
        b.drawPass(p, s.list, light);
    }
    b.endFrame();
    s.last = b.counters;
}

std::shared_ptr<Texture2D> captureFrame() {
    State& s = st();
    if (!s.backend->drawsPixels() && !s.offscreenFailed) {
        std::string why;
        if (!initOffscreen(&why)) {
            s.offscreenFailed = true;
            log::errorf("render", "cannot capture a frame: {}", why);
        }
    }
    if (!s.gl) return nullptr;
    RenderTexture* previous = s.gl->screenTarget();
    auto target = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24, "capture");
    s.gl->setScreenTarget(target.get());
    renderFrame();
    auto picture = s.gl->readScreen();
    s.gl->setScreenTarget(previous);
    return picture;
}

std::shared_ptr<Texture2D> readPixels(RenderTexture& target) {
    State& s = st();
    if (!s.gl) return nullptr;
    return s.gl->readTarget(target);
}

bool saveScreenshot(const std::string& path) {
    auto picture = captureFrame();
    if (!picture) {
        log::errorf("render", "screenshot '{}' not written: nothing could be drawn", path);
        return false;
    }
    return savePng(*picture, path);
}

}  // namespace eng::render
