// Reading a file that outside input names or fills (a settings file, a values file
// named by a setting): only a regular file, only up to a size. A FIFO or a device
// would block the reader or never end; a huge file would be read whole into memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng::platform {

struct InputFile {
    enum class Fault { None, Missing, NotRegular, TooLarge, Unreadable };
    Fault fault = Fault::None;
    std::string text;    // the whole file when fault is None
    std::string reason;  // why not, short and without the path: "is not a regular file (a FIFO)"
    explicit operator bool() const { return fault == Fault::None; }
};

// The file's bytes when it is a regular file of at most maxBytes. The type and size
// are checked before it is opened, and again on the open file (it can be swapped in
// between); it is opened non-blocking, so nothing here can wait on a writer.
InputFile readInputFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace eng::platform
