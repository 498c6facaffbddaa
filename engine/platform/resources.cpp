/*
 * Turns a relative asset path into a file under one root folder and hands out its content as
 * shared, read-only objects. A load locks the single Store, checks the path, resolves it to a
 * file, then looks in the cache of its kind before reading the disk. The lock is held through
 * reading and parsing, so loads run one at a time. Failures are not remembered: a missing or
 * broken asset is tried again on the next call.
 */
#include "engine/platform/resources.h"

#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json_record.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace eng::resources {
namespace {

namespace fs = std::filesystem;

// The mutex guards every other member. The maps hold results for the current root only, so whoever
// changes root must empty them under the same lock.
struct Store {
    std::mutex mutex;
    fs::path root = CM_ASSET_DIR;
    // Request ("config/BlockConfig" + extensions) -> file found, so repeated loads skip the probing.
    std::map<std::string, fs::path, std::less<>> resolved;
    // Keyed by the file found, not by the request, so "config/BlockConfig" and
    // "config/BlockConfig.json" share one entry. A file loaded both as text and as JSON has an
    // entry in each map.
    std::map<fs::path, std::shared_ptr<const Bytes>> bytes;
    std::map<fs::path, std::shared_ptr<const std::string>> texts;
    std::map<fs::path, std::shared_ptr<const nlohmann::ordered_json>> jsons;
};

Store& store() {
    static Store s;
    return s;
}

// The extensions belong to the key because the same path can lead to different files with another
// list or order. The newline keeps {".a", ".b"} apart from {".a.b"}.
std::string requestKey(std::string_view path, std::initializer_list<std::string_view> extensions) {
    std::string key(path);
    for (std::string_view e : extensions) {
        key += '\n';
        key += e;
    }
    return key;
}

// For {".txt", ".csv"} this gives " (also tried .txt, .csv)"; an empty list gives empty text, so
// the message ends after the root.
std::string describeExtensions(std::initializer_list<std::string_view> extensions) {
    std::string out;
    for (std::string_view e : extensions) {
        out += out.empty() ? " (also tried " : ", ";
        out += e;
    }
    if (!out.empty()) out += ')';
    return out;
}

// Whether p, with links resolved, still lies inside root: a link in the assets must not
// lead the store to files elsewhere.
bool inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    // The root is resolved too: if it is itself reached through a link, its plain spelling would
    // not match the resolved file.
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return false;
    // Compared component by component, not as text, so "/data/assets2/x" does not count as lying
    // inside "/data/assets". The second test below accepts a root that ends in an empty component,
    // as a trailing slash leaves.
    auto [ri, ci] = std::mismatch(r.begin(), r.end(), c.begin(), c.end());
    return ri == r.end() || (std::next(ri) == r.end() && ri->empty());
}

// With the error code overload a file that cannot be examined counts as absent instead of
// throwing. A folder is not a regular file, so a folder "config" does not hide "config.json".
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The caller must hold s.mutex. A remembered hit is returned without looking at the disk, so files
// moved or added later go unnoticed until the cache is cleared.
std::optional<fs::path> findLocked(Store& s, std::string_view path,
                                   std::initializer_list<std::string_view> extensions) {
    if (!isSafePath(path)) return std::nullopt;
    const std::string key = requestKey(path, extensions);
    if (auto it = s.resolved.find(key); it != s.resolved.end()) return it->second;
    const fs::path base = s.root / fs::path(path);
    std::optional<fs::path> found;
    if (isFile(base)) {
        found = base;
    } else {
        for (std::string_view ext : extensions) {
            fs::path candidate = base;
            // += extends the last name, where / would add a component: "a.b" with ".json" becomes
            // "a.b.json".
            candidate += ext;
            if (isFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // The first match decides: if it leads outside, the remaining extensions are not tried.
    if (found && !inside(s.root, *found)) {
        log::warnf("resources", "'{}' leads outside the asset root; refused", path);
        return std::nullopt;
    }
    if (found) s.resolved.emplace(key, *found);
    return found;
}

// The file for a load, with the warnings a failed load owes its caller.
std::optional<fs::path> locate(Store& s, std::string_view path, std::initializer_list<std::string_view> extensions) {
    // findLocked() makes the same test silently for find(); testing here first gives an unsafe
    // path its own message instead of "not found".
    if (!isSafePath(path)) {
        log::warnf("resources", "refused the asset path '{}': it must be relative and stay inside the asset root",
                   path);
        return std::nullopt;
    }
    std::optional<fs::path> file = findLocked(s, path, extensions);
    if (!file)
        log::warnf("resources", "asset not found: '{}' under {}{}", path, s.root.string(),
                   describeExtensions(extensions));
    return file;
}

bool readFile(const fs::path& file, std::string& out) {
    std::string error;
    if (platform::readWholeFile(file, out, error)) return true;
    log::warnf("resources", "{}", error);
    return false;
}

}  // namespace

// Judges the text alone; links on disk are left to inside().
bool isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Only whole components are compared: "a/.." is refused at its second one, while "a..b"
    // passes. min() turns npos into the length for the last component, after which start passes
    // the end and the loop stops.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void setAssetRoot(const std::filesystem::path& root) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.root = root;
    // Everything cached belongs to the old root. Callers that still hold a loaded object keep it
    // alive through their shared_ptr.
    s.resolved.clear();
    s.bytes.clear();
    s.texts.clear();
    s.jsons.clear();
}

std::filesystem::path assetRoot() {
    std::lock_guard lock(store().mutex);
    return store().root;
}

// assetRoot() has returned its copy and released the mutex before setAssetRoot() locks it; the
// mutex is not recursive, so the two locks must not nest.
void clearCache() { setAssetRoot(assetRoot()); }

std::optional<std::filesystem::path> find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return findLocked(s, path, extensions);
}

// A hit is remembered, so a later load with the same path and extension list skips the probing.
bool exists(std::string_view path, std::initializer_list<std::string_view> extensions) {
    return find(path, extensions).has_value();
}

std::shared_ptr<const Bytes> loadBytes(std::string_view path, std::initializer_list<std::string_view> extensions) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::optional<fs::path> file = locate(s, path, extensions);
    if (!file) return nullptr;
    if (auto it = s.bytes.find(*file); it != s.bytes.end()) return it->second;
    std::string raw;
    if (!readFile(*file, raw)) return nullptr;
    auto data = std::make_shared<const Bytes>(raw.begin(), raw.end());
    s.bytes.emplace(*file, data);
    return data;
}

std::shared_ptr<const std::string> loadText(std::string_view path, std::initializer_list<std::string_view> extensions) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::optional<fs::path> file = locate(s, path, extensions);
    if (!file) return nullptr;
    if (auto it = s.texts.find(*file); it != s.texts.end()) return it->second;
    std::string raw;
    if (!readFile(*file, raw)) return nullptr;
    // Only text loses the mark; loadBytes() hands out the file as it is.
    if (raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
    auto text = std::make_shared<const std::string>(std::move(raw));
    s.texts.emplace(*file, text);
    return text;
}

std::shared_ptr<const nlohmann::ordered_json> loadJson(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::optional<fs::path> file = locate(s, path, extensions);
    if (!file) return nullptr;
    if (auto it = s.jsons.find(*file); it != s.jsons.end()) return it->second;
    std::string raw;
    if (!readFile(*file, raw)) return nullptr;
    // Assets are read by code that walks them; a replaced file nested without end must
    // not run those walks out of stack.
    std::size_t where = 0;
    if (!json::withinDepth(raw, &where)) {
        log::errorf("resources", "{} is not valid JSON: nested deeper than {} levels at byte {}", file->string(),
                    json::kMaxDepth, where);
        return nullptr;
    }
    // Only a document that parsed is cached, so a broken file is read and reported again on each
    // load.
    try {
        // The parser skips a byte-order mark itself.
        auto doc = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(raw));
        s.jsons.emplace(*file, doc);
        return doc;
    } catch (const nlohmann::ordered_json::exception& e) {
        log::errorf("resources", "{} is not valid JSON: {}", file->string(), e.what());
        return nullptr;
    }
}

}  // namespace eng::resources
