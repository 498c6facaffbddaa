/*
 * Sends a log line to as many as three places: a list in memory, stderr when the level is high
 * enough, and an append-mode file when one is open. Lines pass through write, which holds the
 * mutex for the whole call so that output from different threads does not mix. The other functions
 * configure, query or reset the same single state.
 */
#include "engine/base/log.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    Level consoleLevel = Level::Info;
    std::vector<Entry> captured;
    int errors = 0;
};

State& state() {
    // Created on first use, so logging also works from static initialisers that run before this
    // file's own.
    static State s;
    return s;
}

const char* levelName(Level l) {
    switch (l) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

}  // namespace

void write(Level level, std::string_view context, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Counted apart from the capture, so the error count stays right after the list has reached
    // its limit.
    if (level == Level::Error) ++s.errors;
    // Bounded so a runaway error loop cannot eat memory.
    if (s.captured.size() < 100000) s.captured.push_back({level, std::string(context), std::string(message)});
    // Relies on Level being declared from least to most severe.
    if (level >= s.consoleLevel) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(context.size()), context.data(),
                     int(message.size()), message.data());
    }
    if (s.file) {
        auto now = std::chrono::system_clock::now();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        std::fprintf(s.file, "%lld [%s] %.*s: %.*s\n", static_cast<long long>(ms), levelName(level),
                     int(context.size()), context.data(), int(message.size()), message.data());
        // Flushed per line so the log is complete up to the last message if the program crashes.
        std::fflush(s.file);
    }
}

bool setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open returns false and
    // leaves file logging off.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setConsoleLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = level;
}

const std::vector<Entry>& captured() { return state().captured; }

void clearCaptured() {
    std::lock_guard lock(state().mutex);
    state().captured.clear();
    state().errors = 0;
}

int errorCount() { return state().errors; }

// Matches the exact level, not a minimum, and searches the message but not the context. An empty
// fragment matches any entry of that level.
bool contains(std::string_view fragment, Level level) {
    std::lock_guard lock(state().mutex);
    for (const Entry& e : state().captured)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng::log
