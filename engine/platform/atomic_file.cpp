/*
 * Writes, restricts and reads files through POSIX descriptors, reporting failure as false plus a
 * message built from errno. A replacement fills a temporary file next to the target, syncs it,
 * renames it over the target and then syncs the directory. That order matters: renaming before the
 * sync could leave the new name pointing at incomplete data after a crash. Creating a new file
 * skips the rename and relies on an exclusive open instead.
 */
#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fmt/format.h>
#include <unistd.h>
#include <vector>

namespace eng::platform {
namespace {

std::string describe(const char* what, const std::filesystem::path& p, int err) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(err));
}

// One write may take only part of the data, so the loop drops what was accepted and goes on; a
// signal before any byte was written just repeats the call. On false, errno still belongs to the
// failed write.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool syncDirectory(const std::filesystem::path& dir) {
    // A bare file name such as "a.json" has an empty parent path, which stands for the current
    // directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
    // A unique name per write, so two writers can never interleave inside one temp file.
    std::string tmpl = path.string() + ".tmp-XXXXXX";
    // mkostemp replaces the six X characters in place, so it needs a writable, NUL-terminated
    // buffer; afterwards name holds the real file name.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot create a temporary file for", path, errno);
        return false;
    }
    const std::filesystem::path tmp(name.data());
    // The user's alone from its first byte, whatever the umask.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        // Saved first, because close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        error = describe("cannot restrict the temporary file for", path, err);
        return false;
    }
    // Callers pass errno by value, so it is read before the cleanup here can change it.
    auto fail = [&](const char* what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        error = describe(what, tmp, err);
        return false;
    };
    if (!writeAll(fd, content)) return fail("cannot write", errno);
    if (::fsync(fd) != 0) return fail("cannot sync", errno);
    int closed = ::close(fd);
    // The descriptor is given up even when close failed, so fail must not close it again.
    fd = -1;
    if (closed != 0) return fail("cannot close", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename into place", errno);
    // The rename is only durable once the directory entry is on disk.
    if (!syncDirectory(path.parent_path())) {
        error = describe("cannot sync the directory of", path, errno);
        return false;
    }
    return true;
}

bool writeNewPrivateFile(const std::filesystem::path& path, std::string_view content, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = describe("cannot create", path, errno);
        return false;
    }
    // The mode given to open is cut down by the umask; fchmod sets exactly 0600. The chain stops
    // at the first failure, leaving its errno for the message.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    const int err = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(path.c_str());
        error = describe("cannot write", path, err);
    }
    return ok;
}

bool makePrivate(const std::filesystem::path& path, std::string& error) {
    // Non-blocking, so opening a FIFO does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = describe("cannot open", path, errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // The mask includes the set-id and sticky bits, so a file carrying one of those is reset to
    // plain 0600 too.
    if (ok && (st.st_mode & 07777) != (S_IRUSR | S_IWUSR)) ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    if (!ok) error = describe("cannot restrict", path, errno);
    ::close(fd);
    return ok;
}

bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string& error, int* errnoOut) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto fail = [&](const char* what) {
        // Taken before close, which may change errno. After a failed read, out can hold the part
        // read so far.
        int err = errno;
        if (errnoOut) *errnoOut = err;
        if (fd >= 0) ::close(fd);
        error = describe(what, path, err);
        return false;
    };
    if (fd < 0) return fail("cannot open");
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot read");
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (errnoOut) *errnoOut = 0;
    return true;
}

}  // namespace eng::platform
