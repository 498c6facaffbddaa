/*
 * Turns emitter calls into operations on device voices, plus an event for the record. The clip
 * plays on one main voice, made at the first play() and kept for later ones, while each one-shot
 * holds a voice of its own with its scale and start time. Setters store the new value and pass it
 * to the voices that exist; makeVoice() and gainFor() give later voices the stored values. Where
 * currentDevice() is null, the device work is skipped but the emitter's own state still changes.
 */
#include "engine/audio/emitter.h"

#include <algorithm>

#include "engine/audio/system.h"
#include "engine/base/log.h"

namespace eng {
namespace {

// Ids start at 1 because an event with emitter id 0 stands for a positional play.
int nextEmitterId() {
    static int next = 1;
    return next++;
}

// Returns a reference, so the no-clip case needs a string that outlives the call.
const std::string& nameOf(const ClipPtr& clip) {
    static const std::string none;
    return clip ? clip->name() : none;
}

}  // namespace

using audio::EventKind;
using audio::kNoVoice;
using audio::VoiceState;

AudioEmitter::AudioEmitter(std::string name) : id_(nextEmitterId()), name_(std::move(name)) {
    audio::detail::registerEmitter(this);
}

AudioEmitter::~AudioEmitter() {
    // With no current device there are no live voices to hand back, but the emitter must still be
    // unregistered, since the system was given its address.
    if (audio::Device* d = audio::detail::currentDevice()) {
        if (main_ != kNoVoice) d->destroyVoice(main_);
        for (const OneShot& s : oneShots_) d->destroyVoice(s.voice);
    }
    audio::detail::unregisterEmitter(this);
}

void AudioEmitter::recordEvent(EventKind kind, const std::string& clipName, float volume) const {
    audio::Event e;
    e.time = audio::now();
    e.kind = kind;
    e.emitterId = id_;
    e.emitterName = name_;
    e.clipName = clipName;
    e.volume = volume;
    e.pitch = pitch_;
    e.loop = loop_;
    e.muted = muted_;
    e.position = position_;
    audio::detail::record(std::move(e));
}

// Applies pitch, looping and position only. The caller must still set the clip and the gain before
// playing. Running out of voices is warned about once per emitter, so a sound retried every frame
// does not flood the log.
audio::VoiceId AudioEmitter::makeVoice(bool looping) {
    audio::Device& d = audio::detail::device();
    audio::VoiceId v = d.createVoice();
    if (v == kNoVoice) {
        if (!warnedNoVoice_) log::warnf("audio", "emitter '{}': no free voice, sound dropped", name_);
        warnedNoVoice_ = true;
        return kNoVoice;
    }
    d.setPitch(v, pitch_);
    d.setLooping(v, looping);
    d.setSpatial(v, spatial_, position_);
    return v;
}

// Recomputes each gain from the stored volume, so unmuting restores it exactly: volume 0.5 with a
// one-shot scale of 0.8 gives 0.4, and 0 while muted.
void AudioEmitter::applyGains() {
    audio::Device* d = audio::detail::currentDevice();
    if (!d) return;
    if (main_ != kNoVoice) d->setGain(main_, gainFor(1));
    for (const OneShot& s : oneShots_) d->setGain(s.voice, gainFor(s.scale));
}

void AudioEmitter::setClip(ClipPtr clip) {
    // Setting the same clip again must not reach the device, where setClip() would stop the sound.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    warnedNoClip_ = false;
    if (main_ != kNoVoice) audio::detail::device().setClip(main_, clip_);
}

void AudioEmitter::setVolume(float volume) {
    // Clamped before the comparison: asking for 1.5 when the volume is already 1 changes nothing
    // and records nothing.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    applyGains();
    recordEvent(EventKind::Volume, nameOf(clip_), volume_);
}

void AudioEmitter::setPitch(float pitch) {
    pitch = std::clamp(pitch, 0.01f, 4.0f);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (audio::Device* d = audio::detail::currentDevice()) {
        if (main_ != kNoVoice) d->setPitch(main_, pitch_);
        for (const OneShot& s : oneShots_) d->setPitch(s.voice, pitch_);
    }
    recordEvent(EventKind::Pitch, nameOf(clip_), volume_);
}

void AudioEmitter::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    applyGains();
    recordEvent(muted_ ? EventKind::Mute : EventKind::Unmute, nameOf(clip_), volume_);
}

void AudioEmitter::setLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (main_ != kNoVoice) audio::detail::device().setLooping(main_, loop_);
    recordEvent(EventKind::Loop, nameOf(clip_), volume_);
}

void AudioEmitter::setSpatial(bool spatial) {
    // setPosition() sends the flag and the position together, so passing it the unchanged position
    // is enough to update every voice.
    spatial_ = spatial;
    setPosition(position_);
}

void AudioEmitter::setPosition(Vec3 position) {
    position_ = position;
    audio::Device* d = audio::detail::currentDevice();
    if (!d) return;
    if (main_ != kNoVoice) d->setSpatial(main_, spatial_, position_);
    for (const OneShot& s : oneShots_) d->setSpatial(s.voice, spatial_, position_);
}

void AudioEmitter::play() {
    if (!clip_) {
        if (!warnedNoClip_) log::warnf("audio", "emitter '{}': play without a clip", name_);
        warnedNoClip_ = true;
        return;
    }
    audio::Device& d = audio::detail::device();
    // The clip and gain are set only when the voice is made; after that setClip(), setVolume() and
    // setMuted() keep it current. If no voice is free, the play is not recorded.
    if (main_ == kNoVoice) {
        main_ = makeVoice(loop_);
        if (main_ == kNoVoice) return;
        d.setClip(main_, clip_);
        d.setGain(main_, gainFor(1));
    }
    d.play(main_);
    recordEvent(EventKind::Play, clip_->name(), volume_);
}

void AudioEmitter::stop() {
    // The main voice is only stopped, ready for the next play(), while one-shot voices are
    // destroyed, so their ids must be cleared too.
    if (audio::Device* d = audio::detail::currentDevice()) {
        if (main_ != kNoVoice) d->stop(main_);
        for (const OneShot& s : oneShots_) d->destroyVoice(s.voice);
    }
    oneShots_.clear();
    recordEvent(EventKind::Stop, nameOf(clip_), volume_);
}

void AudioEmitter::pause() {
    if (audio::Device* d = audio::detail::currentDevice()) {
        if (main_ != kNoVoice) d->pause(main_);
        for (const OneShot& s : oneShots_) d->pause(s.voice);
    }
    recordEvent(EventKind::Pause, nameOf(clip_), volume_);
}

void AudioEmitter::unpause() {
    if (audio::Device* d = audio::detail::currentDevice()) {
        if (main_ != kNoVoice) d->resume(main_);
        for (const OneShot& s : oneShots_) d->resume(s.voice);
    }
    recordEvent(EventKind::Unpause, nameOf(clip_), volume_);
}

bool AudioEmitter::isPlaying() const {
    audio::Device* d = audio::detail::currentDevice();
    if (!d) return false;
    if (main_ != kNoVoice && d->state(main_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return d->state(s.voice) == VoiceState::Playing; });
}

double AudioEmitter::time() const {
    audio::Device* d = audio::detail::currentDevice();
    return d && main_ != kNoVoice ? d->offset(main_) : 0.0;
}

void AudioEmitter::setTime(double seconds) {
    audio::Device* d = audio::detail::currentDevice();
    if (!d || main_ == kNoVoice || !clip_) return;
    // The very end would be out of range for a real device.
    double last = std::max(0.0, clip_->lengthSeconds() - 1.0 / clip_->sampleRate());
    // A one-second clip at 22050 Hz allows at most 22049/22050 s, the start of its last frame. For
    // an empty clip the upper bound is 0, which keeps the clamp range valid.
    d->setOffset(main_, std::clamp(seconds, 0.0, last));
}

void AudioEmitter::playOneShot(const ClipPtr& clip, float volumeScale) {
    if (!clip) {
        if (!warnedNoClip_) log::warnf("audio", "emitter '{}': one-shot without a clip", name_);
        warnedNoClip_ = true;
        return;
    }
    // Only the lower end is limited, so a scale above 1 can make up for a low volume: 0.5 x 2
    // plays at 1.
    volumeScale = std::max(0.0f, volumeScale);
    audio::Device& d = audio::detail::device();
    // A finished voice is reused first. Failing that, a new one is made while there are fewer than
    // kMaxOneShots; at the limit the one with the earliest start is taken over. Paused one-shots
    // count as busy. Reused voices need no new pitch or position, because the setters update every
    // entry.
    auto slot = std::find_if(oneShots_.begin(), oneShots_.end(),
                             [&](const OneShot& s) { return d.state(s.voice) == VoiceState::Stopped; });
    if (slot == oneShots_.end() && static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
        slot = std::min_element(oneShots_.begin(), oneShots_.end(),
                                [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
    }
    if (slot == oneShots_.end()) {
        // One-shots never loop, whatever the emitter's loop setting, or their voices would not
        // finish and be released.
        audio::VoiceId v = makeVoice(false);
        if (v == kNoVoice) return;
        slot = oneShots_.insert(oneShots_.end(), OneShot{v, 1, 0});
    }
    slot->scale = volumeScale;
    slot->started = audio::now();
    // Attaching the clip also stops the voice, which cuts off the old sound when a busy slot is
    // taken over.
    d.setClip(slot->voice, clip);
    d.setGain(slot->voice, gainFor(volumeScale));
    d.play(slot->voice);
    // The recorded volume leaves mute out; the event's muted flag carries that.
    recordEvent(EventKind::OneShot, clip->name(), volume_ * volumeScale);
}

void AudioEmitter::playClipAtPoint(const ClipPtr& clip, Vec3 position, float volume) {
    if (!clip) return;
    audio::Device& d = audio::detail::device();
    audio::VoiceId v = d.createVoice();
    if (v == kNoVoice) {
        static bool warned = false;
        if (!warned) log::warn("audio", "no free voice for a positional sound, dropped");
        warned = true;
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    d.setClip(v, clip);
    d.setGain(v, volume);
    d.setSpatial(v, true, position);
    d.play(v);
    // No emitter keeps this id, so the system has to take the voice over to release it at the end.
    audio::detail::adoptVoice(v);

    audio::Event e;
    e.time = audio::now();
    e.kind = EventKind::PlayAtPoint;
    e.clipName = clip->name();
    e.volume = volume;
    e.position = position;
    audio::detail::record(std::move(e));
}

// The ids belong to a closed device, so they are dropped without destroyVoice(). Clip and settings
// stay, and the next play() makes a new voice.
void AudioEmitter::forgetVoices() {
    main_ = kNoVoice;
    oneShots_.clear();
}

void AudioEmitter::releaseFinishedOneShots() {
    audio::Device* d = audio::detail::currentDevice();
    if (!d) return;
    // Paused one-shots are not Stopped and so keep their voices for unpause().
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (d->state(s.voice) != VoiceState::Stopped) return false;
        d->destroyVoice(s.voice);
        return true;
    });
}

}  // namespace eng
