#include "framework/csv/csv_parser.h"

namespace VornUtils::EasyCSV {

LineBreak DetectLineBreak(std::string_view text) {
    if (text.find("\r\n") != std::string_view::npos) return LineBreak::CRLF;
    if (text.find('\r') != std::string_view::npos) return LineBreak::CR;
    if (text.find('\n') != std::string_view::npos) return LineBreak::LF;
    return LineBreak::None;
}

std::string_view StripByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

CsvGrid ParseCsv(std::string_view text, char separator, std::string& buffer) {
    CsvGrid rows;
    text = StripByteOrderMark(text);
    buffer.clear();
    if (text.empty()) return rows;

    CsvRow row;
    int quotes = 0;             // quote characters seen in the current cell
    bool lineStarted = false;   // anything consumed since the last line break
    auto endCell = [&] {
        row.emplace_back(buffer);
        buffer.clear();
        quotes = 0;
    };
    auto endRow = [&] {
        endCell();
        const std::size_t width = row.size();
        rows.push_back(std::move(row));
        row = CsvRow();
        row.reserve(width);
        lineStarted = false;
    };

    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            // The opening and closing quotes are dropped; a quote right after a
            // closing one is a literal quote and reopens the stretch.
            if (quotes > 0 && quotes % 2 == 0) buffer.push_back('"');
            ++quotes;
            lineStarted = true;
        } else if (quotes % 2 == 1) {
            buffer.push_back(c);
        } else if (c == separator) {
            endCell();
            lineStarted = true;
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r') {
            if (i + 1 < n && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            buffer.push_back(c);
            lineStarted = true;
        }
    }
    // A last line without a line break still counts, even when its last cell
    // is empty ("a,b," or a closing "").
    if (lineStarted) endRow();
    buffer.clear();
    return rows;
}

}  // namespace VornUtils::EasyCSV
