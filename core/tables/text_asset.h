// A text resource as a scene holds it: the asset's name (also the registry name of
// a table made from it) and its text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct TextAsset {
    std::string name;
    std::shared_ptr<const std::string> text;

    bool IsAssigned() const { return text != nullptr; }
    std::string_view Text() const { return text ? std::string_view(*text) : std::string_view(); }

    // The text at a resource path such as "tables/LevelTable" (".csv"/".txt" optional),
    // named after the path's last part. Unassigned, with a logged warning, when missing.
    static TextAsset Load(std::string_view path);
};
