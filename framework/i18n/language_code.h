// Display languages. The enumeration's names are the codes used in the
// translation files and in the stored "game_language" preference. Korean keeps
// its value but is not offered: it has no texts and falls back to English.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace VornUtils::I18n {

enum class LanguageCode : int { EN = 0, ZH = 1, TW = 2, RU = 3, ES = 4, PT = 5, FR = 6, DE = 7, JP = 8, KO = 9, ID = 10, TH = 11 };

inline constexpr int kLanguageCodeCount = 12;

struct LanguageInfo {
    LanguageCode code;
    const char* nativeName;  // how the language names itself, for the language menu
    const char* textTag;     // the tag shaping and line breaking read ("ja", "zh-Hant", ...)
};

// The languages the game offers, in menu order; tables and documentation follow it.
inline constexpr std::array<LanguageInfo, 11> kOfferedLanguages{{
    {LanguageCode::EN, "English", "en"},
    {LanguageCode::ZH, "简体中文", "zh-Hans"},
    {LanguageCode::TW, "繁體中文", "zh-Hant"},
    {LanguageCode::RU, "Русский", "ru"},
    {LanguageCode::ES, "Español", "es"},
    {LanguageCode::PT, "Português", "pt"},
    {LanguageCode::FR, "Français", "fr"},
    {LanguageCode::DE, "Deutsch", "de"},
    {LanguageCode::JP, "日本語", "ja"},
    {LanguageCode::ID, "Bahasa Indonesia", "id"},
    {LanguageCode::TH, "ไทย", "th"},
}};

// "EN", "ZH", ... for every code, including KO.
std::string_view LanguageName(LanguageCode code);
// Exact, case-sensitive reading of a name; nullopt for anything else.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);
// The tag handed to the text toolkit ("en" for codes without their own).
std::string_view TextTag(LanguageCode code);
// The device's language tag ("fr", "zh-Hans", "pt-BR") mapped to a language
// name: the offered languages by their own language, everything else "EN"
// (Korean and Chinese without a script included).
std::string SystemLanguageToName(std::string_view tag);

}  // namespace VornUtils::I18n
