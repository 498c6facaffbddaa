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

// A settings file and --set arguments -> the settings reader; values in force
// stay valid for their type and a refused --set changes nothing.
int settings(const std::uint8_t* data, std::size_t size);
// A remote values file -> integers; read back from their own JSON, the same.
int remoteValues(const std::uint8_t* data, std::size_t size);
// An advert outcome script -> outcomes; written back in its words, the same.
int adScript(const std::uint8_t* data, std::size_t size);
// A translation file in one of the three formats -> language tables, short messages.
int i18nTables(const std::uint8_t* data, std::size_t size);
// An analytics event -> its line: one line of JSON that reads back as the event.
int analyticsLine(const std::uint8_t* data, std::size_t size);
// A typed payout address -> the address check: one pass, short fixed reasons.
int emailAddress(const std::uint8_t* data, std::size_t size);

// A run's start date-time (the setting "clock.start") -> a start or a short
// reason; a start read back from its own text is the same.
int clockStart(const std::uint8_t* data, std::size_t size);

// Every target, for the replay test.
std::span<const NamedTarget> allTargets();

// Called once before the first input: quiet logging.
void setUp();

}  // namespace cmfuzz
