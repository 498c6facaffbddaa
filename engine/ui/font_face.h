// Internal: one font file opened with FreeType and HarfBuzz. Faces are opened
// once per process and kept (labels hold raw pointers to them).
#pragma once

#include <cstdint>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace eng::ui {

class FontFace {
public:
    // Null (logged once) when the file cannot be opened.
    static FontFace* open(const std::string& path, int index = 0);
    static FT_Library library();

    bool hasGlyph(char32_t cp) const { return FT_Get_Char_Index(ft_, cp) != 0; }
    // Sets the size every later call measures and shapes at.
    void setPixelSize(int px);
    int pixelSize() const { return px_; }
    // At the current size, in pixels: ascender above, descender below (negative), line height.
    float ascender() const;
    float descender() const;
    float lineHeight() const;
    bool boldStyle() const { return (ft_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

    FT_Face ft() const { return ft_; }
    hb_font_t* hb() const { return hb_; }
    int id() const { return id_; }
    const std::string& path() const { return path_; }
    int faceIndex() const { return index_; }

private:
    FontFace() = default;
    FT_Face ft_ = nullptr;
    hb_font_t* hb_ = nullptr;
    int px_ = 0;
    int id_ = 0;
    int index_ = 0;
    std::string path_;
};

}  // namespace eng::ui
