// Where the preference store, logs and other per-user files live.
#pragma once

#include <filesystem>

namespace eng::platform {

// The data directory: the one set by setDataDir, else $XDG_DATA_HOME/cubemerge, else
// ~/.local/share/cubemerge. Created on first use.
std::filesystem::path dataDir();

// Uses (and creates) path as the data directory. False, logged, and no change when it
// cannot be created.
bool setDataDir(const std::filesystem::path& path);

// The default location, without creating it.
std::filesystem::path defaultDataDir();

}  // namespace eng::platform
