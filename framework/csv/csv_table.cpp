/*
 * Keeps a grid of text cells together with two hash indexes, column name to column and row id to
 * row, and turns the grid back into CSV text. Text enters through InsertData, which parses it,
 * splices the rows into the grid and records their ids. Reads and writes by name or id are first
 * resolved to numbers, and a failed lookup's -1 ends in empty text or no write. Edits must keep
 * the indexes in step, so an id is forgotten before its cell changes and resolved again
 * afterwards. Parsing and GetData share one scratch buffer, so calls to them on one table must not
 * overlap.
 */
#include "framework/csv/csv_table.h"

#include <algorithm>
#include <iterator>

namespace VornUtils::EasyCSV {
namespace detail {
void RegisterCsvReset();  // csv_helper.cpp
}  // namespace detail
namespace {

// Gives Read something with static lifetime to refer to when there is no cell, since it returns a
// reference.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

bool NeedsQuotes(std::string_view cell, char separator) {
    // A cell that starts with U+FEFF would read back as the file's byte-order mark when
    // it opens the text; quoted, it stays part of the cell.
    if (cell.starts_with("\xEF\xBB\xBF")) return true;
    for (char c : cell) {
        if (c == separator || c == '\r' || c == '\n' || c == '"') return true;
    }
    return false;
}

}  // namespace

// Append has to come before ResolveColumnName, which reads the names from row 0. Row ids are
// indexed whatever firstColumnIsID says; the flag is checked only at lookup, in GetRowByID.
CsvTable::CsvTable(std::string name, std::string_view text, bool resolveColumnName, bool firstColumnIsID)
    : m_Name(std::move(name)), m_FirstColumnIsID(firstColumnIsID), m_ResolveColumnName(resolveColumnName) {
    m_RawDataList.reserve(DEFAULT_ROW_COUNT);
    rowIdDict.reserve(DEFAULT_ROW_COUNT);
    columnNameDict.reserve(DEFAULT_COLUMN_COUNT);
    stringBuilder.reserve(static_cast<std::size_t>(DEFAULT_ROW_COUNT) * DEFAULT_COLUMN_COUNT);
    Append(text);
    ResolveColumnName();
}

// Affects only text parsed from now on: grids already parsed stay as they are, and GetData takes
// its own separator.
void CsvTable::Init(char separator) {
    detail::RegisterCsvReset();
    s_Separator = separator;
}

std::string_view CsvTable::GetLinkBreak(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CRLF: return CRLF;
        case LineBreak::LF: return "\n";
        case LineBreak::CR: return "\r";
        case LineBreak::None: break;
    }
    return {};
}

CsvGrid CsvTable::GetDataList(std::string_view text) {
    // ParseCsv drops the byte-order mark; only one: a second one belongs to the first cell.
    if (StripByteOrderMark(text).empty()) return {};
    // The first text with a line break settles the style. Text without one leaves it at None, so a
    // later insert can still set it.
    if (m_LineBreak == LineBreak::None) m_LineBreak = DetectLineBreak(text);
    return ParseCsv(text, s_Separator, stringBuilder);
}

void CsvTable::InsertData(int row, std::string_view text) {
    if (text.empty()) return;
    const int at = std::clamp(row, 0, RowCount());
    CsvGrid parsed = GetDataList(text);
    if (parsed.empty()) return;
    const int count = static_cast<int>(parsed.size());
    // Must run before the new rows are resolved, or their fresh entries would be shifted too.
    // Inserting 2 rows at 1 moves an id from row 2 to row 4.
    if (at < RowCount()) ShiftRowIDs(at, count);
    m_RawDataList.insert(m_RawDataList.begin() + at, std::make_move_iterator(parsed.begin()),
                         std::make_move_iterator(parsed.end()));
    for (int r = at; r < at + count; ++r) ResolveRowID(r);
}

void CsvTable::ResolveColumnName() {
    if (!m_ResolveColumnName || m_RawDataList.empty()) return;
    const CsvRow& names = m_RawDataList.front();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // With duplicate names the rightmost column wins. Entries are added or overwritten, and
        // names from an earlier call are not cleared.
        if (!names[i].empty()) columnNameDict.insert_or_assign(names[i], i);
    }
}

void CsvTable::ResolveRowID(int row) {
    if (row < 0 || row >= RowCount()) return;
    const CsvRow& cells = m_RawDataList[row];
    if (cells.empty() || cells.front().empty()) return;
    // A repeated id is taken over by the row resolved last; rows with an empty first cell get no
    // entry.
    rowIdDict.insert_or_assign(cells.front(), row);
}

int CsvTable::GetRowByID(std::string_view id) const {
    if (!m_FirstColumnIsID) return -1;
    auto it = rowIdDict.find(id);
    return it == rowIdDict.end() ? -1 : it->second;
}

int CsvTable::GetColumnByColumnName(std::string_view name) const {
    if (name.empty()) return -1;
    auto it = columnNameDict.find(name);
    return it == columnNameDict.end() ? -1 : it->second;
}

// The reference points into the grid, so changing the table can invalidate it; copy the text to
// keep it across edits.
const std::string& CsvTable::Read(int row, int column) const {
    if (row < 0 || column < 0 || row >= RowCount()) return EmptyText();
    const CsvRow& cells = m_RawDataList[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : EmptyText();
}

const std::string& CsvTable::Read(int row, std::string_view columnName) const {
    return Read(row, GetColumnByColumnName(columnName));
}

const std::string& CsvTable::Read(std::string_view id, std::string_view columnName) const {
    return Read(GetRowByID(id), columnName);
}

const std::string& CsvTable::Read(std::string_view id, int column) const { return Read(GetRowByID(id), column); }

void CsvTable::Write(int row, int column, std::string_view value) {
    if (row < 0 || column < 0) return;
    if (value.empty()) {
        // The row test comes first so that the grid is never indexed past its end.
        if (row >= RowCount() || column >= static_cast<int>(m_RawDataList[row].size())) return;
    } else {
        while (RowCount() <= row) {
            m_RawDataList.emplace_back();
            m_RawDataList.back().reserve(DEFAULT_COLUMN_COUNT);
        }
        CsvRow& cells = m_RawDataList[row];
        // Fills the gap with empty cells: writing column 4 of a row with 2 cells gives it 5, with
        // 2 and 3 empty.
        if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
    }
    std::string& cell = m_RawDataList[row][column];
    // Must precede the assignment, because ForgetRowID finds the index entry by the cell's old
    // text.
    if (column == 0 && cell != value) ForgetRowID(row);
    cell.assign(value);
    ResolveRowID(row);
}

void CsvTable::Write(int row, std::string_view columnName, std::string_view value) {
    const int column = GetColumnByColumnName(columnName);
    if (column < 0) return;
    Write(row, column, value);
}

void CsvTable::Write(std::string_view id, std::string_view columnName, std::string_view value) {
    Write(GetRowByID(id), columnName, value);
}

void CsvTable::Write(std::string_view id, int column, std::string_view value) { Write(GetRowByID(id), column, value); }

// Erases the cell instead of blanking it, so the cells to its right move one column left in this
// row only. When column 0 goes, the next cell becomes the row's id.
void CsvTable::RemoveValue(int row, int column) {
    if (row < 0 || column < 0 || row >= RowCount()) return;
    CsvRow& cells = m_RawDataList[row];
    if (column >= static_cast<int>(cells.size())) return;
    if (column == 0) ForgetRowID(row);
    cells.erase(cells.begin() + column);
    if (column == 0) ResolveRowID(row);
}

void CsvTable::RemoveValue(int row, std::string_view columnName) { RemoveValue(row, GetColumnByColumnName(columnName)); }

void CsvTable::RemoveRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    ForgetRowID(row);
    // Cells edited through RawDataList() can leave an id pointing here; drop it too.
    std::erase_if(rowIdDict, [row](const auto& e) { return e.second == row; });
    m_RawDataList.erase(m_RawDataList.begin() + row);
    // Uses the numbering from before the erase: with row 2 removed, an id at row 5 now points to
    // 4. This also corrects an entry that ForgetRowID has just handed to a later row.
    ShiftRowIDs(row + 1, -1);
}

void CsvTable::RemoveColumn(int column) {
    if (column < 0) return;
    for (CsvRow& cells : m_RawDataList) {
        if (column < static_cast<int>(cells.size())) cells.erase(cells.begin() + column);
    }
    ShiftColumnNames(column);
    // Every row's id cell has been replaced by its neighbour, so the whole index is built anew.
    if (column == 0) RebuildRowIDs();
}

void CsvTable::RemoveColumn(std::string_view columnName) {
    const int column = GetColumnByColumnName(columnName);
    if (column < 0) return;
    RemoveColumn(column);
}

CsvTableCoords CsvTable::FindValue(std::string_view value, CsvTableCoords start) const {
    const int first = std::clamp(start.row, 0, RowCount());
    for (int r = first; r < RowCount(); ++r) {
        const CsvRow& cells = m_RawDataList[r];
        // The start column applies to the first row only: from {1, 3} the scan covers row 1 from
        // column 3, then row 2 from column 0.
        const int from = r == first ? std::max(start.column, 0) : 0;
        for (int c = from; c < static_cast<int>(cells.size()); ++c) {
            if (cells[c] == value) return {r, c};
        }
    }
    return {-1, -1};
}

std::string CsvTable::GetData(LineBreak lineBreak, char separator) {
    std::string& out = stringBuilder;
    out.clear();
    if (lineBreak == LineBreak::None) lineBreak = m_LineBreak;
    if (lineBreak == LineBreak::None) lineBreak = LineBreak::CRLF;
    const std::string_view eol = GetLinkBreak(lineBreak);

    std::size_t width = 0;
    for (const CsvRow& cells : m_RawDataList) width = std::max(width, cells.size());

    for (const CsvRow& cells : m_RawDataList) {
        for (std::size_t c = 0; c < width; ++c) {
            if (c > 0) out.push_back(separator);
            // The separator is already written, so missing cells come out as empty ones: a row
            // holding only "a" in a grid 3 wide becomes "a,,".
            if (c >= cells.size() || cells[c].empty()) continue;
            const std::string& cell = cells[c];
            if (!NeedsQuotes(cell, separator)) {
                out += cell;
                continue;
            }
            out.push_back('"');
            for (char ch : cell) {
                // Doubles a quote inside the cell, so a"b is written as "a""b" and parses back to
                // the same text.
                if (ch == '"') out.push_back('"');
                out.push_back(ch);
            }
            out.push_back('"');
        }
        out += eol;
    }
    // Copies rather than moves, so the scratch buffer can keep its storage for the next parse or
    // export.
    std::string result = out;
    out.clear();
    return result;
}

// Call this while the row still holds its old id, since the entry is looked up by that text.
void CsvTable::ForgetRowID(int row) {
    if (row < 0 || row >= RowCount()) return;
    const CsvRow& cells = m_RawDataList[row];
    if (cells.empty() || cells.front().empty()) return;
    auto it = rowIdDict.find(cells.front());
    // With duplicate ids the entry may belong to another row, and then it must stay.
    if (it == rowIdDict.end() || it->second != row) return;
    // Another row with the same id takes over: the last one, as a fresh load would give.
    const std::string& id = cells.front();
    for (int r = RowCount() - 1; r >= 0; --r) {
        if (r != row && !m_RawDataList[r].empty() && m_RawDataList[r].front() == id) {
            it->second = r;
            return;
        }
    }
    rowIdDict.erase(it);
}

void CsvTable::ShiftRowIDs(int fromRow, int delta) {
    for (auto& entry : rowIdDict) {
        if (entry.second >= fromRow) entry.second += delta;
    }
}

// Resolves from the top down, so the last row with a repeated id wins, as after a load.
void CsvTable::RebuildRowIDs() {
    rowIdDict.clear();
    for (int r = 0; r < RowCount(); ++r) ResolveRowID(r);
}

void CsvTable::ShiftColumnNames(int removedColumn) {
    for (auto it = columnNameDict.begin(); it != columnNameDict.end();) {
        if (it->second == removedColumn) {
            // erase already returns the next entry, so the loop must not advance again.
            it = columnNameDict.erase(it);
            continue;
        }
        // Columns right of the removed one move left by one: after removing column 1, a name at 3
        // points to 2.
        if (it->second > removedColumn) --it->second;
        ++it;
    }
}

}  // namespace VornUtils::EasyCSV
