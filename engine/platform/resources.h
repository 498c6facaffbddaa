// The resource store: assets by path relative to the asset root (e.g. "config/BlockConfig"),
// with the extension optional, cached after the first load. Missing assets give nullptr
// and a warning; paths that would leave the asset root are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::resources {

using Bytes = std::vector<std::uint8_t>;

// CM_ASSET_DIR until set. Setting it drops the cache.
void setAssetRoot(const std::filesystem::path& root);
std::filesystem::path assetRoot();

// The file a path names: the path itself if it is a file, else the path plus each
// extension in turn (".json"). nullopt, without a warning, when none exists or the path is unsafe.
std::optional<std::filesystem::path> find(std::string_view path,
                                          std::initializer_list<std::string_view> extensions = {});
bool exists(std::string_view path, std::initializer_list<std::string_view> extensions = {});

// Raw bytes (audio clips, pictures): shared and immutable, the same pointer on every load.
std::shared_ptr<const Bytes> loadBytes(std::string_view path, std::initializer_list<std::string_view> extensions = {});
// UTF-8 text with a leading byte-order mark removed.
std::shared_ptr<const std::string> loadText(
    std::string_view path, std::initializer_list<std::string_view> extensions = {".txt", ".csv", ".json"});
// A parsed JSON document; a file that does not parse is reported and gives nullptr.
std::shared_ptr<const nlohmann::ordered_json> loadJson(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions = {".json"});

// Relative, no "..", no backslashes or NUL: the only paths the store opens.
bool isSafePath(std::string_view path);
void clearCache();

}  // namespace eng::resources
