// Linked into every test binary. The leak checker stops every thread of the
// process at exit, and its tracer can crash on a thread that is starting or
// ending at that moment: a GL driver (Mesa's software rasteriser among them)
// runs threads of its own, so a test that drew could fail after passing, now
// and then. cm_test therefore turns the exit leak check off for binaries
// registered with GL and marks every other one with CM_TEST_LEAK_CHECKED=1.
// A marked process that loads a GL driver anyway fails here, at every run and
// in every build, naming the driver, instead of now and then under sanitizers.
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// GL vendor libraries (libglvnd's libEGL_mesa, libGLX_nvidia...) and Mesa's drivers;
// the dispatch libraries every renderer links (libEGL.so.1, libGL.so.1) start nothing.
bool isGlDriver(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return std::strncmp(name, "libEGL_", 7) == 0 || std::strncmp(name, "libGLX_", 7) == 0 ||
           std::strstr(name, "_dri.so") != nullptr || std::strncmp(name, "libgallium", 10) == 0;
}

int findDriver(dl_phdr_info* info, size_t, void* found) {
    if (!info->dlpi_name || !isGlDriver(info->dlpi_name)) return 0;
    *static_cast<std::string*>(found) = info->dlpi_name;
    return 1;
}

void failIfDriverLoaded() {
    const char* marked = std::getenv("CM_TEST_LEAK_CHECKED");
    if (!marked || std::strcmp(marked, "1") != 0) return;
    std::string driver;
    dl_iterate_phdr(findDriver, &driver);
    if (driver.empty()) return;
    std::fprintf(stderr,
                 "\nThis test loaded the GL driver %s, but its binary is registered without GL, so the leak "
                 "checker would stop the driver's threads at exit and can crash doing so. Add GL to its "
                 "cm_test(...) or move the test into a binary that has it.\n",
                 driver.c_str());
    std::fflush(nullptr);
    // Before the leak check, which runs after every handler registered later than it.
    _exit(1);
}

// Registered after the sanitizer's own exit handler, so it runs first.
const int kRegistered = std::atexit(failIfDriverLoaded);

}  // namespace
