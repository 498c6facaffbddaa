/*
 * Defines the entry point pointers and fills them by expanding the list macro twice, once for each
 * job.
 */
#include "engine/render/gl_api.h"

#include <string>

#include "engine/base/log.h"

namespace eng::gl {

#define CM_GL_DEFINE(type, name) type name = nullptr;
CM_GL_FUNCTIONS(CM_GL_DEFINE)
#undef CM_GL_DEFINE

namespace {
bool g_loaded = false;
}

// Carries on after a miss so that the log names all absent functions at once.
bool load(ProcLoader loader) {
    std::string missing;
#define CM_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(loader("gl" #name));                      \
    if (!name) missing += " gl" #name;
    CM_GL_FUNCTIONS(CM_GL_LOAD)
#undef CM_GL_LOAD
    g_loaded = missing.empty();
    if (!g_loaded) log::errorf("render", "OpenGL entry points missing:{}", missing);
    return g_loaded;
}

bool loaded() { return g_loaded; }

}  // namespace eng::gl
