/*
 * Turns the three text formats into entries of the per-language tables. Both CSV readers go
 * through Parse, which returns the grid along with the source line of each row for use in
 * warnings, while the section reader splits its lines itself. A language without a table in the
 * map is passed over, so CreateAllTables has to run first. On a repeated key the CSV readers keep
 * the stored text and the section reader replaces it.
 */
#include "framework/i18n/i18n_loaders.h"

#include <vector>

#include "engine/base/log.h"
#include "framework/csv/csv_parser.h"
#include "framework/csv/csv_table.h"

namespace VornUtils::I18n {

namespace {

using EasyCSV::CsvGrid;

constexpr const char* kLog = "I18N";

// The 1-based line each parsed row starts on, following the parser's rules
// (line breaks inside quotes belong to the cell).
std::vector<int> RowStartLines(std::string_view text, char separator) {
    text = EasyCSV::StripByteOrderMark(text);
    std::vector<int> starts;
    // quotes counts the quote marks of the current cell; an odd count means the position is inside
    // quotes. A doubled quote adds two and so leaves that state unchanged.
    int line = 1, quotes = 0;
    bool rowOpen = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (!rowOpen) {
            starts.push_back(line);
            rowOpen = true;
        }
        if (c == '"') {
            ++quotes;
        } else if (c == '\n' || c == '\r') {
            // CR LF is one line break, so its second character is skipped.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++line;
            if (quotes % 2 == 0) {
                rowOpen = false;
                quotes = 0;
            }
        } else if (c == separator && quotes % 2 == 0) {
            quotes = 0;
        }
    }
    return starts;
}

CsvGrid Parse(std::string_view text, std::vector<int>& lines) {
    const char sep = EasyCSV::CsvTable::Separator();
    std::string buffer;
    lines = RowStartLines(text, sep);
    CsvGrid grid = EasyCSV::ParseCsv(text, sep, buffer);
    // Makes the list as long as the grid, so that lines[r] is valid for each row. Added places
    // repeat the last known start, or 1 if there is none.
    lines.resize(grid.size(), lines.empty() ? 1 : lines.back());
    return grid;
}

// A row with no cells is blank as well, so after this test the callers can read row[0].
bool BlankRow(const EasyCSV::CsvRow& row) {
    for (const std::string& c : row)
        if (!c.empty()) return false;
    return true;
}

}  // namespace

void CreateAllTables(LangTables& langs) {
    // Indexing the map adds an empty table where none exists and leaves a filled one as it is. The
    // cast needs the language codes to run from 0 without gaps.
    for (int i = 0; i < kLanguageCodeCount; ++i) langs[static_cast<LanguageCode>(i)];
}

void ReadWordTable(std::string_view fileName, std::string_view text, LangTables& langs) {
    std::vector<int> lines;
    const CsvGrid grid = Parse(text, lines);
    if (grid.empty()) return;
    // Column → the table it fills; null for ignored columns.
    std::vector<LangTable*> columns(grid[0].size(), nullptr);
    // Column 0 holds the keys, so languages start at column 1.
    for (size_t k = 1; k < grid[0].size(); ++k) {
        const std::string& name = grid[0][k];
        if (name.empty()) continue;
        auto code = ParseLanguageCode(name);
        if (!code) {
            eng::log::warnf(kLog, "{}:{}: column {} names '{}', not a language code; column skipped", fileName,
                            lines[0], k + 1, name);
            continue;
        }
        if (auto it = langs.find(*code); it != langs.end()) columns[k] = &it->second;
    }
    for (size_t r = 2; r < grid.size(); ++r) {
        const auto& row = grid[r];
        if (BlankRow(row)) continue;
        if (row[0].empty()) {
            eng::log::warnf(kLog, "{}:{}: row without a key; skipped", fileName, lines[r]);
            continue;
        }
        const std::string& key = row[0];
        // Cells beyond the title row are ignored. A short row leaves its key out of the remaining
        // languages, so lookups there can fall back to English; an empty cell is stored as an
        // empty text and counts as found.
        for (size_t k = 1; k < row.size() && k < columns.size(); ++k)
            if (columns[k]) columns[k]->try_emplace(key, row[k]);
    }
}

void ReadSectionFile(std::string_view fileName, std::string_view text, LangTables& langs) {
    text = EasyCSV::StripByteOrderMark(text);
    std::string key;
    int lineNo = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        // The last line may end without a line break.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(i, end - i);
        // Empty lines are counted too, which keeps the logged numbers in step with the file.
        ++lineNo;
        i = end;
        if (i < text.size()) i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        if (line.empty()) continue;
        if (line.front() == '^') {
            // The key keeps its leading '^', so lookups must include it.
            key = std::string(line);
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            eng::log::warnf(kLog, "{}:{}: line without a TAB after the language name; skipped", fileName, lineNo);
            continue;
        }
        const std::string_view name = line.substr(0, tab);
        std::string_view value = line.substr(tab + 1);
        // Text after a second TAB is dropped: "EN<TAB>Hello<TAB>note" gives "Hello". Without a
        // second TAB, find returns npos and the whole rest is kept.
        value = value.substr(0, value.find('\t'));
        // An empty text is not stored, so it cannot erase an earlier one.
        if (name.empty() || value.empty()) continue;
        auto code = ParseLanguageCode(name);
        if (!code) {
            eng::log::warnf(kLog, "{}:{}: '{}' is not a language code; line skipped", fileName, lineNo, name);
            continue;
        }
        // Assignment also replaces a text the word table stored under the same key.
        if (auto it = langs.find(*code); it != langs.end()) it->second[key] = std::string(value);
    }
}

void ReadTextFile(std::string_view tableName, std::string_view text, LangTables& langs) {
    std::vector<int> lines;
    const CsvGrid grid = Parse(text, lines);
    if (grid.empty()) return;
    const auto& titles = grid[0];
    // -1 means the table has no such column. If a title is repeated, the last one is used.
    long idCol = -1, keyCol = -1;
    for (size_t k = 0; k < titles.size(); ++k) {
        if (titles[k] == "id") idCol = static_cast<long>(k);
        else if (titles[k] == "key") keyCol = static_cast<long>(k);
    }
    struct Property {
        size_t column;
        std::string name;
        LangTable* table;
    };
    std::vector<Property> props;
    // Used when the table has only its title row: no column then has a language, and props stays
    // empty.
    const EasyCSV::CsvRow noLanguages;
    const auto& langRow = grid.size() > 1 ? grid[1] : noLanguages;
    for (size_t k = 0; k < titles.size(); ++k) {
        if (static_cast<long>(k) == idCol || static_cast<long>(k) == keyCol) continue;
        // Further columns titled "id" or "key" are not taken as properties.
        if (titles[k] == "id" || titles[k] == "key" || titles[k].empty()) continue;
        const std::string lang = k < langRow.size() ? langRow[k] : std::string();
        if (lang.empty()) continue;
        auto code = ParseLanguageCode(lang);
        if (!code) {
            eng::log::warnf(kLog, "{}:{}: column '{}' has language '{}', not a language code; column skipped",
                            tableName, grid.size() > 1 ? lines[1] : 2, titles[k], lang);
            continue;
        }
        auto it = langs.find(*code);
        if (it == langs.end()) continue;
        props.push_back({k, titles[k], &it->second});
    }
    // Gives an empty text for column -1 and for cells past the end of a short row, so the loop
    // below needs no range checks.
    auto cell = [](const EasyCSV::CsvRow& row, long col) -> std::string {
        return col >= 0 && static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : std::string();
    };
    for (size_t r = 2; r < grid.size(); ++r) {
        const auto& row = grid[r];
        if (BlankRow(row)) continue;
        const std::string id = cell(row, idCol), key = cell(row, keyCol);
        if (id.empty() && key.empty()) {
            eng::log::warnf(kLog, "{}:{}: row without an id or a key; skipped", tableName, lines[r]);
            continue;
        }
        for (const Property& p : props) {
            const std::string value = cell(row, static_cast<long>(p.column));
            // Each cell is stored under both names: in table items, a row with id 7 and key sword
            // puts its name text under items.7.name and items.sword.name. An empty id or key is
            // left out.
            for (const std::string* middle : {&id, &key}) {
                if (middle->empty()) continue;
                std::string full = std::string(tableName) + "." + *middle + "." + p.name;
                // try_emplace leaves an existing text in place, and its false result triggers the
                // log entry.
                if (!p.table->try_emplace(full, value).second) eng::log::warn(kLog, full + " 重复添加");
            }
        }
    }
}

}  // namespace VornUtils::I18n
