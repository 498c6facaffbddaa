// Durable whole-file replacement: a reader (or a process killed mid-write) sees the
// old content or the new one, never a mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng::platform {

// Files written here are the user's alone (mode 0600): the store holds personal data.
// Writes content to a temporary file beside path, syncs it, renames it over path and
// syncs the directory. On failure returns false with a message in error; path is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

// Creates path (which must not exist; a link in its place is refused) readable and
// writable by the user alone, with content. False with a message in error.
bool writeNewPrivateFile(const std::filesystem::path& path, std::string_view content, std::string& error);

// Makes an existing file (never a link's target) readable and writable by the user alone.
bool makePrivate(const std::filesystem::path& path, std::string& error);

// Reads a whole file. False with a message (and errnoOut set) when it cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string& error, int* errnoOut = nullptr);

}  // namespace eng::platform
