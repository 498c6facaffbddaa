// One CSV table: a grid of text cells with an index from column name (row 0)
// to column and from row id (a row's first cell) to row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/csv/csv_parser.h"

namespace VornUtils::EasyCSV {

struct CsvTableCoords {
    std::int32_t row = -1;
    std::int32_t column = -1;
    bool operator==(const CsvTableCoords&) const = default;
    bool Found() const { return row >= 0 && column >= 0; }
};

class CsvTable {
public:
    using LineBreak = EasyCSV::LineBreak;

    static constexpr char DEFAULT_SEPARATOR = ',';
    static constexpr char ESCAPE_CHAR = '"';
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';
    static constexpr std::string_view CRLF = "\r\n";
    static constexpr int DEFAULT_COLUMN_COUNT = 50;
    static constexpr int DEFAULT_ROW_COUNT = 999;

    // Parses text into the table; row 0 names the columns if resolveColumnName.
    // Lookups by row id are allowed only if firstColumnIsID.
    CsvTable(std::string name, std::string_view text, bool resolveColumnName, bool firstColumnIsID);

    // The separator every table parses with (one ASCII byte; process-wide).
    static void Init(char separator);
    static char Separator() { return s_Separator; }
    // "\r\n", "\n" or "\r"; empty for None.
    static std::string_view GetLinkBreak(LineBreak lineBreak);

    void Append(std::string_view text) { InsertData(RowCount(), text); }
    // Parses text and inserts its rows before row (clamped to 0..RowCount).
    void InsertData(int row, std::string_view text);
    // The parser; also fixes this table's line-break style on first use.
    CsvGrid GetDataList(std::string_view text);

    void ResolveColumnName();
    void ResolveRowID(int row);

    int GetRowByID(std::string_view id) const;
    int GetColumnByColumnName(std::string_view name) const;

    // Reads outside the grid, or by an unknown name or id, give empty text.
    const std::string& Read(int row, int column) const;
    const std::string& Read(int row, std::string_view columnName) const;
    const std::string& Read(std::string_view id, std::string_view columnName) const;
    const std::string& Read(std::string_view id, int column) const;

    // A non-empty value grows the grid as needed; an empty one only clears an
    // existing cell.
    void Write(int row, int column, std::string_view value);
    void Write(int row, std::string_view columnName, std::string_view value);
    void Write(std::string_view id, std::string_view columnName, std::string_view value);
    void Write(std::string_view id, int column, std::string_view value);

    void RemoveValue(int row, int column);
    void RemoveValue(int row, std::string_view columnName);
    void RemoveRow(int row);
    void RemoveColumn(int column);
    void RemoveColumn(std::string_view columnName);

    // First cell equal to value at or after start, scanning rows in order.
    CsvTableCoords FindValue(std::string_view value, CsvTableCoords start) const;
    CsvTableCoords FindValue(std::string_view value) const { return FindValue(value, {0, 0}); }

    int RowCount() const { return static_cast<int>(m_RawDataList.size()); }
    const std::string& Name() const { return m_Name; }
    LineBreak GetLineBreak() const { return m_LineBreak; }
    CsvGrid& RawDataList() { return m_RawDataList; }
    const CsvGrid& RawDataList() const { return m_RawDataList; }

    // Every row padded to the widest; each line ends with the line break (None:
    // the detected style, else CRLF). Cells holding the separator, a quote or
    // a line break are quoted, their quotes doubled.
    std::string GetData(LineBreak lineBreak, char separator);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    // The row-id index follows structural changes so no id points at a row
    // that no longer holds it.
    void ForgetRowID(int row);
    void ShiftRowIDs(int fromRow, int delta);
    void RebuildRowIDs();
    void ShiftColumnNames(int removedColumn);

    static inline char s_Separator = DEFAULT_SEPARATOR;

    LineBreak m_LineBreak = LineBreak::None;
    std::string m_Name;
    CsvGrid m_RawDataList;
    std::string stringBuilder;
    Index columnNameDict;
    Index rowIdDict;
    bool m_FirstColumnIsID = false;
    bool m_ResolveColumnName = false;
};

}  // namespace VornUtils::EasyCSV
