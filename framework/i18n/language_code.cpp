/*
 * Converts between language codes, their names, text tags and device tags by searching small fixed
 * tables, with a fallback for codes or tags not found.
 */
#include "framework/i18n/language_code.h"

namespace VornUtils::I18n {

namespace {

// The order must match the values of LanguageCode: LanguageName indexes by value and
// ParseLanguageCode casts the index back.
constexpr std::array<std::string_view, kLanguageCodeCount> kNames{"EN", "ZH", "TW", "RU", "ES", "PT",
                                                                 "FR", "DE", "JP", "KO", "ID", "TH"};

}  // namespace

// A value outside the table gives an empty view instead of reading past it.
std::string_view LanguageName(LanguageCode code) {
    const int i = static_cast<int>(code);
    return i >= 0 && i < kLanguageCodeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<LanguageCode>(i);
    return std::nullopt;
}

std::string_view TextTag(LanguageCode code) {
    for (const LanguageInfo& l : kOfferedLanguages)
        if (l.code == code) return l.textTag;
    return "en";
}

std::string SystemLanguageToName(std::string_view tag) {
    // Compared whole, because the cut at '-' below would lose the script. Other tags keep just the
    // part before it: "pt-BR" becomes "pt" and gives "PT".
    if (tag == "zh-Hans") return "ZH";
    if (tag == "zh-Hant") return "TW";
    const std::string_view lang = tag.substr(0, tag.find('-'));
    struct Pair {
        std::string_view lang, name;
    };
    static constexpr Pair kMap[] = {{"fr", "FR"}, {"de", "DE"}, {"id", "ID"}, {"ja", "JP"}, {"pt", "PT"},
                                    {"ru", "RU"}, {"es", "ES"}, {"th", "TH"}};
    for (const Pair& p : kMap)
        if (p.lang == lang) return std::string(p.name);
    return "EN";
}

}  // namespace VornUtils::I18n
