#include "engine/audio/clip_store.h"

#include <cctype>
#include <filesystem>
#include <span>
#include <unordered_map>

#include "engine/audio/wav.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/resources.h"

namespace eng::audio {
namespace {

// Decoded clips by resource path; a null entry remembers a path that failed, so a clip
// asked for every physics step is reported once, not every step. Tied to the asset root
// it was filled from: pointing the resource store elsewhere starts afresh.
struct ClipCache {
    std::filesystem::path root;
    std::unordered_map<std::string, ClipPtr> clips;
};

ClipCache& cache() {
    static ClipCache* c = [] {
        auto* created = new ClipCache;
        registerReset(created, [created] { created->clips.clear(); });
        return created;
    }();
    if (std::filesystem::path root = resources::assetRoot(); root != c->root) {
        c->clips.clear();
        c->root = std::move(root);
    }
    return *c;
}

ClipPtr decodeLogged(std::span<const std::byte> bytes, const std::string& name, const std::string& where) {
    WavResult r = decodeWav(bytes, name);
    if (!r.clip) {
        log::errorf("audio", "cannot decode '{}': {}", where, r.error);
        return nullptr;
    }
    if (!r.warning.empty()) log::warnf("audio", "'{}': {}", where, r.warning);
    return r.clip;
}

// The clip's name is its file name without ".wav": "audio/se/put" and "audio/se/put.wav" are "put".
std::string clipName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (ext == ".wav") name.resize(name.size() - 4);
    }
    return name;
}

ClipPtr loadUncached(const std::string& resourcePath) {
    if (!resources::isSafePath(resourcePath)) {
        log::errorf("audio", "clip path '{}' refused: it must be relative and stay inside the assets", resourcePath);
        return nullptr;
    }
    if (!resources::exists(resourcePath, {".wav"})) {
        log::errorf("audio", "clip '{}' not found under {}", resourcePath, resources::assetRoot().string());
        return nullptr;
    }
    auto bytes = resources::loadBytes(resourcePath, {".wav"});  // reports its own read errors
    if (!bytes) return nullptr;
    return decodeLogged(std::as_bytes(std::span(*bytes)), clipName(resourcePath), resourcePath);
}

}  // namespace

ClipPtr loadClipFile(const std::string& filePath) {
    std::string raw, error;
    if (!platform::readWholeFile(filePath, raw, error)) {
        log::errorf("audio", "cannot read clip file '{}': {}", filePath, error);
        return nullptr;
    }
    return decodeLogged(std::as_bytes(std::span(raw)), clipName(filePath), filePath);
}

ClipPtr loadClip(const std::string& resourcePath) {
    ClipCache& c = cache();
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
    ClipPtr clip = loadUncached(resourcePath);
    c.clips.emplace(resourcePath, clip);
    return clip;
}

void clearClipCache() { cache().clips.clear(); }

}  // namespace eng::audio
