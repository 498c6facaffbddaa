// The CSV text format: cells split at a one-byte separator, rows at LF, CR or
// CRLF; double quotes anywhere in a cell open a quoted stretch in which
// separators and line breaks are plain text, and a doubled quote reads as one.
// The parser never fails: an unbalanced quote runs to the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VornUtils::EasyCSV {

using CsvRow = std::vector<std::string>;
using CsvGrid = std::vector<CsvRow>;

enum class LineBreak : int { None = 0, CRLF = 1, LF = 2, CR = 3 };

// CRLF if the text holds "\r\n", else CR if it holds a CR, else LF if it holds
// a LF, else None.
LineBreak DetectLineBreak(std::string_view text);

// A leading UTF-8 byte-order mark is not part of the first cell.
std::string_view StripByteOrderMark(std::string_view text);

// Parses text (byte-order mark dropped) into rows, using buffer as the cell
// scratch space. Empty text gives no rows; a final line break gives no extra row.
CsvGrid ParseCsv(std::string_view text, char separator, std::string& buffer);

}  // namespace VornUtils::EasyCSV
