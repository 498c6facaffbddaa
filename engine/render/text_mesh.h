// 3D text: a quad showing a text picture, facing -Z like a sign read by a
// camera looking along +Z. The anchor is the point of the text placed at the
// object's origin. characterSize is the world height of one line.
//
// A mesh with shaping on gets its picture from the installed painter: the
// interface toolkit installs one that shapes with HarfBuzz in the text's
// language (the same faces as labels). Otherwise, or without a painter,
// TextPicture draws the text unshaped.
#pragma once

#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_picture.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What a painter draws: white text on clear, lines split at '\n'.
struct TextMeshStyle {
    std::string text;
    int fontSize = 64;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    std::string fontFile;  // empty: the system fonts
    std::string language;  // empty: the toolkit's text language
};
struct TextMeshPicture {
    TexturePtr texture;
    float lineHeight = 1;  // pixels of one line
};
using TextMeshPainter = std::function<TextMeshPicture(const TextMeshStyle&)>;

class TextMesh : public Renderer {
public:
    TextMesh();
    ~TextMesh() override;

    static void setPainter(TextMeshPainter painter);
    static bool hasPainter();
    // Every text mesh draws its picture again (the text language changed).
    static void repaintAll();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int pixels);  // raster size of the picture
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a);
    bool bold() const { return bold_; }
    void setBold(bool b);
    const std::string& fontFile() const { return fontFile_; }
    void setFontFile(std::string path);
    const std::string& language() const { return language_; }
    void setLanguage(std::string tag);
    bool shaping() const { return shaping_; }
    void setShaping(bool on);
    Color color() const;
    void setColor(Color c);  // tints this renderer's own material

    // The current picture (made now if the text changed); null for empty text.
    TexturePtr picture();
    // World size of the quad.
    Vec2 size();

    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;

private:
    void refresh();
    std::string text_;
    int fontSize_ = 64;
    TextAlign alignment_ = TextAlign::Center;
    bool bold_ = false;
    std::string fontFile_, language_;
    bool shaping_ = false;
    bool dirty_ = true;
    TexturePtr picture_;
    Mesh quad_{"TextQuad"};
    float lineHeightPx_ = 1;
};

}  // namespace eng
