// The shaped painter of 3D text: TextMesh pictures laid out by layoutText (the
// labels' faces, HarfBuzz shaping in the text's language) and rasterised with
// FreeType. ui::install() installs it; so does anything that sets the text
// language, as the localisation does.
#pragma once

#include "engine/render/text_mesh.h"

namespace eng::ui {

TextMeshPicture paintTextMesh(const TextMeshStyle& style);
void installTextMeshPainter();

}  // namespace eng::ui
