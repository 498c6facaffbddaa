// The command line of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    bool headless = false;
    // Stop after this much game time (< 0: run until quit); headless exactly
    // seconds × 60 frames, windowed also after this much real time.
    double seconds = -1;
    long long frames = -1;  // stop after this many frames run (< 0: no limit)
    std::optional<uint64_t> seed;
    bool autoplay = false;
    std::string dataDir;
    std::string screenshot;
    std::string script;
    bool stats = false;
    // Headless too: sound through the real device (OpenAL) rather than the
    // recording one, with frames paced to the wall clock so the sound keeps time.
    bool realAudio = false;
    bool fps = false;  // frame-rate counter on the debug overlay
    int width = 540, height = 960;
    std::string lang;
    std::vector<std::string> sets;  // --set KEY=VALUE, in order
};

struct ParseResult {
    bool ok = true;
    bool help = false;
    std::string message;  // what was wrong, for standard error
    AppOptions options;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace eng
