/*
 * Keeps the shared state behind the CSV conversions and the parts of them that need no record
 * type. Tables, hook and writer buffer sit in one static reached through State(), while the
 * separator belongs to CsvTable. Init, Create and SetOnConvertFieldValue first register a reset
 * callback that puts all of this back. The header's templates call in here to look up tables,
 * quote cells and log cells that do not convert.
 */
#include "framework/csv/csv_helper.h"

#include "framework/singletons/reset_registry.h"

namespace VornUtils::EasyCSV {
namespace {

// The is_transparent tag, paired with std::equal_to<>, lets tableDict be searched with a
// string_view without building a std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct HelperState {
    std::unordered_map<std::string, std::shared_ptr<CsvTable>, NameHash, std::equal_to<>> tableDict;
    CsvHelper::ConvertHook onConvertFieldValue;
    std::string stringBuilder;
};

// Built on first use, so it is ready even for a call made while other statics are still being
// initialised.
HelperState& State() {
    static HelperState state;
    return state;
}

}  // namespace

namespace detail {

// Registry, hook, writer buffer and the shared separator all go back to the start.
void RegisterCsvReset() {
    // Keeps repeated calls from adding the same callback again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    VornUtils::ResetRegistry::add([] {
        HelperState& s = State();
        s.tableDict.clear();
        s.onConvertFieldValue = nullptr;
        // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
        std::string().swap(s.stringBuilder);
        CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    });
}

}  // namespace detail

void CsvHelper::Init(char separator) {
    detail::RegisterCsvReset();
    CsvTable::Init(separator);
    std::string fresh;
    fresh.reserve(static_cast<std::size_t>(CsvTable::DEFAULT_ROW_COUNT) * CsvTable::DEFAULT_COLUMN_COUNT);
    // The old buffer leaves with the local, so both its text and its capacity are replaced by the
    // fresh reservation.
    State().stringBuilder.swap(fresh);
}

std::shared_ptr<CsvTable> CsvHelper::Create(std::string name, std::string_view text, bool resolveColumnName,
                                            bool firstColumnIsID) {
    detail::RegisterCsvReset();
    auto table = std::make_shared<CsvTable>(name, text, resolveColumnName, firstColumnIsID);
    // The name is moved only here because the table's constructor needed it first. A replaced
    // table lives on while a caller still holds its pointer.
    State().tableDict.insert_or_assign(std::move(name), table);
    return table;
}

bool CsvHelper::Contains(std::string_view name) { return State().tableDict.find(name) != State().tableDict.end(); }

std::shared_ptr<CsvTable> CsvHelper::Get(std::string_view name) {
    auto& dict = State().tableDict;
    auto it = dict.find(name);
    return it == dict.end() ? nullptr : it->second;
}

void CsvHelper::Clear() { State().tableDict.clear(); }

void CsvHelper::SetOnConvertFieldValue(ConvertHook hook) {
    detail::RegisterCsvReset();
    State().onConvertFieldValue = std::move(hook);
}

const CsvHelper::ConvertHook& CsvHelper::OnConvertFieldValue() { return State().onConvertFieldValue; }

void CsvHelper::LogPaddingError(std::string_view description) {
    eng::log::error("CsvHelper", "Csv padding data error! " + std::string(description));
}

void CsvHelper::LogObjectFieldError(std::string_view fieldName, std::string_view text) {
    eng::log::error("CsvHelper", "Filed Error:" + std::string(fieldName) + " param:" + std::string(text));
}

// One buffer serves the whole process: ConvertToCsvString clears it before and after use and
// returns a copy, so no caller keeps a reference to it.
std::string& CsvHelper::WriterBuffer() { return State().stringBuilder; }

void CsvHelper::AppendCell(std::string& out, std::string_view cell, std::string_view separator) {
    // An empty separator is excluded because find would match it at position 0 and every cell
    // would be quoted.
    const bool quote = (!separator.empty() && cell.find(separator) != std::string_view::npos) ||
                       cell.find_first_of("\"\r\n") != std::string_view::npos;
    if (!quote) {
        out += cell;
        return;
    }
    out.push_back('"');
    for (char c : cell) {
        // With a comma separator, a"b is written as "a""b", while a plain ab took the early return
        // unquoted.
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

std::vector<std::string> CsvHelper::HeaderCells(std::string_view text, std::size_t& lineCount) {
    // Lines split at any line-break style, empty ones kept; ParseCsv drops the byte-order mark.
    lineCount = 1;
    std::size_t firstEnd = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (firstEnd == std::string_view::npos) firstEnd = i;
        // Steps over the second half of a "\r\n" pair so it counts as one break: "a\r\nb" gives 2
        // lines, not 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++lineCount;
    }
    std::string buffer;
    // Without any break firstEnd is still npos, and substr then takes the whole text as the
    // header.
    CsvGrid header = ParseCsv(text.substr(0, firstEnd), CsvTable::Separator(), buffer);
    return header.empty() ? std::vector<std::string>{} : std::move(header.front());
}

}  // namespace VornUtils::EasyCSV
