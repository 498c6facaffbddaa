/*
 * Reads the settings from a JSON asset into a struct that already holds the defaults. A missing
 * asset or a root that is not an object ends the load with nullopt, while a bad field costs only
 * that field.
 */
#include "framework/i18n/i18n_config.h"

#include "engine/base/log.h"
#include "engine/platform/resources.h"

namespace VornUtils::I18n {

std::optional<I18nConfig> I18nConfig::Load(const std::string& path) {
    if (!eng::resources::exists(path, {".json"})) {
        eng::log::warnf("I18N", "configuration '{}' not found: no translations loaded", path);
        return std::nullopt;
    }
    auto doc = eng::resources::loadJson(path);
    if (!doc || !doc->is_object()) {
        eng::log::errorf("I18N", "configuration '{}' is not a JSON object: no translations loaded", path);
        return std::nullopt;
    }
    I18nConfig c;
    // Leaves out untouched unless the value fits; an absent key is passed over without a log
    // entry.
    auto text = [&](const char* key, std::string& out) {
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (it->is_string()) out = it->get<std::string>();
        else eng::log::warnf("I18N", "{}: '{}' is not a text; ignored", path, key);
    };
    // Only JSON true and false count, so 1 or "true" is logged and the default stays.
    auto flag = [&](const char* key, bool& out) {
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else eng::log::warnf("I18N", "{}: '{}' is not true or false; ignored", path, key);
    };
    // Read as text first because the field is an enum; when it is absent or empty, EN stays
    // without a warning.
    std::string lang;
    text("defaultLang", lang);
    if (!lang.empty()) {
        if (auto code = ParseLanguageCode(lang)) c.defaultLang = *code;
        else eng::log::warnf("I18N", "{}: defaultLang '{}' is not a language code; EN kept", path, lang);
    }
    flag("keepDebugLanguage", c.keepDebugLanguage);
    flag("langSave", c.langSave);
    text("langWordFile", c.langWordFile);
    text("langSectionFile", c.langSectionFile);
    if (auto it = doc->find("textFiles"); it != doc->end()) {
        if (!it->is_array()) {
            eng::log::warnf("I18N", "{}: 'textFiles' is not a list; ignored", path);
        } else {
            for (const auto& f : *it) {
                // One bad entry does not drop the list: ["a", 3, "b"] gives "a" and "b", in that
                // order.
                if (f.is_string()) c.textFiles.push_back(f.get<std::string>());
                else eng::log::warnf("I18N", "{}: an entry of 'textFiles' is not a text; skipped", path);
            }
        }
    }
    return c;
}

}  // namespace VornUtils::I18n
