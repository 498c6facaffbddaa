/*
 * Reads a file of limited size into memory, turning each obstacle into a fault and a short reason.
 * The path is examined first, then opened, and the open descriptor goes through the same check,
 * since the path may lead to another file by then. The read loop enforces the limit once more by
 * counting bytes. Text is filled only when the fault stays None.
 */
#include "engine/platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace eng::platform {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

// The type and size of what path is (or what fd is open on); None when it may be read.
InputFile check(const struct stat& st, std::size_t maxBytes) {
    // The size is compared only for regular files; for other kinds st_size says nothing about how
    // much a read would deliver.
    InputFile r;
    if (!S_ISREG(st.st_mode)) {
        r.fault = InputFile::Fault::NotRegular;
        r.reason = fmt::format("is not a regular file ({})", kindOf(st.st_mode));
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.fault = InputFile::Fault::TooLarge;
        r.reason = fmt::format("is larger than {} bytes ({} bytes)", maxBytes, static_cast<long long>(st.st_size));
    }
    return r;
}

InputFile failed(InputFile::Fault fault, const char* what, int err) {
    InputFile r;
    r.fault = fault;
    r.reason = fmt::format("{} ({})", what, std::strerror(err));
    return r;
}

}  // namespace

InputFile readInputFile(const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        return err == ENOENT ? failed(InputFile::Fault::Missing, "does not exist", err)
                             : failed(InputFile::Fault::Unreadable, "cannot be examined", err);
    }
    // Before opening: opening a FIFO waits for a writer, and a device can act on an open.
    if (InputFile r = check(st, maxBytes); !r) return r;

    // If a FIFO or terminal has taken the file's place since stat, O_NONBLOCK keeps the open from
    // waiting and O_NOCTTY keeps the terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return failed(errno == ENOENT ? InputFile::Fault::Missing : InputFile::Fault::Unreadable,
                              "cannot be opened", errno);
    InputFile r;
    if (::fstat(fd, &st) != 0) r = failed(InputFile::Fault::Unreadable, "cannot be examined", errno);
    else r = check(st, maxBytes);
    if (r) {
        // The limit holds while reading too: the file may grow after fstat.
        r.text.resize(static_cast<std::size_t>(st.st_size) + 1);
        // The spare byte lets an unchanged file finish without growing the buffer: for 100 bytes
        // the buffer is 101, the first read can bring 100, and the next has room for one and
        // returns 0.
        std::size_t have = 0;
        for (;;) {
            if (have == r.text.size()) {
                if (have > maxBytes) break;
                // Capped at one byte past the limit, enough to prove the file too large. With
                // maxBytes 10000, a full buffer of 101 grows to 4298, then to 10001.
                r.text.resize(std::min(maxBytes + 1, have * 2 + 4096));
            }
            const ssize_t n = ::read(fd, r.text.data() + have, r.text.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Replaces the whole result, so the partial text goes too and both branches after
                // the loop are skipped.
                r = failed(InputFile::Fault::Unreadable, "cannot be read", errno);
                break;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        if (r && have > maxBytes) {
            r.fault = InputFile::Fault::TooLarge;
            r.reason = fmt::format("is larger than {} bytes", maxBytes);
            r.text.clear();
        } else if (r) {
            // Cuts off the unused tail of the buffer, which resize had filled with zero bytes.
            r.text.resize(have);
        }
    }
    ::close(fd);
    return r;
}

}  // namespace eng::platform
