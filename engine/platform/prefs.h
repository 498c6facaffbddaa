// The persistent preference store: typed int/float/string values by key, kept in one
// JSON file ("prefs.json") in a directory. set/delete change memory; save() hands a
// snapshot to a writer thread that replaces the file atomically; flush() waits for it.
// Use one instance from one thread (the main thread); the writer thread is internal.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

namespace json {
struct BadMember;
}

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";
    // A store is a few kilobytes; a file far beyond that is not one of ours.
    static constexpr std::size_t kMaxStoreBytes = 16u << 20;

    // Loads dir/prefs.json. A file that cannot be read or parsed is renamed to
    // prefs.json.corrupt-<time>, reported as an error, and the store starts empty.
    // A file in which only some keys cannot be read loads the others; it is copied to
    // prefs.json.corrupt-<time> and each unreadable key is reported by name.
    explicit Prefs(const std::filesystem::path& dir);
    // Saves unsaved changes and waits until they are on disk.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A value stored under another type reads as the fallback, as does a missing key.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    // Strings are UTF-8; invalid bytes are stored as U+FFFD.
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Serialises the store and hands the text to the writer; returns at once. The newest
    // text handed over wins; it is on disk a few milliseconds later.
    void save();
    // Saves unsaved changes, then waits until everything handed over is on disk.
    // False when the last write failed (logged; the next save tries again) or when an
    // unreadable file could not be moved aside, so nothing is written over it.
    bool flush();

    const std::filesystem::path& path() const { return path_; }

    // The process-wide store, opened in platform::dataDir() on first use.
    static Prefs& shared();
    // Flushes and closes the shared store; the next shared() reopens it (tests, data dir change).
    static void resetShared();

private:
    using Value = std::variant<int, float, std::string>;
    class Writer;

    void load();
    void setAside(const std::string& reason);
    void keepCopy(const std::string& text, const std::vector<json::BadMember>& bad);
    std::filesystem::path asidePath() const;
    void markDirty() { dirty_ = true; }

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool readOnly_ = false;  // an unreadable file we could not move aside is never overwritten
    std::unique_ptr<Writer> writer_;
};

}  // namespace eng
