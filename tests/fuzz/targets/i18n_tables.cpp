#include <string>

#include "engine/base/log.h"
#include "framework/i18n/i18n_loaders.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

// The first byte picks the format: word table, section file or list table.
int i18nTables(const std::uint8_t* data, std::size_t size) {
    using namespace VornUtils::I18n;
    if (size == 0) return 0;
    eng::log::clearCaptured();
    const std::string_view t = text(data + 1, size - 1);
    LangTables langs;
    CreateAllTables(langs);
    switch (data[0] % 3) {
        case 0:
            ReadWordTable("words.csv", t, langs);
            for (const auto& [code, table] : langs)
                for (const auto& [key, value] : table) CM_FUZZ_CHECK(!key.empty());
            break;
        case 1:
            ReadSectionFile("sections.txt", t, langs);
            for (const auto& [code, table] : langs)
                for (const auto& [key, value] : table) {
                    // One line's text up to its next TAB.
                    CM_FUZZ_CHECK(!value.empty());
                    CM_FUZZ_CHECK(value.find_first_of("\t\r\n") == std::string::npos);
                    CM_FUZZ_CHECK(key.empty() || key.front() == '^');
                }
            break;
        default:
            ReadTextFile("items", t, langs);
            for (const auto& [code, table] : langs)
                for (const auto& [key, value] : table) CM_FUZZ_CHECK(key.rfind("items.", 0) == 0);
            break;
    }
    CM_FUZZ_CHECK(langs.size() == static_cast<std::size_t>(kLanguageCodeCount));
    // Malformed lines are logged with their place: short, one line each.
    for (const eng::log::Entry& e : eng::log::captured()) {
        CM_FUZZ_CHECK(e.message.size() <= 300);
        CM_FUZZ_CHECK(e.message.find('\n') == std::string::npos);
    }
    return 0;
}

}  // namespace cmfuzz
