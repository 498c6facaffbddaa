/*
 * Simulates playback without sound by working out positions from the audio clock. Nothing runs in
 * the background: a voice stores a position and the time it was valid, and advance() brings both
 * up to date when a call needs them. A voice therefore ends only when it is next queried or
 * changed. Ids are indexes into the voice list, and calls on dead ids do nothing.
 */
#include "engine/audio/null_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace eng::audio {

NullDevice::Voice* NullDevice::find(VoiceId v) {
    if (v < 0 || v >= static_cast<int>(voices_.size()) || !voices_[v].alive) return nullptr;
    return &voices_[v];
}

// From position 1 s, two seconds at pitch 1.5 lead to 4 s. In a 3 s clip a looping voice wraps to
// 1 s, and any other stops at 0. A clock that steps back counts as no time passed.
void NullDevice::advance(Voice& voice) {
    double t = now();
    if (voice.state != VoiceState::Playing) {
        voice.baseTime = t;
        return;
    }
    double pos = voice.basePos + std::max(0.0, t - voice.baseTime) * voice.pitch;
    double len = voice.clip ? voice.clip->lengthSeconds() : 0;
    if (len <= 0) {
        voice.state = VoiceState::Stopped;
        pos = 0;
    } else if (voice.loop) {
        pos = std::fmod(pos, len);
    } else if (pos >= len) {
        voice.state = VoiceState::Stopped;
        pos = 0;
    }
    voice.basePos = pos;
    voice.baseTime = t;
}

VoiceId NullDevice::createVoice() {
    if (live_ >= voiceLimit_) return kNoVoice;
    // Dead slots are reused, so an id may later name a different voice.
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.alive; });
    if (it == voices_.end()) it = voices_.insert(voices_.end(), Voice{});
    *it = Voice{};
    it->alive = true;
    ++live_;
    return static_cast<VoiceId>(it - voices_.begin());
}

void NullDevice::destroyVoice(VoiceId v) {
    if (Voice* voice = find(v)) {
        *voice = Voice{};
        --live_;
    }
}

void NullDevice::setClip(VoiceId v, const ClipPtr& clip) {
    if (Voice* voice = find(v)) {
        voice->state = VoiceState::Stopped;
        voice->basePos = 0;
        voice->clip = clip;
    }
}

void NullDevice::setGain(VoiceId, float) {}

void NullDevice::setPitch(VoiceId v, float pitch) {
    if (Voice* voice = find(v)) {
        // Time so far must be counted at the old pitch before the new one applies.
        advance(*voice);
        voice->pitch = pitch;
    }
}

void NullDevice::setLooping(VoiceId v, bool loop) {
    if (Voice* voice = find(v)) {
        advance(*voice);
        voice->loop = loop;
    }
}

void NullDevice::setSpatial(VoiceId, bool, Vec3) {}

void NullDevice::play(VoiceId v) {
    if (Voice* voice = find(v)) {
        if (!voice->clip || voice->clip->frames() == 0) return;
        voice->state = VoiceState::Playing;
        voice->basePos = 0;
        voice->baseTime = now();
    }
}

void NullDevice::pause(VoiceId v) {
    if (Voice* voice = find(v)) {
        advance(*voice);
        // Checked after advance(), which may have just found that the clip ended; a finished voice
        // must not become paused.
        if (voice->state == VoiceState::Playing) voice->state = VoiceState::Paused;
    }
}

void NullDevice::resume(VoiceId v) {
    if (Voice* voice = find(v)) {
        if (voice->state != VoiceState::Paused) return;
        voice->state = VoiceState::Playing;
        // Restarting the time base keeps the paused span out of the position.
        voice->baseTime = now();
    }
}

void NullDevice::stop(VoiceId v) {
    if (Voice* voice = find(v)) {
        voice->state = VoiceState::Stopped;
        voice->basePos = 0;
    }
}

VoiceState NullDevice::state(VoiceId v) {
    Voice* voice = find(v);
    if (!voice) return VoiceState::Stopped;
    advance(*voice);
    return voice->state;
}

double NullDevice::offset(VoiceId v) {
    Voice* voice = find(v);
    if (!voice) return 0;
    advance(*voice);
    return voice->state == VoiceState::Stopped ? 0 : voice->basePos;
}

void NullDevice::setOffset(VoiceId v, double seconds) {
    Voice* voice = find(v);
    if (!voice) return;
    advance(*voice);
    if (voice->state == VoiceState::Stopped || !voice->clip) return;
    double len = voice->clip->lengthSeconds();
    voice->basePos = std::clamp(seconds, 0.0, len);
    advance(*voice);  // an offset at the very end ends a non-looping voice
}

}  // namespace eng::audio
