// Readers of the three translation formats into per-language tables.
//
// Word table (CSV): row 0 names a language per column from column 1 (empty
// cells mark ignored columns), row 1 is ignored, then one key per row in
// column 0 with each language's text in its column; the first row of a key wins.
// Section file (text): "^key" lines open a key, "LANG<TAB>text" lines give its
// text in one language; the last text of a key wins.
// List tables (CSV) named T: row 0 titles ("id", "key", property names P),
// row 1 the language of each property column, then cells stored under T.id.P
// and T.key.P; a key seen before is kept and logged with " 重复添加".
//
// Malformed lines (unknown language names, section lines without a TAB, rows
// without a key) are logged with the file name and line number and skipped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/i18n/language_code.h"

namespace VornUtils::I18n {

using LangTable = std::unordered_map<std::string, std::string>;
using LangTables = std::map<LanguageCode, LangTable>;

// A table for every language code (the word table's first step).
void CreateAllTables(LangTables& langs);

void ReadWordTable(std::string_view fileName, std::string_view text, LangTables& langs);
void ReadSectionFile(std::string_view fileName, std::string_view text, LangTables& langs);
void ReadTextFile(std::string_view tableName, std::string_view text, LangTables& langs);

}  // namespace VornUtils::I18n
