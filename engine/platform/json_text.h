// Low-level JSON text writing shared by the record writer and the preference file: faster
// than building a document first, and floats keep their 32-bit shortest form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::json {

// s as a JSON string literal: quoted, escaped, invalid UTF-8 written as U+FFFD.
void appendString(std::string& out, std::string_view s);
// The shortest digits that read back to f, always with a '.' or an exponent so the
// number reads as a float again ("1.0", "0.1", "1e-07"); "null" for NaN and infinities.
void appendFloat(std::string& out, float f);
void appendInt(std::string& out, std::int64_t v);
// s with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string repairUtf8(std::string_view s);
bool isValidUtf8(std::string_view s);
void appendUnsigned(std::string& out, std::uint64_t v);

}  // namespace eng::json
