// The audio system: which device plays, the clock it runs on, and the record of what
// played. One device is active at a time: OpenAL, or the null device, which plays
// nothing but simulates playback state on the audio clock and records every call.
// Headless runs and any failure to open a real device use the null device.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace eng::audio {

enum class Backend {
    Auto,    // OpenAL unless headless; the null device when OpenAL cannot open
    OpenAL,  // OpenAL even when headless; the null device when it cannot open
    Null,    // the recording null device, even when a real device exists
};

struct Options {
    bool headless = false;
    Backend backend = Backend::Auto;
    std::string deviceName;          // OpenAL device; empty = the system default
    bool failOpenForTesting = false; // act as if OpenAL could not open (also: env CM_AUDIO_FAIL_OPEN=1)
};

// Opens the device (closing any previous one). Returns true when a real device plays.
// Never fails: a device that cannot open is logged once as a warning and replaced by
// the null device.
bool init(bool headless);
bool init(const Options& options);
// Closes the device; emitters stay valid and fall silent until played again.
void shutdown();
// Per frame: releases finished one-shot and positional voices.
void update();

bool initialized();
bool usingNullDevice();
std::string deviceName();

// The audio clock in seconds. Default: a steady clock. The engine points it at its own
// unscaled clock so headless runs are deterministic. An empty function restores the default.
void setTimeSource(std::function<double()> source);
double now();

enum class EventKind { Play, OneShot, PlayAtPoint, Stop, Pause, Unpause, Mute, Unmute, Volume, Pitch, Loop };
std::string_view toString(EventKind kind);

struct Event {
    double time = 0;
    EventKind kind = EventKind::Play;
    int emitterId = 0;           // 0 for positional fire-and-forget plays
    std::string emitterName;
    std::string clipName;        // the emitter's clip, or the one-shot's clip
    float volume = 1;            // Play: emitter volume; OneShot: volume x scale; Volume: the new value
    float pitch = 1;
    bool loop = false;
    bool muted = false;          // the emitter's mute state after the call
    Vec3 position;               // PlayAtPoint only
};

// What the null device recorded since init or the last clear. Calls are recorded as made;
// volume, pitch, loop and mute changes only when the value changes. The record keeps the
// most recent events only (about 100 000), so soak runs cannot grow it without bound.
const std::vector<Event>& recording();
void clearRecording();
bool recordingEnabled();
// Plays (Play, OneShot, PlayAtPoint) of the named clip in the record.
int recordedPlays(std::string_view clipName);

}  // namespace eng::audio
