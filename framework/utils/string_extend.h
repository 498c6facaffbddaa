// String helpers. Case changes touch ASCII letters only, so UTF-8 text passes through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VornUtils::StringExtend {

// First character upper-cased, the rest lower-cased.
std::string ToFirstCharUpper(std::string_view s);

// s split at split1; each non-empty piece split again at split2 (empty
// second-level pieces are kept). An empty separator does not split.
std::vector<std::vector<std::string>> SplitTwice(std::string_view s, std::string_view split1,
                                                 std::string_view split2);

}  // namespace VornUtils::StringExtend
