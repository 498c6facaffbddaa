#include "core/tables/block_config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/text_picture.h"
#include "framework/csv/csv_table.h"

namespace {

constexpr const char* kLogContext = "BlockConfig";
using Json = nlohmann::ordered_json;

std::shared_ptr<const Json> loadObject(std::string_view path) {
    auto doc = eng::resources::loadJson(path);
    if (!doc) {
        eng::log::errorf(kLogContext, "configuration asset \"{}\" is missing or unreadable; using an empty one", path);
        return nullptr;
    }
    if (!doc->is_object()) {
        eng::log::errorf(kLogContext, "configuration asset \"{}\" is not a JSON object; using an empty one", path);
        return nullptr;
    }
    return doc;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

BlockPngConfig::PictureMaker& pictureMaker() {
    static BlockPngConfig::PictureMaker maker;
    return maker;
}

// Without any font: a clear picture, so every row still has one.
eng::TexturePtr placeholderPicture(int size) {
    auto tex = std::make_shared<eng::Texture2D>(size, size);
    std::fill_n(tex->data(), static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, std::uint8_t{0});
    return tex;
}

// The label in bold and outlined, centred on a square face, its digits 74 % of
// the face high whatever the label's length (a cube at the far edge of the
// zone then shows them 14 px tall at 540x960): a label too wide for the face
// is drawn condensed rather than smaller, so every tier reads at the same size.
constexpr float kDigitHeight = 0.74f;
// Ink and outline stay within the middle 86 %: the cube's overlay leaves out
// the outer band of its bevel (6 % of the face each side).
constexpr float kFitWidth = 0.86f;

eng::TexturePtr textPicture(std::string_view text, int size, eng::Color color) {
    if (!eng::TextPicture::available()) return nullptr;
    const std::string label(text);
    eng::TextPictureOptions options;
    options.bold = true;
    options.outline = std::max(1, size / 40);
    options.outlineColor = eng::Color(0, 0, 0, 0.55f);
    options.width = size;
    options.height = size;
    options.centreInk = true;
    constexpr int kProbe = 100;
    const float digit = eng::TextPicture::measureInk("0", kProbe, true).y;
    int pixelSize = size * 55 / 100;
    if (digit > 0) pixelSize = std::max(8, static_cast<int>(std::lround(kDigitHeight * static_cast<float>(size) * kProbe / digit)));
    const float room = kFitWidth * static_cast<float>(size) - 2.0f * static_cast<float>(options.outline);
    const float width = eng::TextPicture::measureInk(label, pixelSize, true).x;
    if (width > room) options.squeeze = room / width;
    return eng::TextPicture::render(label, pixelSize, color, options);
}

// The built-in picture is drawn when something first reads it (a draw, a test
// looking at its pixels): a level sets up eleven tiers but shows a few.
eng::TexturePtr lazyTextPicture(std::string_view text, int size, eng::Color color) {
    auto tex = std::make_shared<eng::Texture2D>(size, size, "Nub:" + std::string(text));
    tex->setPainter([label = std::string(text), size, color](eng::Texture2D& into) {
        eng::TexturePtr drawn = textPicture(label, size, color);
        if (!drawn || drawn->width() != into.width() || drawn->height() != into.height()) {
            eng::log::warnf(kLogContext, "no picture could be drawn for \"{}\"; it stays blank", label);
            return;
        }
        std::copy_n(drawn->data(), static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, into.data());
        into.apply();
    });
    return tex;
}

}  // namespace

bool ParseHexColor(std::string_view text, eng::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = eng::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::shared_ptr<eng::Template> BlockModel::Template(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(blockList.size())) {
        eng::log::errorf(kLogContext, "cube model {} has no template for tier {}", id, tier);
        return nullptr;
    }
    return eng::templates::get(blockList[static_cast<std::size_t>(tier)]);
}

std::shared_ptr<BlockCofig> BlockCofig::Load(std::string_view path) {
    auto config = std::make_shared<BlockCofig>();
    auto doc = loadObject(path);
    if (!doc) return config;
    auto list = doc->find("allBlockList");
    if (list == doc->end() || !list->is_array()) {
        eng::log::errorf(kLogContext, "\"{}\" has no \"allBlockList\" array", path);
        return config;
    }
    for (const Json& entry : *list) {
        BlockModel model;
        if (entry.is_object()) {
            if (auto id = entry.find("id"); id != entry.end() && id->is_number_integer()) model.id = id->get<int>();
            if (auto blocks = entry.find("blockList"); blocks != entry.end() && blocks->is_array()) {
                for (const Json& b : *blocks) model.blockList.push_back(b.is_string() ? b.get<std::string>() : "");
            }
        }
        if (model.blockList.size() != 11) {
            eng::log::warnf(kLogContext, "cube model {} in \"{}\" lists {} templates; the arena needs 11", model.id,
                            path, model.blockList.size());
        }
        config->allBlockList.push_back(std::move(model));
    }
    return config;
}

eng::MaterialPtr BlockMat::ForRow(int row) const {
    if (block_materials.empty()) return nullptr;
    const int n = static_cast<int>(block_materials.size());
    return block_materials[static_cast<std::size_t>(((row % n) + n) % n)];
}

std::shared_ptr<BlockMat> BlockMat::Load(std::string_view path) {
    auto mats = std::make_shared<BlockMat>();
    auto doc = loadObject(path);
    if (!doc) return mats;
    auto list = doc->find("block_materials");
    if (list == doc->end() || !list->is_array()) {
        eng::log::errorf(kLogContext, "\"{}\" has no \"block_materials\" array", path);
        return mats;
    }
    for (const Json& entry : *list) {
        eng::Color color;
        const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
        if (!ParseHexColor(text, color)) {
            eng::log::warnf(kLogContext, "\"{}\": body colour {} is not #RRGGBB; skipped", path, text);
            continue;
        }
        auto m = std::make_shared<eng::Material>(eng::ShaderKind::Lit,
                                                 fmt::format("BlockMat_{}", mats->block_materials.size()));
        m->setColor(color);
        mats->block_materials.push_back(std::move(m));
    }
    if (mats->block_materials.empty()) eng::log::errorf(kLogContext, "\"{}\" holds no usable body colour", path);
    return mats;
}

eng::TexturePtr BlockPngConfig::ForRow(int row) const {
    if (Tx2dTypeList.empty()) return nullptr;
    const int last = static_cast<int>(Tx2dTypeList.size()) - 1;
    if (row < 0 || row > last) {
        eng::log::warnf(kLogContext, "no number picture for ladder row {} (rows 0..{})", row, last);
        row = std::clamp(row, 0, last);
    }
    const auto r = static_cast<std::size_t>(row);
    if (!Tx2dTypeList[r] && r < labels.size()) Tx2dTypeList[r] = MakePicture(labels[r], pictureSize, textColor);
    return Tx2dTypeList[r];
}

void BlockPngConfig::SetPictureMaker(PictureMaker maker) { pictureMaker() = std::move(maker); }

eng::TexturePtr BlockPngConfig::MakePicture(std::string_view text, int size, eng::Color color) {
    const PictureMaker& maker = pictureMaker();
    if (!maker) return lazyTextPicture(text, std::max(1, size), color);
    eng::TexturePtr tex = maker(text, size, color);
    if (!tex) {
        eng::log::warnf(kLogContext, "no picture could be drawn for \"{}\"; using a blank one", text);
        tex = placeholderPicture(size);
    }
    return tex;
}

std::shared_ptr<BlockPngConfig> BlockPngConfig::Load(std::string_view path) {
    auto config = std::make_shared<BlockPngConfig>();
    auto doc = loadObject(path);
    if (!doc) return config;

    if (auto list = doc->find("Tx2dTypeList"); list != doc->end() && list->is_array()) {
        for (const Json& p : *list) {
            eng::TexturePtr tex = p.is_string() ? eng::Texture2D::load(p.get<std::string>()) : nullptr;
            if (!tex) eng::log::warnf(kLogContext, "\"{}\": number picture {} could not be loaded", path, p.dump());
            config->Tx2dTypeList.push_back(std::move(tex));
        }
        return config;
    }

    const std::string table = doc->value("source_table", std::string());
    const std::string column = doc->value("column", std::string("Nub"));
    config->pictureSize = std::clamp(doc->value("picture_size", 128), 8, 1024);
    if (const std::string hex = doc->value("text_color", std::string());
        !hex.empty() && !ParseHexColor(hex, config->textColor))
        eng::log::warnf(kLogContext, "\"{}\": text colour {} is not #RRGGBB; using white", path, hex);

    auto text = table.empty() ? nullptr : eng::resources::loadText(table, {".csv", ".txt"});
    if (!text) {
        eng::log::errorf(kLogContext, "\"{}\": ladder table \"{}\" is missing; no number pictures", path, table);
        return config;
    }
    // A private parse: the shared registry belongs to CsvManager.
    VornUtils::EasyCSV::CsvTable grid("BlockPngConfig", *text, true, false);
    const int col = grid.GetColumnByColumnName(column);
    if (col < 0) {
        eng::log::errorf(kLogContext, "\"{}\": table \"{}\" has no column \"{}\"", path, table, column);
        return config;
    }
    for (int row = 2; row < grid.RowCount(); ++row) {
        if (grid.Read(row, 0).empty()) continue;
        config->labels.push_back(grid.Read(row, col));
    }
    config->Tx2dTypeList.resize(config->labels.size());
    return config;
}
