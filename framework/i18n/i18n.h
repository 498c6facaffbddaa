// I18N: every translated text in per-language tables, the display language
// and the events that tell localised components about a change.
//
// A persistent component singleton ("[I18N]"); it loads everything when it is
// created (Init): the configuration "i18n/I18nConfig", its word table, section
// file and list tables, then the start language — the stored "game_language"
// when langSave is on, else the device's language, else English. Every change
// is stored, announced on OnLanguageChanged (and OnFontChanged with custom
// fonts) and handed to the text toolkit, so labels shape and break lines for
// the new language.
//
// Lookups never raise: a key missing in the language falls back to English,
// one missing there too gives the caller's default (logged "<key>is not find").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/i18n/i18n_config.h"
#include "framework/i18n/i18n_loaders.h"
#include "framework/i18n/i18n_records.h"
#include "framework/i18n/language_code.h"
#include "framework/i18n/listener_list.h"
#include "framework/singletons/singleton_component.h"

namespace VornUtils::I18n {

class I18N : public VornUtils::SingletonComponent<I18N> {
public:
    using LanguageChange = ListenerList<LanguageCode>;
    using FontChange = ListenerList<const I18NFonts*>;

    static constexpr LanguageCode _defaultLang = LanguageCode::EN;
    static constexpr const char* GAME_LANG = "game_language";
    static inline LanguageChange OnLanguageChanged;
    static inline FontChange OnFontChanged;
    static inline std::optional<I18nConfig> config;

    std::string typeName() const override { return "I18N"; }

    void Init();

    std::string GetValue(std::string_view key, const std::vector<std::string>* params,
                         std::string_view defaultText) const;
    std::string GetValue(std::string_view key) const { return GetValue(key, nullptr, {}); }
    std::string GetValue(std::string_view key, std::string_view defaultText) const {
        return GetValue(key, nullptr, defaultText);
    }
    std::string GetValue(std::string_view key, const std::vector<std::string>& params) const {
        return GetValue(key, &params, {});
    }
    std::string GetValue(std::string_view tableName, std::string_view key, std::string_view propertyName,
                         std::string_view defaultText) const;
    std::string GetValue(std::string_view tableName, int id, std::string_view propertyName,
                         std::string_view defaultText) const;
    bool HasKey(std::string_view key) const;

    void setLanguage(LanguageCode code);
    // Throws std::invalid_argument for a name that is not a language code.
    void setLanguage(std::string_view name);

    LanguageCode gameLang() const { return _gameLang; }
    bool useCustomFonts() const { return _useCustomFonts; }
    const I18NFonts* customFont() const { return _currentCustomFont; }

    // Language fonts applied globally when custom fonts are on (off in the game).
    void SetCustomFonts(bool on, std::vector<I18NFonts> fonts);
    const LangTables& Tables() const { return _langs; }

protected:
    void onCreate() override;

private:
    bool _keepDebugLanguage = false;
    bool _LangSave = false;
    LangTables _langs;
    LanguageCode _gameLang = LanguageCode::EN;
    std::string _langWordFile, _langSectionFile;
    bool _useCustomFonts = false;
    const I18NFonts* _currentCustomFont = nullptr;
    std::vector<I18NFonts> _langFonts;
    bool initialised_ = false;
};

// Numbered placeholders {0}, {1}, … replaced by params; a placeholder without a
// parameter, and any other brace, stays as written.
std::string FormatPlaceholders(std::string_view text, const std::vector<std::string>& params);

}  // namespace VornUtils::I18n
