// Logging: message, warning and error with a context tag. Lines go to stderr and,
// once a file is set, to the log file; tests can capture them.
#pragma once

#include <chrono>
#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level;
    std::string context;
    std::string message;
};

void write(Level level, std::string_view context, std::string_view message);

inline void info(std::string_view context, std::string_view message) { write(Level::Info, context, message); }
inline void warn(std::string_view context, std::string_view message) { write(Level::Warning, context, message); }
inline void error(std::string_view context, std::string_view message) { write(Level::Error, context, message); }

template <class... A>
void infof(std::string_view context, fmt::format_string<A...> f, A&&... args) {
    write(Level::Info, context, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void warnf(std::string_view context, fmt::format_string<A...> f, A&&... args) {
    write(Level::Warning, context, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void errorf(std::string_view context, fmt::format_string<A...> f, A&&... args) {
    write(Level::Error, context, fmt::format(f, std::forward<A>(args)...));
}

// Appends to this file from now on (created if missing). Empty path closes it.
// Lines start with the local date-time to the millisecond ("2026-12-24 16:04:31.409").
// When the file reaches the size limit it becomes "<path>.1" (replacing the older one)
// and a new file starts, so a long run keeps at most two files.
bool setFile(const std::string& path);
// Size at which the file is rotated; 1 MiB unless set.
void setFileLimit(std::size_t bytes);
constexpr std::size_t kDefaultFileLimit = 1u << 20;
// The wall clock of the file's time stamps (the system clock unless set; null restores it).
void setWallClock(std::chrono::system_clock::time_point (*now)());
// Minimum level written to stderr (the file and the capture take everything).
void setConsoleLevel(Level level);
// Nothing reaches stderr while off (fuzzers, which log on every bad input).
void setConsoleEnabled(bool enabled);

// Everything logged since the last clear, for tests and the --stats error count.
const std::vector<Entry>& captured();
void clearCaptured();
int errorCount();
bool contains(std::string_view fragment, Level level);

}  // namespace eng::log
