/*
 * Plays voices through OpenAL by using the voice id as an index into a table of source names, and
 * by uploading a clip into a buffer the first time a voice needs it. Opening creates the device
 * and context and makes the context current, which the later AL calls depend on. Calls on a voice
 * look up its source first and do nothing, or report stopped and zero, when the id has none. Play
 * state is not stored here but asked from OpenAL, so pause, resume and the offset calls follow
 * what the source is really doing.
 */
#include "engine/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"

namespace eng::audio {
namespace {

ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

// Our world is left-handed (Z forward); OpenAL's is right-handed (-Z forward).
void toAL(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Negating one axis flips the handedness: a point 5 units ahead, (0, 0, 5), becomes (0, 0,
    // -5), which is ahead in OpenAL.
    out[2] = -v.z;
}

// OpenAL Soft and the sound libraries under it print their own complaints to stderr while a
// device opens. They are caught here so a missing sound card costs one warning line of ours,
// carrying the library's last line as the reason.
class StderrCapture {
public:
    StderrCapture() {
        // Text already buffered must reach the real stderr before the descriptor is switched to
        // the temporary file. If that file cannot be made, saved_ stays -1 and stderr is left as
        // it was.
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { finish(); }
    // Restores stderr and returns the last non-empty line written meanwhile.
    std::string finish() {
        std::string last;
        if (saved_ >= 0) {
            // Flushed while the descriptor still points at the temporary file, so buffered library
            // output lands there and not on the restored stderr.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            // The duplicated descriptor shares its file position with file_, so reading has to
            // start again from the top.
            std::rewind(file_);
            char line[512];
            while (std::fgets(line, sizeof line, file_)) {
                std::string s(line);
                while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
                if (!s.empty()) last = s;
            }
        }
        if (file_) std::fclose(file_);
        // Null here and -1 in saved_ make a second call harmless: open() calls finish() itself and
        // the destructor calls it again.
        file_ = nullptr;
        return last;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::open(const std::string& deviceName, std::string& error) {
    StderrCapture capture;
    std::unique_ptr<OpenALDevice> d = openQuietly(deviceName, error);
    // Stderr is restored here, before the error text is put together, and the captured line is
    // used only when opening failed.
    std::string libraryLine = capture.finish();
    if (!d && !libraryLine.empty()) error += " (" + libraryLine + ")";
    return d;
}

std::unique_ptr<OpenALDevice> OpenALDevice::openQuietly(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "no default output device" : "cannot open output device '" + deviceName + "'";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Short-circuiting means a context may exist but have failed to become current, so it is
    // destroyed if present, and before its device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        error = "cannot create a playback context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. Once the handles are stored, the
    // destructor is responsible for them.
    std::unique_ptr<OpenALDevice> d(new OpenALDevice);
    d->device_ = device;
    d->context_ = context;
    const ALCchar* deviceText = alcGetString(device, ALC_DEVICE_SPECIFIER);
    d->name_ = deviceText ? deviceText : "OpenAL";
    // Distance attenuation like common game engines: full volume within 1 unit, quieter beyond.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return d;
}

OpenALDevice::~OpenALDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (unsigned s : sources_) {
        if (s) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    // The context is released as current before it is destroyed, and the device can close only
    // after its context is gone.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(asContext(context_));
    if (device_) alcCloseDevice(asDevice(device_));
}

unsigned OpenALDevice::source(VoiceId v) const {
    // Negative ids, ids past the table and freed slots all give 0, so callers have a single value
    // to test.
    if (v < 0 || v >= static_cast<int>(sources_.size())) return 0;
    return sources_[v];
}

VoiceId OpenALDevice::createVoice() {
    // Clears an error left by an earlier call, which would otherwise be taken for a failure of
    // alGenSources.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) return kNoVoice;
    // With the inverse clamped model and the default rolloff, gain is 1/distance: 0.25 at 4 units,
    // and no lower than 0.002 from 500 units on.
    alSourcef(s, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(s, AL_MAX_DISTANCE, 500.0f);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // The first free slot is reused: with ids 0, 1 and 2 in use, destroying 1 makes the next voice
    // 1 again. An id kept after destroyVoice may therefore name a different voice.
    auto it = std::find(sources_.begin(), sources_.end(), 0u);
    if (it == sources_.end()) it = sources_.insert(sources_.end(), 0u);
    *it = s;
    return static_cast<VoiceId>(it - sources_.begin());
}

void OpenALDevice::destroyVoice(VoiceId v) {
    ALuint s = source(v);
    if (!s) return;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
    sources_[v] = 0;
}

unsigned OpenALDevice::bufferFor(const ClipPtr& clip) {
    // The key is a bare address. The entry also holds the ClipPtr, so the clip cannot be freed and
    // its address taken by another clip while the entry exists. A failed upload is not stored, so
    // the next setClip tries again.
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    auto samples = clip->samples();
    alBufferData(b, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
        log::errorf("audio", "clip '{}': OpenAL rejected the samples (error {:#x})", clip->name(), err);
        if (b) alDeleteBuffers(1, &b);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{b, clip});
    return b;
}

void OpenALDevice::setClip(VoiceId v, const ClipPtr& clip) {
    ALuint s = source(v);
    if (!s) return;
    // OpenAL does not let the buffer of a playing or paused source be changed, so it is stopped
    // first. A null or empty clip, or a rejected upload, gives buffer 0, which detaches the old
    // one.
    alSourceStop(s);
    ALuint b = clip && clip->frames() > 0 ? bufferFor(clip) : 0;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
}

void OpenALDevice::setGain(VoiceId v, float gain) {
    if (ALuint s = source(v)) alSourcef(s, AL_GAIN, std::max(0.0f, gain));
}

void OpenALDevice::setPitch(VoiceId v, float pitch) {
    if (ALuint s = source(v)) alSourcef(s, AL_PITCH, pitch);
}

void OpenALDevice::setLooping(VoiceId v, bool loop) {
    if (ALuint s = source(v)) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALDevice::setSpatial(VoiceId v, bool spatial, Vec3 position) {
    ALuint s = source(v);
    if (!s) return;
    // A non-spatial voice sits at the origin relative to the listener, so its distance is zero and
    // it is not attenuated.
    ALfloat p[3] = {0, 0, 0};
    if (spatial) toAL(position, p);
    alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(s, AL_POSITION, p);
}

void OpenALDevice::play(VoiceId v) {
    ALuint s = source(v);
    if (!s) return;
    ALint buffer = 0;
    alGetSourcei(s, AL_BUFFER, &buffer);
    // Rewinding first: alSourcePlay alone would resume a paused source instead of restarting it.
    if (buffer) {
        alSourceRewind(s);
        alSourcePlay(s);
    }
}

void OpenALDevice::pause(VoiceId v) {
    ALuint s = source(v);
    if (s && state(v) == VoiceState::Playing) alSourcePause(s);
}

void OpenALDevice::resume(VoiceId v) {
    ALuint s = source(v);
    // Without the paused check, alSourcePlay would restart a playing or stopped source from the
    // beginning.
    if (s && state(v) == VoiceState::Paused) alSourcePlay(s);
}

void OpenALDevice::stop(VoiceId v) {
    if (ALuint s = source(v)) alSourceStop(s);
}

VoiceState OpenALDevice::state(VoiceId v) {
    ALuint s = source(v);
    if (!s) return VoiceState::Stopped;
    ALint st = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    if (st == AL_PAUSED) return VoiceState::Paused;
    // This includes AL_INITIAL, the state of a source that was never played or has just been
    // rewound.
    return VoiceState::Stopped;
}

double OpenALDevice::offset(VoiceId v) {
    ALuint s = source(v);
    if (!s || state(v) == VoiceState::Stopped) return 0;
    ALfloat sec = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &sec);
    return sec;
}

void OpenALDevice::setOffset(VoiceId v, double seconds) {
    ALuint s = source(v);
    // A stopped voice ignores the seek, so callers must start it before setting an offset.
    if (!s || state(v) == VoiceState::Stopped) return;
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

void OpenALDevice::setListener(const ListenerState& l) {
    ALfloat p[3];
    toAL(l.position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    ALfloat o[6];
    toAL(l.forward, o);
    toAL(l.up, o + 3);
    alListenerfv(AL_ORIENTATION, o);
    alListenerf(AL_GAIN, std::max(0.0f, l.volume));
}

}  // namespace eng::audio
