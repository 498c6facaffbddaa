// Checks inside fuzz targets. A failed check is a finding: under libFuzzer it aborts
// (the fuzzer keeps the input); in the corpus replay test it fails the test case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cmfuzz {

using FailureHandler = void (*)(const char* what, const char* file, int line);
// The default handler prints the check and aborts.
void setFailureHandler(FailureHandler handler);
void fail(const char* what, const char* file, int line);

// The input as text (bytes as they are).
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace cmfuzz

#define CM_FUZZ_CHECK(cond)                                      \
    do {                                                         \
        if (!(cond)) ::cmfuzz::fail(#cond, __FILE__, __LINE__);  \
    } while (0)
