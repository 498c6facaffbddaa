/*
 * Decides where per-user files go and remembers the answer for the process. dataDir() settles on
 * the default at first use unless setDataDir() has already stored a path, and both reach the
 * stored path under one mutex.
 */
#include "engine/platform/data_dir.h"

#include "engine/base/log.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace eng::platform {
namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}
std::optional<std::filesystem::path>& current() {
    static std::optional<std::filesystem::path> p;
    return p;
}

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    // If the entry does not fit the buffer, getpwuid_r returns an error and the current directory
    // is used instead.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return ".";
}

bool create(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories() also returns false for a directory that already exists, so success is
    // judged by ec and this test.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        log::errorf("platform", "cannot create the data directory {}: {}", path.string(),
                    ec ? ec.message() : "not a directory");
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path defaultDataDir() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "cubemerge";
    return homeDir() / ".local" / "share" / "cubemerge";
}

std::filesystem::path dataDir() {
    std::lock_guard lock(mutex());
    if (!current()) {
        current() = defaultDataDir();
        create(*current());  // a failure is logged; writes below it will report their own errors
    }
    return *current();
}

bool setDataDir(const std::filesystem::path& path) {
    if (!create(path)) return false;
    std::error_code ec;
    // Made absolute so that a later change of working directory does not move the data; if that
    // fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::lock_guard lock(mutex());
    current() = ec ? path : absolute;
    return true;
}

}  // namespace eng::platform
