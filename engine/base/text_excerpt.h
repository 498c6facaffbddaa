// Outside text quoted in a message: a field can be megabytes long, hold line breaks
// that would forge log lines, or bytes that are not UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// At most maxBytes of s, cut at a character boundary, "..." after a cut; control
// characters and bytes that are not well-formed UTF-8 become '?'.
std::string excerpt(std::string_view s, std::size_t maxBytes = 40);

}  // namespace eng
