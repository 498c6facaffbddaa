#include "engine/platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng::platform {

DataLock::Result DataLock::acquire(const std::filesystem::path& dir, std::string* why) {
    std::filesystem::path wanted = dir.lexically_normal();
    if (!wanted.has_filename() && wanted.has_relative_path()) wanted = wanted.parent_path();  // "a/" is "a"
    if (held() && dir_ == wanted) return Result::Held;
    release();
    const std::filesystem::path file = wanted / kFileName;
    // Close-on-exec: a browser the game opens must not keep the folder locked
    // after the game ends. No-follow: a link planted under the name must not
    // make the game create or lock a file elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int err = errno;
        if (why) *why = "cannot open " + file.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        if (why) *why = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    dir_ = wanted;
    return Result::Held;
}

void DataLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
    dir_.clear();
}

}  // namespace eng::platform
