/*
 * Turns live cameras, renderers and the active light into backend passes. One State holds the
 * backend and the lists reused between frames. install() hooks renderFrame() into the runtime's
 * Render phase; each call orders the cameras, then builds one camera's sorted draw list and hands
 * it to the backend before moving to the next. Drawing starts on the null backend, where
 * renderFrame() returns early, until useOpenGL() or initOffscreen() swaps in a GL one.
 * captureFrame() runs the same path into a temporary texture.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cstdint>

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
    // Non-owning view of `backend` while that is the GL one, otherwise null; the two must change
    // together.
    GLBackend* gl = nullptr;
    std::unique_ptr<OffscreenContext> offscreen;
    std::shared_ptr<RenderTexture> offscreenScreen;
    Runtime* installedOn = nullptr;
    int systemId = 0;
    std::vector<Camera*> frameCameras;
    std::vector<DrawItem> items;
    FrameCounters last;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
    // Set once captureFrame() fails to get a context, so later captures neither retry nor log that
    // error again.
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
    // Drops the low four address bits and keeps twenty, so an id fits its field in the draw key.
    // Ids may collide, which costs grouping only, as the item keeps the real pointers.
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(p) >> 4) & 0xFFFFFu);
}

// Applies only to an offscreen context, which has no window framebuffer to draw into. The texture
// is replaced whenever the Screen size differs from its own, and the backend is then given the new
// pointer.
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

void collectDrawItems(const Camera& cam, std::vector<DrawItem>& out) {
    out.clear();
    Vec3 camPos = cam.transform()->position();
    for (Renderer* r : Renderer::all()) {
        if (!r->visible || !r->isActiveAndEnabled() || !cam.seesLayer(r->gameObject()->layer())) continue;
        Mat4 model;
        const Mesh* mesh = r->meshForCamera(cam, model);
        if (!mesh || mesh->positions.empty()) continue;
        // Passes cover the larger of the two counts. Two submeshes with one material draw only
        // submesh 0; one submesh with two materials is drawn twice, the second time with slot 1.
        int subs = std::max(1, mesh->subMeshCount());
        int mats = r->materialCount();
        int passes = std::max(subs, mats);
        // The translation column of the matrix, so distance is measured to the object's origin and
        // is the same for all its submeshes.
        Vec3 pos{model.m[12], model.m[13], model.m[14]};
        float dist = Vec3::distance(pos, camPos);
        for (int i = 0; i < passes; ++i) {
            const Material* mat = i < mats ? r->sharedMaterial(i).get() : nullptr;
            if (!mat) {
                // Only slot 0 falls back to the default material, so a renderer without materials
                // still shows its body while empty overlay slots are skipped.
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
            d.scissored = r->scissorFor(d.submesh, d.scissor);
            // Transparent materials start at 3000 or later, but sortingOrder is added afterwards
            // and can cross that line: a transparent queue of 2000 becomes 3000, and with
            // sortingOrder -10 ends at 2990. The clamp keeps the sum within the key's 16 bits.
            int queue = d.transparent ? std::max(mat->renderQueue, 3000) : mat->renderQueue;
            queue = std::clamp(queue + r->sortingOrder, 0, 0xFFFF);
            // queue | slot | program | material | mesh: bodies before overlays, then fewest state changes.
            d.key = (static_cast<uint64_t>(queue) << 48) | (static_cast<uint64_t>(std::min(i, 15)) << 44) |
                    (static_cast<uint64_t>(mat->shader == ShaderKind::Lit ? 0 : 1) << 43) |
                    (static_cast<uint64_t>(idOf(mat)) << 22) | static_cast<uint64_t>(idOf(mesh) & 0x3FFFFFu);
            out.push_back(d);
        }
    }
    // The queue decides first, then opaque goes before transparent. Within a queue, transparent
    // items at distances 5 and 9 draw 9 first, so nearer ones blend over farther ones; at equal
    // distance the lower slot leads, keeping an overlay on top of its body. Opaque items compare
    // whole keys, so distance plays no part.
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        uint64_t qa = a.key >> 48, qb = b.key >> 48;
        if (qa != qb) return qa < qb;
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) {
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.slot < b.slot;
        }
        return a.key < b.key;
    });
}

}  // namespace detail

void useNullBackend() {
    State& s = st();
    s.backend = std::make_unique<NullBackend>();
    s.gl = nullptr;
    s.offscreenScreen.reset();
    s.offscreen.reset();
}

// The new backend is created before the old one is touched, so a failure leaves the current one in
// place.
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

// The order matters: the texture and backend go while their context still exists, and the
// offscreen context goes last.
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

// With the null backend this returns before the counters are copied, so lastFrameCounters() keeps
// the figures of the last frame drawn.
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
        // A texture camera at depth 5 runs before screen cameras at -1 and 0, which then follow in
        // that order.
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        return ta != tb ? ta : a->depth < b->depth;
    };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);

    Lighting light;
    light.ambient = s.ambient;
    // Without an active light only the ambient term is set here; direction and colour keep
    // Lighting's defaults.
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
        // Any clear mode except Nothing clears depth, while colour is cleared for SolidColor
        // alone.
        p.clearDepth = c->clearFlags != CameraClear::Nothing;
        p.background = c->backgroundColor;
        p.target = c->targetTexture.get();
        // The list is drawn before the next camera's is collected, because items point at meshes
        // that a renderer may rebuild per camera, and s.items itself is reused.
        detail::collectDrawItems(*c, s.items);
        b.drawPass(p, s.items, light);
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
    // Put back before returning, since `target` is released when this function ends.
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
