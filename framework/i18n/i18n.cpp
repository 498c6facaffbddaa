/*
 * Loads the translation tables, chooses the start language and answers text lookups. Init fills
 * _langs from the word table, the section file and the list tables in that order, then hands the
 * chosen code to setLanguage, which stores it, informs the text toolkit and raises the events.
 * GetValue searches the table of _gameLang, then the English one, and expands line breaks and
 * placeholders in what it finds. The configuration and both listener lists are static, so a
 * registered reset clears them apart from the component.
 */
#include "framework/i18n/i18n.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/services.h"
#include "engine/ui/text_layout.h"
#include "framework/csv/csv_helper.h"
#include "framework/singletons/reset_registry.h"

namespace VornUtils::I18n {

namespace {

constexpr const char* kLog = "I18N";

// The asset's name: the last part of its resource path, without extension.
std::string AssetName(const std::string& path) {
    // A path without a slash works too: find_last_of gives npos, and npos + 1 wraps to 0, so the
    // whole path is taken.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // "words.csv" becomes "words"; a name whose only dot comes first is kept whole.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// Returns null both for an empty path and for a missing file, so callers test one pointer; only
// the missing file is logged.
std::shared_ptr<const std::string> LoadTextAsset(const std::string& path) {
    if (path.empty()) return nullptr;
    if (!eng::resources::exists(path, {".csv", ".txt"})) {
        eng::log::errorf(kLog, "translation file '{}' not found; skipped", path);
        return nullptr;
    }
    return eng::resources::loadText(path, {".csv", ".txt"});
}

void RegisterStaticReset() {
    // The flag lasts as long as the process, so the reset is added once even if the component is
    // created again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    VornUtils::ResetRegistry::add([] {
        I18N::OnLanguageChanged.Clear();
        I18N::OnFontChanged.Clear();
        I18N::config.reset();
        eng::ui::setTextLanguage("");
    });
}

}  // namespace

// Works in a single pass and never rescans inserted text, so braces inside a parameter stay as
// they are. With the one parameter "7", "{0}/{1}" gives "7/{1}".
std::string FormatPlaceholders(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // At most six digits are read, which keeps index from overflowing. A seventh digit
            // then stands where '}' is expected, and the placeholder stays as written.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < text.size() && text[j] == '}' && index < params.size()) {
                out += params[index];
                i = j + 1;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

void I18N::onCreate() {
    RegisterStaticReset();
    Init();
}

void I18N::Init() {
    // The flag is set before the loading starts, so a further call returns at once.
    if (initialised_) return;
    initialised_ = true;
    eng::log::info(kLog, "自动初始化 I18N组件");
    config = I18nConfig::Load();
    if (config) {
        _keepDebugLanguage = config->keepDebugLanguage;
        _LangSave = config->langSave;
        _gameLang = config->defaultLang;
        _langWordFile = config->langWordFile;
        _langSectionFile = config->langSectionFile;
    }
    _langs.clear();
    if (auto text = LoadTextAsset(_langWordFile)) {
        const std::string name = AssetName(_langWordFile);
        // A table already held under this name is left alone.
        if (!EasyCSV::CsvHelper::Contains(name)) EasyCSV::CsvHelper::Create(name, *text, false, false);
        // The readers fill only tables that already exist in _langs, so this has to run before
        // them.
        CreateAllTables(_langs);
        ReadWordTable(_langWordFile, *text, _langs);
    }
    // The order decides which text wins: the section file overwrites texts of the word table,
    // while the list tables below keep whatever is already stored.
    if (auto text = LoadTextAsset(_langSectionFile)) ReadSectionFile(_langSectionFile, *text, _langs);
    if (config) {
        for (const std::string& file : config->textFiles) {
            auto text = LoadTextAsset(file);
            if (!text) continue;
            const std::string name = AssetName(file);
            if (!EasyCSV::CsvHelper::Contains(name)) EasyCSV::CsvHelper::Create(name, *text, false, false);
            ReadTextFile(name, *text, _langs);
        }
    }

    eng::Prefs& prefs = eng::Prefs::shared();
    std::string chosen;
    // The stored name counts only with langSave on; otherwise the device language decides on each
    // start.
    if (_LangSave && prefs.hasKey(GAME_LANG)) {
        chosen = prefs.getString(GAME_LANG);
    } else {
        const std::string system = eng::platform::systemLanguage();
        chosen = SystemLanguageToName(system);
        eng::log::info(kLog, "本机语言是:" + system + " >" + chosen);
    }
    // With keepDebugLanguage on, _gameLang still holds the configured defaultLang here and
    // overrides both the stored and the device language. A name that does not parse leaves
    // English.
    LanguageCode code = _defaultLang;
    if (_keepDebugLanguage) code = _gameLang;
    else if (auto parsed = ParseLanguageCode(chosen)) code = *parsed;
    // setLanguage skips its own table check while _keepDebugLanguage is on, so a start language
    // without a table is replaced here.
    if (_langs.count(code)) {
        _gameLang = code;
    } else {
        _gameLang = _defaultLang;
        eng::log::warnf(kLog, "NOT SUPPORT LANG:{} USE:{} instead", LanguageName(code), LanguageName(_defaultLang));
    }
    // An exception from the first attempt is logged and English is tried; one from the second
    // attempt leaves Init.
    try {
        setLanguage(_gameLang);
    } catch (const std::exception& e) {
        eng::log::errorf(kLog, "start language {} failed ({}); using {}", LanguageName(_gameLang), e.what(),
                         LanguageName(_defaultLang));
        setLanguage(_defaultLang);
    }
}

void I18N::setLanguage(LanguageCode code) {
    eng::log::info(kLog, "自动设置当前语言:" + std::string(LanguageName(code)));
    // In this mode the code is taken without asking whether it has a table; otherwise a code
    // without one becomes English.
    if (_keepDebugLanguage) {
        _gameLang = code;
        eng::log::infof(kLog, "Using Game language,{}", LanguageName(code));
    } else if (_langs.count(code)) {
        _gameLang = code;
    } else {
        _gameLang = _defaultLang;
        eng::log::errorf(kLog, "Language {} not recognized! Using default language.", LanguageName(code));
    }
    eng::Prefs& prefs = eng::Prefs::shared();
    // Stores the language in effect, not the one asked for, and does so whether or not langSave is
    // on.
    prefs.setString(GAME_LANG, LanguageName(_gameLang));
    prefs.save();
    // The toolkit shapes and breaks lines for the language before anyone redraws.
    eng::ui::setTextLanguage(std::string(TextTag(_gameLang)));
    // Language listeners run before the font is chosen; font listeners follow and receive null
    // when the language has no font entry.
    OnLanguageChanged.Raise(_gameLang);
    _currentCustomFont = nullptr;
    if (_useCustomFonts) {
        for (const I18NFonts& f : _langFonts) {
            if (f.lang == _gameLang) {
                _currentCustomFont = &f;
                break;
            }
        }
        OnFontChanged.Raise(_currentCustomFont);
    }
}

void I18N::setLanguage(std::string_view name) {
    auto code = ParseLanguageCode(name);
    // Thrown before anything is changed or stored, so the current language stays.
    if (!code) throw std::invalid_argument(fmt::format("'{}' is not a language code", name));
    setLanguage(*code);
}

void I18N::SetCustomFonts(bool on, std::vector<I18NFonts> fonts) {
    _useCustomFonts = on;
    _langFonts = std::move(fonts);
    // The pointer refers to an element of _langFonts, so it must be dropped whenever that list is
    // replaced. No event is raised here; OnFontChanged follows with the next setLanguage.
    _currentCustomFont = nullptr;
    if (!on) return;
    for (const I18NFonts& f : _langFonts)
        if (f.lang == _gameLang) {
            _currentCustomFont = &f;
            break;
        }
}

std::string I18N::GetValue(std::string_view key, const std::vector<std::string>* params,
                           std::string_view defaultText) const {
    const std::string k(key);
    const std::string* found = nullptr;
    if (auto lang = _langs.find(_gameLang); lang != _langs.end()) {
        if (auto it = lang->second.find(k); it != lang->second.end()) found = &it->second;
    }
    if (!found) {
        // An empty key gives an empty text without a log entry, even when the caller passed a
        // default.
        if (key.empty()) return {};
        if (auto en = _langs.find(LanguageCode::EN); en != _langs.end()) {
            if (auto it = en->second.find(k); it != en->second.end()) found = &it->second;
        }
        if (!found) {
            eng::log::warn(kLog, k + "is not find");
            return std::string(defaultText);
        }
    }
    std::string text;
    text.reserve(found->size());
    for (size_t i = 0; i < found->size(); ++i) {
        // The two characters backslash and n become one line break. This happens before the
        // parameters go in, so the same pair inside a parameter is left alone.
        if ((*found)[i] == '\\' && i + 1 < found->size() && (*found)[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back((*found)[i]);
        }
    }
    if (params && !params->empty()) return FormatPlaceholders(text, *params);
    return text;
}

std::string I18N::GetValue(std::string_view tableName, std::string_view key, std::string_view propertyName,
                           std::string_view defaultText) const {
    // Builds the name under which ReadTextFile stores a cell, such as "items.sword.name".
    std::string full = std::string(tableName) + "." + std::string(key) + "." + std::string(propertyName);
    std::string v = GetValue(full, nullptr, {});
    // The inner call gets no default, so an empty result means a missing key or an empty cell, and
    // both give defaultText.
    return v.empty() ? std::string(defaultText) : v;
}

std::string I18N::GetValue(std::string_view tableName, int id, std::string_view propertyName,
                           std::string_view defaultText) const {
    std::string v = GetValue(fmt::format("{}.{}.{}", tableName, id, propertyName), nullptr, {});
    return v.empty() ? std::string(defaultText) : v;
}

bool I18N::HasKey(std::string_view key) const {
    // Looks at the current language alone, so it can be false for a key that GetValue still
    // answers from English.
    auto lang = _langs.find(_gameLang);
    return lang != _langs.end() && lang->second.count(std::string(key)) > 0;
}

}  // namespace VornUtils::I18n
