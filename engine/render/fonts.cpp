/*
 * Builds the font chain by testing fixed paths in order and keeping those that exist, with an
 * environment override in front and a directory search when nothing was found.
 */
#include "engine/render/fonts.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng::fonts {

namespace {

namespace fs = std::filesystem;

const char* const kRegular[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};
const char* const kBold[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Bold.ttc",
};

bool isFile(const std::string& p) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Last resort on systems with fonts elsewhere under the usual root.
std::string anyFontUnder(const char* root) {
    std::error_code ec;
    // A missing root or a failed step ends the walk with an empty result. The extension test is
    // case-sensitive, and directory order is unspecified, so the font found can differ between
    // systems.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        auto ext = it->path().extension().string();
        if ((ext == ".ttf" || ext == ".otf") && it->is_regular_file(ec)) return it->path().string();
    }
    return {};
}

}  // namespace

std::vector<std::string> fallbackChain(bool bold) {
    std::vector<std::string> out;
    if (const char* env = std::getenv("CUBEMERGE_FONT"); env && *env && isFile(env)) out.emplace_back(env);
    for (const char* p : bold ? kBold : kRegular)
        if (isFile(p)) out.emplace_back(p);
    // A bold chain falls back on regular faces for what the bold ones lack.
    if (bold)
        for (const char* p : kRegular)
            if (isFile(p)) out.emplace_back(p);
    // The chain can still be empty after this search, so a caller has to cope with having no font.
    if (out.empty()) {
        std::string any = anyFontUnder("/usr/share/fonts");
        if (!any.empty()) out.push_back(any);
    }
    return out;
}

}  // namespace eng::fonts
