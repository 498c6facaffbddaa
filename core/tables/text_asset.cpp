/*
 * Loads a text resource and names it after its last path part: "tables/LevelTable" becomes
 * "LevelTable", and a path without a slash is kept whole.
 */
#include "core/tables/text_asset.h"

#include "engine/platform/resources.h"

TextAsset TextAsset::Load(std::string_view path) {
    TextAsset asset;
    const std::size_t slash = path.find_last_of('/');
    asset.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    asset.text = eng::resources::loadText(path, {".csv", ".txt"});
    return asset;
}
