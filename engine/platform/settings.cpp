/*
 * Keeps a table of typed settings and lays values from several sources over it. Defaults declare
 * the keys and fix their types; after that, files, environment and command line all go through
 * set(), which takes only a declared key and text that convert() accepts for its type. Values are
 * stored as checked text and parsed again by the getters. Sources carry no rank: the last call
 * wins, so defaults must be loaded first and the others applied from weakest to strongest.
 */
#include "engine/platform/settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/base/text_excerpt.h"
#include "engine/platform/input_file.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"

namespace eng {
namespace {

// Registers the hook during static initialisation; the comma operator makes the constant true
// whatever registerReset() returns.
const bool kReset = (registerReset(&kReset, [] { Settings::shared().clear(); }), true);

// A flat JSON object, or a discarded value. The depth is checked first: the
// parser's own walks recurse, and a settings file is the player's to edit.
nlohmann::json parseFlat(std::string_view text, std::string_view name) {
    std::size_t where = 0;
    if (!json::withinDepth(text, &where)) {
        log::errorf("settings", "'{}' is nested deeper than {} levels at byte {}", name, json::kMaxDepth, where);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // With exceptions turned off, a syntax error also comes back as a discarded value, which the
    // caller's is_object() test refuses.
    return nlohmann::json::parse(text, nullptr, false);
}

// A JSON value as settings text: strings as they are, the rest as JSON writes them.
template <class Json>
bool jsonToText(const Json& v, std::string& out) {
    // The unsigned test must come before the integer one, which is true for unsigned numbers as
    // well. 18446744073709551615 thus keeps its digits and is later refused by convert() as out of
    // range, instead of turning into -1. Null, arrays and objects give false.
    if (v.is_string()) out = v.template get<std::string>();
    else if (v.is_boolean()) out = v.template get<bool>() ? "true" : "false";
    else if (v.is_number_unsigned()) out = std::to_string(v.template get<std::uint64_t>());
    else if (v.is_number_integer()) out = std::to_string(v.template get<std::int64_t>());
    else if (v.is_number()) out = v.dump();
    else return false;
    return true;
}

// The file's text, or empty with the reason logged. Settings files are small; the
// limit keeps a huge or endless file (a FIFO, a device) from being read at all.
constexpr std::size_t kMaxFileBytes = 1 << 20;

bool readSettingsFile(const std::filesystem::path& file, const char* what, std::string& text) {
    platform::InputFile in = platform::readInputFile(file, kMaxFileBytes);
    // A missing file is not logged here, because having no settings file is normal; loadDefaults()
    // adds its own message.
    if (in.fault == platform::InputFile::Fault::Missing) return false;
    if (!in) {
        log::errorf("settings", "{} '{}' {}; {}", what, excerpt(file.filename().string()), in.reason,
                    "its settings are ignored");
        return false;
    }
    text = std::move(in.text);
    return true;
}

}  // namespace

Settings& Settings::shared() {
    static Settings s;
    if (!s.defaultsTried_) {
        // Set before the attempt, so a missing or broken defaults file is not tried again on every
        // call. clear() rearms it.
        s.defaultsTried_ = true;
        const auto file = resources::assetRoot() / "config" / "settings.json";
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) s.loadDefaults(file);
    }
    return s;
}

// Drops the declared keys along with their values, so set() refuses everything until defaults are
// loaded again. For the shared object the next shared() call does that.
void Settings::clear() {
    entries_.clear();
    defaultsTried_ = false;
}

// out is written only on success. why is worded to follow a name, as in "default of 'x' needs a
// whole number".
bool Settings::convert(Type type, std::string_view text, std::string& out, std::string& why) {
    switch (type) {
        case Type::Int: {
            long long v = 0;
            // from_chars skips no spaces and takes no plus sign, and the whole text must be used
            // up: "12" passes, while "+12", " 12" and "12px" fail, as does a number beyond long
            // long.
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
                why = "needs a whole number";
                return false;
            }
            // Written back from the number, so "007" is stored as "7".
            out = std::to_string(v);
            return true;
        }
        case Type::Float: {
            // strtod needs a terminated string, which a string_view does not promise.
            std::string s(text);
            char* end = nullptr;
            double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
            // The end test refuses trailing text such as "1.5x"; isfinite() refuses "nan", "inf"
            // and an overflow such as "1e999".
            if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) {
                why = "needs a finite number";
                return false;
            }
            // Kept as written, unlike an Int: "1.50" stays "1.50" for getString().
            out = s;
            return true;
        }
        // Both spellings are reduced to "true" or "false", since getBool() compares with "true"
        // alone. Other forms, "True" among them, are refused.
        case Type::Bool:
            if (text == "true" || text == "1") out = "true";
            else if (text == "false" || text == "0") out = "false";
            else {
                why = "needs true or false";
                return false;
            }
            return true;
        case Type::String:
            // JSON can carry a NUL as an escape, and code that reads the value through c_str()
            // would see it cut short there.
            if (text.find('\0') != std::string_view::npos) {
                why = "holds a NUL character";
                return false;
            }
            out = std::string(text);
            return true;
    }
    return false;
}

void Settings::declare(std::string key, Type type, std::string defaultText) {
    Entry e;
    e.type = type;
    std::string why;
    // A default that does not fit is logged, but the key is declared all the same with empty text,
    // so a later source can still fill it.
    if (!convert(type, defaultText, e.text, why)) log::errorf("settings", "default of '{}' {}", excerpt(key), why);
    // Declaring a key again replaces its entry, which puts value and source back to the default.
    entries_[std::move(key)] = std::move(e);
}

bool Settings::loadDefaults(const std::filesystem::path& file) {
    std::string text;
    if (!readSettingsFile(file, "the defaults", text)) {
        log::errorf("settings", "cannot read the defaults '{}'", file.string());
        return false;
    }
    return loadDefaultsText(text, file.string());
}

bool Settings::loadDefaultsText(std::string_view text, std::string_view name) {
    nlohmann::json j = parseFlat(text, name);
    if (!j.is_object()) {
        log::errorf("settings", "the defaults '{}' are not a JSON object", name);
        return false;
    }
    for (auto& [key, v] : j.items()) {
        // The way a default is written fixes the type for good: 5 makes an Int that later refuses
        // "2.5", while 5.0 makes a Float. Null, arrays and objects land on String here but are
        // dropped by jsonToText() below.
        Type t = v.is_boolean()          ? Type::Bool
                 : v.is_number_integer() ? Type::Int
                 : v.is_number()         ? Type::Float
                                         : Type::String;
        std::string textValue;
        if (!jsonToText(v, textValue)) {
            // Only this key is lost; the rest still load and the result is still true.
            log::errorf("settings", "default of '{}' is not a plain value", excerpt(key));
            continue;
        }
        declare(key, t, textValue);
    }
    return true;
}

// Returns the reason as a phrase for the caller to put behind the key, or empty text when the
// value was taken. On failure the entry keeps its earlier text and source.
std::string Settings::set(std::string_view key, std::string_view text, const char* source) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return "is not a known setting";
    std::string out, why;
    if (!convert(it->second.type, text, out, why)) return why + " (got '" + excerpt(text) + "')";
    it->second.text = std::move(out);
    it->second.source = source;
    return {};
}

void Settings::applyFile(const std::filesystem::path& file) {
    std::string text;
    if (readSettingsFile(file, "the settings file", text)) applyText(text, file.filename().string());
}

void Settings::applyText(std::string_view text, std::string_view name) {
    // Member by member, as the preference store reads: a value that cannot be read (a
    // number beyond range, nesting too deep) spoils its own key only.
    std::string error;
    std::vector<json::BadMember> bad;
    const std::optional<json::Value> j = json::parseObjectByMember(text, error, bad);
    if (!j) {
        log::errorf("settings", "'{}' is not a JSON object ({}); its settings are ignored", excerpt(name), error);
        return;
    }
    // Known keys are short printable ASCII, so a bad member's name is the key itself.
    std::set<std::string, std::less<>> mended;
    for (const json::BadMember& m : bad) {
        // A value mended for the store (invalid UTF-8 replaced) is not what was meant here:
        // an advert unit or an address with a replaced byte would only fail later.
        if (m.kept) mended.insert(m.name);
        const char* why = m.kept ? "holds invalid UTF-8" : m.reason.c_str();
        log::errorf("settings", "'{}' in {}: {}; kept {}", excerpt(m.name), excerpt(name), excerpt(why, 80),
                    find(m.name) ? "the earlier value" : "nothing");
    }
    for (const auto& [key, v] : j->items()) {
        // A mended member is still in the parsed object, so it has to be passed over here; the
        // loop above has already reported it.
        if (mended.contains(key)) continue;
        std::string textValue;
        // Only the text has to fit the declared type, not the JSON kind: "5" in quotes is accepted
        // for an Int key, and a bare 5 for a String key.
        std::string err = jsonToText(v, textValue) ? set(key, textValue, "file") : "is not a plain value";
        if (!err.empty()) log::errorf("settings", "'{}' in {}: {}; kept {}", excerpt(key), excerpt(name), err,
                                      find(key) ? "the earlier value" : "nothing");
    }
}

// "ads.unit-id" becomes CUBEMERGE_ADS_UNIT_ID. Keys that differ only in dot and dash share one
// variable, which then sets both.
std::string Settings::environmentName(std::string_view key) {
    std::string name = "CUBEMERGE_";
    for (char c : key) name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Settings::applyEnvironment(const std::function<const char*(const char*)>& getenv) {
    // Goes by the declared keys, so variables that match none are never noticed. set() changes
    // entries in place and adds none, which keeps this loop's iterator valid.
    for (auto& [key, entry] : entries_) {
        const std::string name = environmentName(key);
        const char* v = getenv ? getenv(name.c_str()) : std::getenv(name.c_str());
        // Only an unset variable is skipped. An empty one is applied: it empties a String key and
        // is refused for the other types.
        if (!v) continue;
        std::string err = set(key, v, "environment");
        if (!err.empty()) log::errorf("settings", "{}: {}; kept the earlier value", name, err);
    }
}

std::string Settings::applyOverride(std::string_view keyValue) {
    // Splits at the first '=', so the value may contain more: "a.b=x=y" sets "a.b" to "x=y".
    // "KEY=" passes empty text on to set().
    size_t eq = keyValue.find('=');
    if (eq == std::string_view::npos || eq == 0) return "--set needs KEY=VALUE (got '" + excerpt(keyValue) + "')";
    std::string_view key = keyValue.substr(0, eq);
    std::string err = set(key, keyValue.substr(eq + 1), "command line");
    return err.empty() ? err : "--set " + excerpt(key) + ": " + err;
}

// The pointer leads into the map and must not be kept across clear().
const Settings::Entry* Settings::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

long long Settings::getInt(std::string_view key, long long fallback) const {
    const Entry* e = find(key);
    // A key of another type gives the fallback, even a Float holding a whole number.
    if (!e || e->type != Type::Int) return fallback;
    return std::strtoll(e->text.c_str(), nullptr, 10);
}

double Settings::getDouble(std::string_view key, double fallback) const {
    const Entry* e = find(key);
    // An Int is accepted too, so a default written as 5 can be read as 5.0.
    if (!e || (e->type != Type::Float && e->type != Type::Int)) return fallback;
    return std::strtod(e->text.c_str(), nullptr);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const Entry* e = find(key);
    if (!e || e->type != Type::Bool) return fallback;
    return e->text == "true";
}

// Works for every type and gives the stored text, for example "true" for a Bool that was set with
// "1".
std::string Settings::getString(std::string_view key, std::string fallback) const {
    const Entry* e = find(key);
    return e ? e->text : fallback;
}

std::string Settings::sourceOf(std::string_view key) const {
    const Entry* e = find(key);
    return e ? e->source : "";
}

}  // namespace eng
