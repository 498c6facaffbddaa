// The cube configuration assets: which template each tier uses (BlockCofig), the
// body material of each ladder row (BlockMat) and the number picture of each ladder
// row (BlockPngConfig). The arena loads them from "config/..." when the scene leaves
// them unassigned. A missing or malformed asset loads as an empty one, logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"

// One set of cube templates: blockList[t] is the template path of tier t (0..10).
struct BlockModel {
    int id = 0;
    std::vector<std::string> blockList;

    // The registered template of tier t, or none (logged) when the path is not registered.
    std::shared_ptr<eng::Template> Template(int tier) const;
};

struct BlockCofig {
    static constexpr const char* kPath = "config/BlockConfig";
    std::vector<BlockModel> allBlockList;  // the game uses the first entry

    static std::shared_ptr<BlockCofig> Load(std::string_view path = kPath);
};

// Body materials, one per ladder row taken modulo the list length. The asset lists
// colours as "#RRGGBB" (or "#RRGGBBAA").
struct BlockMat {
    static constexpr const char* kPath = "config/BlockMat";
    std::vector<eng::MaterialPtr> block_materials;

    // Material of ladder row `row` (wraps around); none if the list is empty.
    eng::MaterialPtr ForRow(int row) const;

    static std::shared_ptr<BlockMat> Load(std::string_view path = kPath);
};

// Number pictures, one per ladder row. The asset either lists picture paths
// ("Tx2dTypeList") or names the ladder table whose labels are drawn into pictures
// ("source_table", "column", "picture_size", "text_color"). Drawn pictures are made
// on first use, so read them through ForRow: an entry of Tx2dTypeList is empty until then.
struct BlockPngConfig {
    static constexpr const char* kPath = "config/BlockPngConfig";
    mutable std::vector<eng::TexturePtr> Tx2dTypeList;
    std::vector<std::string> labels;  // ladder labels still to draw, by row
    int pictureSize = 128;
    eng::Color textColor = eng::Color::white();

    int Count() const { return static_cast<int>(Tx2dTypeList.size()); }
    // Picture of ladder row `row`; rows past the list take the last picture (logged).
    eng::TexturePtr ForRow(int row) const;

    // Draws one label into a picture (size in pixels, text colour).
    using PictureMaker = std::function<eng::TexturePtr(std::string_view text, int size, eng::Color color)>;
    // Replaces how labels become pictures; none restores the built-in maker, which
    // draws the label with the text renderer when the picture is first read and names it "Nub:" + label.
    static void SetPictureMaker(PictureMaker maker);
    static eng::TexturePtr MakePicture(std::string_view text, int size, eng::Color color);

    static std::shared_ptr<BlockPngConfig> Load(std::string_view path = kPath);
};

// "#RRGGBB" / "#RRGGBBAA" as a colour; false for anything else.
bool ParseHexColor(std::string_view text, eng::Color& out);
