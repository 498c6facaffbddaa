// 2D arrays to and from delimited text, e.g. "1,2;3,4" for two rows.
// Text saved with (a, b) loads with (b, a): saving joins elements with a and
// rows with b, loading splits rows at its first separator.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/utils/array_tool.h"
#include "framework/utils/string_extend.h"

namespace VornUtils::SerializeTool {

template <class T, class Converter>
std::string Save2DToString(const Array2D<T>& rows, Converter&& converter, std::string_view split0,
                           std::string_view split1) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += split1;
        for (size_t j = 0; j < rows[i].size(); ++j) {
            if (j > 0) text += split0;
            text += converter(rows[i][j]);
        }
    }
    return text;
}

// Elements in their ordinary text form.
template <class T>
std::string Save2DToString(const Array2D<T>& rows, std::string_view split0, std::string_view split1) {
    return Save2DToString(rows, [](const T& v) { return fmt::format("{}", v); }, split0, split1);
}

// Rows separated by split0, elements by split1, each element read by the
// converter (string -> element). Empty rows are skipped.
template <class Converter>
auto Load2DFromString(std::string_view text, Converter&& converter, std::string_view split0,
                      std::string_view split1) {
    using T = std::decay_t<std::invoke_result_t<Converter&, const std::string&>>;
    Array2D<T> rows;
    for (const auto& pieces : StringExtend::SplitTwice(text, split0, split1)) {
        std::vector<T> row;
        row.reserve(pieces.size());
        for (const auto& piece : pieces) row.push_back(converter(piece));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace VornUtils::SerializeTool
