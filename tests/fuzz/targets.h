// The fuzz targets: one function per parser of outside input. Each takes any bytes,
// must not crash, and checks what it can beyond that. The libFuzzer executables
// (built by `make fuzz`) and the corpus replay test call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cmfuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name;  // also the folder of its seed corpus: tests/fuzz/corpus/<name>/
    Target run;
};

// Arguments split at NUL bytes -> the command line parser.
int commandLine(const std::uint8_t* data, std::size_t size);
// A prefs.json text -> the store's member-by-member reader, against the strict reader.
int prefsJson(const std::uint8_t* data, std::size_t size);
// A stored save record -> record with its repair; the written text reads back the same.
int saveRecord(const std::uint8_t* data, std::size_t size);
// CSV text -> table; written and read back it is the same table.
int csvTable(const std::uint8_t* data, std::size_t size);
// A --script file -> events in range and short messages.
int inputScript(const std::uint8_t* data, std::size_t size);
// A WAV file -> clip within its limits, or an error.
int wavClip(const std::uint8_t* data, std::size_t size);
// A picture file -> texture within the size limits, or nothing.
int picture(const std::uint8_t* data, std::size_t size);

// Every target, for the replay test.
std::span<const NamedTarget> allTargets();

// Called once before the first input: quiet logging.
void setUp();

}  // namespace cmfuzz
