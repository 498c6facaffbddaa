// System fonts for text pictures: DejaVu and Noto from Debian, looked up at a
// fixed list of paths (then anywhere under /usr/share/fonts), with fallbacks
// for glyphs the first font lacks (Noto CJK for Chinese, Japanese, Korean).
#pragma once

#include <string>
#include <vector>

namespace eng::fonts {

// Existing font files in fallback order, the preferred face first.
// $CUBEMERGE_FONT, when set to a readable file, comes before all of them.
std::vector<std::string> fallbackChain(bool bold);

}  // namespace eng::fonts
