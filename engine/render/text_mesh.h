// 3D text: a quad showing a text picture, facing -Z like a sign read by a
// camera looking along +Z. The anchor is the point of the text placed at the
// object's origin. characterSize is the world height of one line.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_picture.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderer {
public:
    TextMesh();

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
    bool dirty_ = true;
    TexturePtr picture_;
    Mesh quad_{"TextQuad"};
    float lineHeightPx_ = 1;
};

}  // namespace eng
