// Internal to engine_audio: the shared state emitters and the listener reach.
#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/device.h"

namespace eng {
class AudioEmitter;
}

namespace eng::audio::detail {

// The active device, opening the null device on first use when nothing was initialised.
Device& device();
// The active device or null; never opens one (for destructors and queries).
Device* currentDevice();

void record(Event event);

void registerEmitter(AudioEmitter* emitter);
void unregisterEmitter(AudioEmitter* emitter);
// A fire-and-forget voice the system releases once it stops.
void adoptVoice(VoiceId voice);

const ListenerState& listener();
void setListener(const ListenerState& state);

}  // namespace eng::audio::detail
