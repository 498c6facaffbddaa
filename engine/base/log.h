// Logging: message, warning and error with a context tag. Lines go to stderr and,
// once a file is set, to the log file; tests can capture them.
#pragma once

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
bool setFile(const std::string& path);
// Minimum level written to stderr (the file and the capture take everything).
void setConsoleLevel(Level level);

// Everything logged since the last clear, for tests and the --stats error count.
const std::vector<Entry>& captured();
void clearCaptured();
int errorCount();
bool contains(std::string_view fragment, Level level);

}  // namespace eng::log
