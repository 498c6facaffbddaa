/*
 * Holds the one playback device and the state around it in a single lazily built object that the
 * free functions here share. Choosing a device closes the old one first, then installs either
 * OpenAL or the null device and hands it the saved listener. Emitters reach that device through
 * the detail functions, which also register them and take over fire-and-forget voices. A per-frame
 * update returns finished voices, and events are kept only while a null device is active.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/audio/emitter.h"
#include "engine/audio/null_device.h"
#include "engine/audio/openal_device.h"
#include "engine/audio/system.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"

namespace eng::audio {
namespace {

constexpr std::size_t kRecordingLimit = 100000;

struct System {
    std::unique_ptr<Device> device;
    std::function<double()> timeSource;
    std::vector<Event> recording;
    // Not owned: each pointer must be unregistered before its emitter dies, since update and
    // closeDevice call through it.
    std::vector<AudioEmitter*> emitters;
    std::vector<VoiceId> adopted;
    ListenerState listener;
};

// Never destroyed: emitters living in other static objects may outlive any static here.
System& sys() {
    static System* s = [] {
        auto* created = new System;
        // A clean state for the next test: forget what played and where the listener was.
        // The device and the clock stay; their owner (the application) manages them.
        registerReset(created, [created] {
            // Registered emitters and adopted voices are left alone, as they still refer to the
            // live device.
            created->recording.clear();
            created->listener = ListenerState{};
            if (created->device) created->device->setListener(created->listener);
        });
        return created;
    }();
    return *s;
}

double steadySeconds() {
    // The start is fixed on the first call, so this clock begins near zero rather than at an
    // arbitrary epoch.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    // Unset, empty and exactly "0" count as off; other values, even "false", count as on.
    return v && *v && std::string_view(v) != "0";
}

void closeDevice() {
    System& s = sys();
    if (!s.device) return;
    // Voice ids mean nothing without their device, so adopted voices are destroyed and emitters
    // drop theirs before the device goes.
    for (VoiceId v : s.adopted) s.device->destroyVoice(v);
    s.adopted.clear();
    for (AudioEmitter* e : s.emitters) e->forgetVoices();
    s.device.reset();
}

void installDevice(std::unique_ptr<Device> d) {
    System& s = sys();
    s.device = std::move(d);
    // The new device has not seen earlier listener changes, so the saved state is applied at once.
    s.device->setListener(s.listener);
    s.recording.clear();
}

}  // namespace

bool init(bool headless) {
    Options o;
    o.headless = headless;
    return init(o);
}

bool init(const Options& options) {
    closeDevice();
    // Headless runs stay on the recording device unless OpenAL is asked for by name.
    const bool wantReal = options.backend == Backend::OpenAL || (options.backend == Backend::Auto && !options.headless);
    if (wantReal) {
        std::string error;
        std::unique_ptr<OpenALDevice> d;
        if (options.failOpenForTesting || envFlag("CM_AUDIO_FAIL_OPEN")) {
            // Leaves d null, so the run takes the same fallback path as a real failure.
            error = "opening was made to fail for testing";
        } else {
            d = OpenALDevice::open(options.deviceName, error);
        }
        if (d) {
            log::infof("audio", "playing through '{}'", d->name());
            installDevice(std::move(d));
            return true;
        }
        log::warnf("audio", "no sound output, continuing silently: {}", error);
    }
    installDevice(std::make_unique<NullDevice>());
    return false;
}

void shutdown() { closeDevice(); }

void update() {
    System& s = sys();
    if (!s.device) return;
    std::erase_if(s.adopted, [&](VoiceId v) {
        // Only stopped voices are released; a paused one stays adopted.
        if (s.device->state(v) != VoiceState::Stopped) return false;
        s.device->destroyVoice(v);
        return true;
    });
    for (AudioEmitter* e : s.emitters) e->releaseFinishedOneShots();
}

bool initialized() { return sys().device != nullptr; }
bool usingNullDevice() { return !sys().device || sys().device->isNull(); }
std::string deviceName() { return sys().device ? sys().device->name() : std::string("none"); }

void setTimeSource(std::function<double()> source) { sys().timeSource = std::move(source); }
double now() { return sys().timeSource ? sys().timeSource() : steadySeconds(); }

std::string_view toString(EventKind kind) {
    switch (kind) {
        case EventKind::Play: return "play";
        case EventKind::OneShot: return "oneShot";
        case EventKind::PlayAtPoint: return "playAtPoint";
        case EventKind::Stop: return "stop";
        case EventKind::Pause: return "pause";
        case EventKind::Unpause: return "unpause";
        case EventKind::Mute: return "mute";
        case EventKind::Unmute: return "unmute";
        case EventKind::Volume: return "volume";
        case EventKind::Pitch: return "pitch";
        case EventKind::Loop: return "loop";
    }
    return "?";
}

const std::vector<Event>& recording() { return sys().recording; }
void clearRecording() { sys().recording.clear(); }
// False with no device at all, whereas usingNullDevice is true then.
bool recordingEnabled() { return sys().device && sys().device->isNull(); }

int recordedPlays(std::string_view clipName) {
    return static_cast<int>(std::count_if(sys().recording.begin(), sys().recording.end(), [&](const Event& e) {
        bool isPlay = e.kind == EventKind::Play || e.kind == EventKind::OneShot || e.kind == EventKind::PlayAtPoint;
        return isPlay && e.clipName == clipName;
    }));
}

namespace detail {

Device& device() {
    System& s = sys();
    // Also reopens after shutdown, and installing clears the recording, so events kept from before
    // are lost here.
    if (!s.device) installDevice(std::make_unique<NullDevice>());
    return *s.device;
}

Device* currentDevice() { return sys().device.get(); }

void record(Event event) {
    // An event sent before a device exists is dropped, so callers need device() to have run first.
    if (!recordingEnabled()) return;
    auto& r = sys().recording;
    // Dropping the older half at once keeps the trimming cost amortised.
    if (r.size() >= kRecordingLimit) r.erase(r.begin(), r.begin() + kRecordingLimit / 2);
    r.push_back(std::move(event));
}

void registerEmitter(AudioEmitter* emitter) { sys().emitters.push_back(emitter); }
void unregisterEmitter(AudioEmitter* emitter) { std::erase(sys().emitters, emitter); }
void adoptVoice(VoiceId voice) { sys().adopted.push_back(voice); }

const ListenerState& listener() { return sys().listener; }
void setListener(const ListenerState& state) {
    System& s = sys();
    // Stored even with no device open, so the next one installed picks it up.
    s.listener = state;
    if (s.device) s.device->setListener(state);
}

}  // namespace detail
}  // namespace eng::audio
