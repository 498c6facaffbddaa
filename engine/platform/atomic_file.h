// Durable whole-file replacement: a reader (or a process killed mid-write) sees the
// old content or the new one, never a mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng::platform {

// Writes content to a temporary file beside path, syncs it, renames it over path and
// syncs the directory. On failure returns false with a message in error; path is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

// Reads a whole file. False with a message (and errnoOut set) when it cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string& error, int* errnoOut = nullptr);

}  // namespace eng::platform
