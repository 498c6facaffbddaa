// Pictures the tests draw: kept beside the test binary, and copied into docs/
// when CM_UPDATE_DOCS is set, so the documentation shows what the tests check.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace cmtest {

// True when the copy beside the test binary was written.
inline bool keepPicture(const eng::Texture2D& picture, const std::string& docName) {
    const bool kept = eng::render::savePng(picture, std::string(CM_TEST_BINARY_DIR) + "/" + docName);
    if (std::getenv("CM_UPDATE_DOCS")) {
        std::filesystem::create_directories(std::string(CM_SOURCE_DIR) + "/docs");
        eng::render::savePng(picture, std::string(CM_SOURCE_DIR) + "/docs/" + docName);
    }
    return kept;
}

}  // namespace cmtest
