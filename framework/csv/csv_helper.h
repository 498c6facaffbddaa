// The process-wide registry of CSV tables by name, and conversion between
// table rows and record objects (see csv_fields.h for how a record declares
// its fields). Tables in the game's layout have the column names in row 0, a
// type row 1 and data from row 2, each data row's first cell being its id.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "framework/csv/csv_fields.h"
#include "framework/csv/csv_table.h"

namespace VornUtils::EasyCSV {

class CsvHelper {
public:
    // Fills a field of a kind the library does not convert. Without a hook such
    // fields keep their value.
    using ConvertHook = std::function<void(const FieldInfo& field, void* record, std::string_view text)>;

    // Sets the separator of every table parse and starts a fresh writer buffer.
    static void Init(char separator);

    // Builds a table from text and registers it under name, replacing any table of that name.
    static std::shared_ptr<CsvTable> Create(std::string name, std::string_view text, bool resolveColumnName,
                                            bool firstColumnIsID);
    static bool Contains(std::string_view name);
    // The registered table, or null.
    static std::shared_ptr<CsvTable> Get(std::string_view name);
    static void Clear();

    static void SetOnConvertFieldValue(ConvertHook hook);
    static const ConvertHook& OnConvertFieldValue();

    // Converts one cell into one field. Throws CsvConvertError when an int,
    // float, double, bool or text cell does not read as that kind.
    template <class R, class M>
    static void ConvertFieldValue(const CsvField<R, M>& field, R& record, std::string_view text);

    // A record filled from one row by column name; a default record when the
    // table is not registered or the row is not in it. A cell that does not
    // convert is logged and leaves its field at the default.
    template <CsvRecord R>
    static R PaddingData(std::string_view tableName, int row);
    template <CsvRecord R>
    static R PaddingData(std::string_view tableName, std::string_view id);

    // One record per row from startRow on whose first cell is non-empty.
    template <CsvRecord R>
    static std::vector<R> ConvertToList(std::string_view tableName, int startRow);
    // The same rows keyed by their first cell; a repeated id throws std::invalid_argument.
    template <CsvRecord R>
    static std::unordered_map<std::string, R> ConvertToDictionary(std::string_view tableName, int startRow);

    // Fills a record from a key-value table: one row per field, the field's
    // name in the first cell and its value in the column "value". startRow is
    // not used; it is kept for callers written against the list conversions.
    template <CsvRecord R>
    static R& ConvertToObject(std::string_view tableName, R& record, int startRow = 0);
    template <CsvRecord R>
    static R ConvertToObject(std::string_view tableName, int startRow = 0);

    // Records as CSV text: the names line, the type line, then one line per
    // record, separated by "\r\n" (none after the last). Fields named in
    // leaveOut and fields of unconverted kinds are left out.
    template <class Range>
    static std::string ConvertToCsvString(const Range& records, std::string_view separator,
                                          const std::vector<std::string>& leaveOut = {});
    template <CsvRecord R>
    static std::string ConvertToCsvStringLineFields(const R& record, std::string_view separator,
                                                    const std::vector<std::string>& leaveOut = {});
    template <CsvRecord R>
    static std::string ConvertToCsvStringLineValue(const R& record, std::string_view separator,
                                                   const std::vector<std::string>& leaveOut = {});

    // Whether text has the three header/data lines a table of R needs and
    // names every convertible field of R in its first line; reason says why not.
    template <CsvRecord R>
    static bool IsCsvStringValid(std::string_view text, std::string& reason);

private:
    static void LogPaddingError(std::string_view description);
    static void LogObjectFieldError(std::string_view fieldName, std::string_view text);
    static std::string& WriterBuffer();
    // Appends cell to out, quoted (quotes doubled) if it holds the separator, a quote or a line break.
    static void AppendCell(std::string& out, std::string_view cell, std::string_view separator);
    // Cells of the first line of text, split with the table separator.
    static std::vector<std::string> HeaderCells(std::string_view text, std::size_t& lineCount);

    static bool LeftOut(std::string_view name, const std::vector<std::string>& leaveOut) {
        for (const std::string& n : leaveOut) {
            if (n == name) return true;
        }
        return false;
    }

    template <class R>
    static void FillFromRow(const CsvTable& table, int row, R& record);
    template <class R>
    static void AppendFieldsLines(std::string& out, std::string_view separator, const std::vector<std::string>& leaveOut);
    template <class R>
    static void AppendValueLine(std::string& out, const R& record, std::string_view separator,
                                const std::vector<std::string>& leaveOut);
};

// ---- templates ----

template <class R, class M>
void CsvHelper::ConvertFieldValue(const CsvField<R, M>& field, R& record, std::string_view text) {
    constexpr FieldKind kind = KindOf<M>();
    M& value = record.*field.member;
    auto fail = [&] {
        throw CsvConvertError("field \"" + std::string(field.name) + "\" (" + std::string(TypeWord(kind)) +
                              "): cannot read \"" + std::string(text) + "\"");
    };
    if constexpr (kind == FieldKind::Int) {
        if (!ParseInt(text, value)) fail();
    } else if constexpr (kind == FieldKind::Float) {
        if (!ParseFloat(text, value)) fail();
    } else if constexpr (kind == FieldKind::Double) {
        if (!ParseDouble(text, value)) fail();
    } else if constexpr (kind == FieldKind::Bool) {
        if (!ParseBool(text, value)) fail();
    } else if constexpr (kind == FieldKind::String) {
        value.assign(text);
    } else if constexpr (kind == FieldKind::IntArray) {
        value = ParseIntArray(text);
    } else if constexpr (kind == FieldKind::FloatArray) {
        value = ParseFloatArray(text);
    } else if constexpr (kind == FieldKind::StringArray) {
        value = ParseStringArray(text);
    } else {
        if (const ConvertHook& hook = OnConvertFieldValue()) {
            hook(FieldInfo{field.name, kind, std::type_index(typeid(M)), static_cast<void*>(&value)},
                 static_cast<void*>(&record), text);
        }
    }
}

template <class R>
void CsvHelper::FillFromRow(const CsvTable& table, int row, R& record) {
    ForEachField<R>([&](const auto& field) {
        const std::string& text = table.Read(row, field.name);
        if (text.empty()) return;
        try {
            ConvertFieldValue(field, record, text);
        } catch (const CsvConvertError& e) {
            LogPaddingError(e.what());
        }
    });
}

template <CsvRecord R>
R CsvHelper::PaddingData(std::string_view tableName, int row) {
    R record{};
    if (row < 0) return record;
    auto table = Get(tableName);
    if (!table || row >= table->RowCount()) return record;
    FillFromRow(*table, row, record);
    return record;
}

template <CsvRecord R>
R CsvHelper::PaddingData(std::string_view tableName, std::string_view id) {
    auto table = Get(tableName);
    if (!table) return R{};
    return PaddingData<R>(tableName, table->GetRowByID(id));
}

template <CsvRecord R>
std::vector<R> CsvHelper::ConvertToList(std::string_view tableName, int startRow) {
    std::vector<R> out;
    auto table = Get(tableName);
    if (!table) return out;
    for (int row = std::max(startRow, 0); row < table->RowCount(); ++row) {
        if (table->Read(row, 0).empty()) continue;
        R& record = out.emplace_back();
        FillFromRow(*table, row, record);
    }
    return out;
}

template <CsvRecord R>
std::unordered_map<std::string, R> CsvHelper::ConvertToDictionary(std::string_view tableName, int startRow) {
    std::unordered_map<std::string, R> out;
    auto table = Get(tableName);
    if (!table) return out;
    for (int row = std::max(startRow, 0); row < table->RowCount(); ++row) {
        R record{};
        FillFromRow(*table, row, record);
        const std::string& id = table->Read(row, 0);
        if (id.empty()) continue;
        if (!out.emplace(id, std::move(record)).second) {
            throw std::invalid_argument("ConvertToDictionary: table \"" + std::string(tableName) +
                                        "\" repeats the id \"" + id + "\"");
        }
    }
    return out;
}

template <CsvRecord R>
R& CsvHelper::ConvertToObject(std::string_view tableName, R& record, int /*startRow*/) {
    auto table = Get(tableName);
    if (!table) return record;
    ForEachField<R>([&](const auto& field) {
        const std::string& text = table->Read(field.name, std::string_view("value"));
        if (text.empty()) return;
        try {
            ConvertFieldValue(field, record, text);
        } catch (const CsvConvertError& e) {
            LogObjectFieldError(field.name, text);
            LogPaddingError(e.what());
        }
    });
    return record;
}

template <CsvRecord R>
R CsvHelper::ConvertToObject(std::string_view tableName, int startRow) {
    R record{};
    ConvertToObject(tableName, record, startRow);
    return record;
}

template <class R>
void CsvHelper::AppendFieldsLines(std::string& out, std::string_view separator,
                                  const std::vector<std::string>& leaveOut) {
    std::string types;
    bool first = true;
    ForEachField<R>([&](const auto& field) {
        using M = std::remove_cvref_t<decltype(std::declval<R&>().*field.member)>;
        constexpr FieldKind kind = KindOf<M>();
        if (kind == FieldKind::Other || LeftOut(field.name, leaveOut)) return;
        if (!first) {
            out += separator;
            types += separator;
        }
        first = false;
        out += field.name;
        types += TypeWord(kind);
    });
    out += CsvTable::CRLF;
    out += types;
}

template <class R>
void CsvHelper::AppendValueLine(std::string& out, const R& record, std::string_view separator,
                                const std::vector<std::string>& leaveOut) {
    bool first = true;
    ForEachField<R>([&](const auto& field) {
        using M = std::remove_cvref_t<decltype(std::declval<R&>().*field.member)>;
        if constexpr (KindOf<M>() != FieldKind::Other) {
            if (LeftOut(field.name, leaveOut)) return;
            if (!first) out += separator;
            first = false;
            AppendCell(out, FormatValue(record.*field.member), separator);
        }
    });
}

template <CsvRecord R>
std::string CsvHelper::ConvertToCsvStringLineFields(const R&, std::string_view separator,
                                                    const std::vector<std::string>& leaveOut) {
    std::string out;
    AppendFieldsLines<R>(out, separator, leaveOut);
    return out;
}

template <CsvRecord R>
std::string CsvHelper::ConvertToCsvStringLineValue(const R& record, std::string_view separator,
                                                   const std::vector<std::string>& leaveOut) {
    std::string out;
    AppendValueLine(out, record, separator, leaveOut);
    return out;
}

template <class Range>
std::string CsvHelper::ConvertToCsvString(const Range& records, std::string_view separator,
                                          const std::vector<std::string>& leaveOut) {
    using R = std::remove_cvref_t<decltype(*std::begin(records))>;
    static_assert(CsvRecord<R>, "records must declare csvFields()");
    if (std::begin(records) == std::end(records)) return {};
    std::string& out = WriterBuffer();
    out.clear();
    AppendFieldsLines<R>(out, separator, leaveOut);
    for (const R& record : records) {
        out += CsvTable::CRLF;
        AppendValueLine(out, record, separator, leaveOut);
    }
    std::string result = out;
    out.clear();
    return result;
}

template <CsvRecord R>
bool CsvHelper::IsCsvStringValid(std::string_view text, std::string& reason) {
    std::size_t lines = 0;
    const std::vector<std::string> names = HeaderCells(text, lines);
    if (lines < 3) {
        reason = "数据数量不够";
        return false;
    }
    bool valid = true;
    ForEachField<R>([&](const auto& field) {
        using M = std::remove_cvref_t<decltype(std::declval<R&>().*field.member)>;
        if (!valid || KindOf<M>() == FieldKind::Other) return;
        bool named = false;
        for (const std::string& n : names) named = named || n == field.name;
        if (!named) {
            reason = "缺少字段" + std::string(field.name);
            valid = false;
        }
    });
    if (valid) reason.clear();
    return valid;
}

}  // namespace VornUtils::EasyCSV
