// Shaped pictures of text, laid out by layoutText (the labels' faces,
// HarfBuzz shaping in the text's language) and rasterised with FreeType. The
// painter of 3D text: ui::install() installs it; so does anything that sets
// the text language, as the localisation does.
#pragma once

#include <string>

#include "engine/render/text_mesh.h"

namespace eng::ui {

TextMeshPicture paintTextMesh(const TextMeshStyle& style);
void installTextMeshPainter();

// A word drawn bold as a square picture of its own (praise banners, badges),
// through the labels' faces and shaping in its language, so every script a
// label shows reads here too. The word is centred by its drawn shape and made
// smaller to fit `fill` of the width. Painted when first read.
struct WordPictureStyle {
    std::string text;
    int size = 256;         // side of the picture, pixels
    Color color = Color::white();
    float height = 0.42f;   // text size as a share of the side, before fitting
    float fill = 0.88f;     // share of the width the word may take
    int outline = 0;        // pixels
    Color outlineColor = Color{0, 0, 0, 0.55f};
    std::string language;   // empty: the toolkit's text language now
};
TexturePtr wordPicture(const WordPictureStyle& style);

}  // namespace eng::ui
