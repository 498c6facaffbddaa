// The localisation configuration, read from the JSON asset "i18n/I18nConfig":
//   { "defaultLang": "EN", "keepDebugLanguage": false, "langSave": true,
//     "langWordFile": "i18n/words", "langSectionFile": "", "textFiles": [] }
// Files are resource paths of text assets; an empty path means none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/i18n/language_code.h"

namespace VornUtils::I18n {

struct I18nConfig {
    static constexpr const char* kPath = "i18n/I18nConfig";

    LanguageCode defaultLang = LanguageCode::EN;
    bool keepDebugLanguage = false;
    std::string langWordFile;
    std::string langSectionFile;
    std::vector<std::string> textFiles;
    bool langSave = false;

    // Nullopt when the asset is missing or not a JSON object (logged). Fields
    // of the wrong kind keep their defaults and are logged.
    static std::optional<I18nConfig> Load(const std::string& path = kPath);
};

}  // namespace VornUtils::I18n
