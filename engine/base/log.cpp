/*
 * Sends log entries to memory, stderr and, once a path is set, a file that is rotated by size.
 * write() takes one entry through the steps in turn: error count, capture, console, file. One
 * process-wide State holds the settings, the open file and its running size, and write() and the
 * setters change it under its mutex. The time stamp and the replacing of control bytes apply to
 * the file copy alone.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng::log {
namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t fileBytes = 0;
    std::size_t fileLimit = kDefaultFileLimit;
    std::chrono::system_clock::time_point (*now)() = nullptr;
    Level consoleLevel = Level::Info;
    bool console = true;
    std::vector<Entry> captured;
    int errors = 0;
};

State& state() {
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

// "2026-12-24 16:04:31.409", local time.
void formatStamp(std::chrono::system_clock::time_point t, char (&out)[32]) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    long long milli = ms % 1000;
    // For example, -1500 ms divides into -1 s and -500 ms; this step makes it -2 s and 500 ms, the
    // same instant.
    if (milli < 0) {  // before 1970: floor, not truncate
        milli += 1000;
        --secs;
    }
    std::tm local{};
    localtime_r(&secs, &local);
    const std::size_t n = std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(out + n, sizeof out - n, ".%03lld", milli);
}

// Every entry is one line of the file: a line break inside a message (often quoted
// outside text) is written as "\n", other control bytes as '?', so no message can
// pass for a line of its own.
std::string_view oneLine(std::string_view message, std::string& buffer) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as control bytes.
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; };
    // The result views either message or buffer, so both must outlive it.
    if (std::none_of(message.begin(), message.end(), control)) return message;
    buffer.clear();
    for (char c : message) {
        if (c == '\n') buffer += "\\n";
        else if (c == '\r') buffer += "\\r";
        else buffer.push_back(control(c) ? '?' : c);
    }
    return buffer;
}

// Called with the lock held. The current file becomes "<path>.1" and a fresh one starts.
void rotate(State& s) {
    std::fclose(s.file);
    const std::string older = s.path + ".1";
    std::rename(s.path.c_str(), older.c_str());
    // Mode "w" empties the path even if the rename failed, so the zero count below holds. If the
    // open fails, file becomes null and write() skips the file.
    s.file = std::fopen(s.path.c_str(), "w");
    s.fileBytes = 0;
}

}  // namespace

void write(Level level, std::string_view context, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (level == Level::Error) ++s.errors;
    // Bounded so a runaway error loop cannot eat memory.
    if (s.captured.size() < 100000) s.captured.push_back({level, std::string(context), std::string(message)});
    if (s.console && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(context.size()), context.data(),
                     int(message.size()), message.data());
    }
    if (s.file) {
        std::string buffer;
        message = oneLine(message, buffer);
        char stamp[32];
        formatStamp(s.now ? s.now() : std::chrono::system_clock::now(), stamp);
        // A single line longer than the limit is cut, so one message cannot outgrow it.
        const std::size_t room = s.fileLimit > 256 ? s.fileLimit - 128 : s.fileLimit;
        // With a limit of 1000, room is 872: a 900-byte message is written as 872 bytes and "
        // [cut]".
        const int shown = static_cast<int>(std::min(message.size(), room));
        const int n = std::fprintf(s.file, "%s [%s] %.*s: %.*s%s\n", stamp, levelName(level), int(context.size()),
                                   context.data(), shown, message.data(),
                                   static_cast<std::size_t>(shown) < message.size() ? " [cut]" : "");
        std::fflush(s.file);
        // fprintf returns a negative number on failure, which as an unsigned addend would lower
        // the count or wrap it below zero.
        if (n > 0) s.fileBytes += static_cast<std::size_t>(n);
        // Checked after the write, so the line that reaches the limit is the last one in the old
        // file.
        if (s.fileBytes >= s.fileLimit) rotate(s);
    }
}

bool setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.fileBytes = 0;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) return false;
    // Append mode need not start at the end, so seek there before ftell; the bytes already in the
    // file count towards the limit.
    std::fseek(s.file, 0, SEEK_END);
    const long size = std::ftell(s.file);
    s.fileBytes = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (s.fileBytes >= s.fileLimit) rotate(s);
    return s.file != nullptr;
}

// A smaller limit takes effect at the next write to the file or the next setFile(); nothing is
// rotated here.
void setFileLimit(std::size_t bytes) {
    std::lock_guard lock(state().mutex);
    state().fileLimit = bytes > 0 ? bytes : kDefaultFileLimit;
}

// write() calls now with the mutex held, so the function must not log or call these setters: the
// mutex is not recursive.
void setWallClock(std::chrono::system_clock::time_point (*now)()) {
    std::lock_guard lock(state().mutex);
    state().now = now;
}

void setConsoleLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = level;
}

void setConsoleEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().console = enabled;
}

const std::vector<Entry>& captured() { return state().captured; }

void clearCaptured() {
    std::lock_guard lock(state().mutex);
    state().captured.clear();
    state().errors = 0;
}

int errorCount() { return state().errors; }

// Matches the exact level and searches the message, not the context.
bool contains(std::string_view fragment, Level level) {
    std::lock_guard lock(state().mutex);
    for (const Entry& e : state().captured)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng::log
