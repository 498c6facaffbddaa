// Settings that are not built into the code: service unit ids and keys,
// simulator knobs, document addresses. Every key and its type come from the
// shipped defaults file; later sources win: defaults, the settings file in the
// data folder, environment variables (CUBEMERGE_ + the key upper-cased, dots
// as underscores), then --set KEY=VALUE. A bad value from a file or the
// environment is logged and the earlier value kept; a bad --set is refused.
// A file is read only when it is a regular file of at most 1 MiB, and member
// by member: a value that cannot be read spoils its own key only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Settings {
public:
    enum class Type { Int, Float, Bool, String };

    // The process's settings; the shipped defaults ("config/settings.json"
    // under the asset root) are read on first use.
    static Settings& shared();

    // Reads the defaults (a flat JSON object); false, logged, when unreadable.
    bool loadDefaults(const std::filesystem::path& file);
    // The same from text; name stands for the file in messages.
    bool loadDefaultsText(std::string_view text, std::string_view name);
    // Declares one key with its default (tests, or code that owns a key).
    void declare(std::string key, Type type, std::string defaultText);

    // The data folder's settings file, if there is one.
    void applyFile(const std::filesystem::path& file);
    // The same from text; name stands for the file in messages.
    void applyText(std::string_view text, std::string_view name);
    void applyEnvironment(const std::function<const char*(const char*)>& getenv = nullptr);
    // One "KEY=VALUE"; returns what was wrong, empty when taken.
    std::string applyOverride(std::string_view keyValue);

    bool has(std::string_view key) const;
    long long getInt(std::string_view key, long long fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    // Where the value in force came from: "default", "file", "environment", "command line".
    std::string sourceOf(std::string_view key) const;

    static std::string environmentName(std::string_view key);
    void clear();

private:
    struct Entry {
        Type type = Type::String;
        std::string text;  // the value in force, canonical text
        std::string source = "default";
    };
    // Checks text against the key's type; on success writes the canonical text.
    static bool convert(Type type, std::string_view text, std::string& out, std::string& why);
    std::string set(std::string_view key, std::string_view text, const char* source);
    const Entry* find(std::string_view key) const;

    std::map<std::string, Entry, std::less<>> entries_;
    bool defaultsTried_ = false;
};

}  // namespace eng
