/*
 * Opens an EGL display, then tries context kinds in order of preference and keeps the first one
 * that can be made current. A context returned by create is therefore already current on the
 * calling thread, ready for GL functions to be loaded through procAddress. A failed attempt
 * releases what it made and may add to a text of reasons, which reaches the caller only if no
 * attempt succeeds. The display outlives the object; its context and surface do not.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <fmt/format.h>

#include "engine/base/log.h"

namespace eng::render {

namespace {

bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    // Accepts whole names only: a match must start the list or follow a space, and end at a space
    // or the terminator. Otherwise a longer name that merely contains this one would count.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay openDisplay(bool& surfaceless) {
    // EGL answers null here when it has no client extensions, and hasExtension treats null as not
    // found, so the default display is tried.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    surfaceless = false;
    if (hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
                surfaceless = true;
                return d;
            }
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(Api api, std::string* why) {
    auto fail = [why](std::string reason) -> std::unique_ptr<OffscreenContext> {
        if (why) *why = reason;
        log::infof("render", "no offscreen GL context: {}", reason);
        return nullptr;
    };
    bool surfaceless = false;
    EGLDisplay d = openDisplay(surfaceless);
    if (d == EGL_NO_DISPLAY) return fail("no EGL display");
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = d;

    struct Attempt {
        EGLenum api;
        EGLint renderable;
        ShaderDialect dialect;
        // Room for three pairs and EGL_NONE, 3 * 2 + 1 = 7; the ES row needs five and pads with
        // zeros that EGL does not read.
        EGLint attribs[7];
    };
    const Attempt attempts[] = {
        {EGL_OPENGL_API, EGL_OPENGL_BIT, ShaderDialect::Glsl330,
         {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
          EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE}},
        {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, ShaderDialect::GlslEs300,
         {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE, 0, 0}},
    };
    std::string reasons;
    for (const Attempt& a : attempts) {
        if (api == Api::DesktopGL && a.api != EGL_OPENGL_API) continue;
        if (api == Api::GLES && a.api != EGL_OPENGL_ES_API) continue;
        // eglCreateContext makes a context for the API bound at that moment, so this has to come
        // first.
        if (!eglBindAPI(a.api)) continue;
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, a.renderable,
                                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1) {
            reasons += " no config;";
            continue;
        }
        EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, a.attribs);
        if (ctx == EGL_NO_CONTEXT) {
            reasons += fmt::format(" context refused (0x{:x});", eglGetError());
            continue;
        }
        EGLSurface surface = EGL_NO_SURFACE;
        if (!surfaceless) {
            const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
            surface = eglCreatePbufferSurface(d, config, pb);
        }
        // makeCurrent reads these fields, so they are set before the test and cleared after a
        // failure; the destructor would otherwise destroy the same handles again.
        c->context_ = ctx;
        c->surface_ = surface;
        c->dialect_ = a.dialect;
        if (c->makeCurrent()) return c;
        reasons += " cannot make current;";
        eglDestroyContext(d, ctx);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(d, surface);
        c->context_ = nullptr;
        c->surface_ = nullptr;
    }
    return fail("EGL:" + reasons);
}

OffscreenContext::~OffscreenContext() {
    auto d = static_cast<EGLDisplay>(display_);
    if (!d) return;
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
    if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
    // The display stays initialised: EGL displays are shared per process.
}

bool OffscreenContext::makeCurrent() {
    // Null equals EGL_NO_SURFACE, which is what the surfaceless platform binds.
    auto s = static_cast<EGLSurface>(surface_);
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), s, s, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void* OffscreenContext::procAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace eng::render
