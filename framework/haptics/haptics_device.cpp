/*
 * Picks one haptics device on first use and keeps it in a shared state until it is replaced or the
 * engine reset drops it. Haptics() tries OpenSdlRumble unless the run is headless, and falls back
 * to the recording form. The probe only finds out which device can rumble; the rumble object opens
 * that device again on its first Prepare or Play. The probe's hold on the SDL haptic subsystem
 * passes to that object, whose destructor gives it back.
 */
#include "framework/haptics/haptics_device.h"

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/time/time.h"

namespace VornNative::Vibrations {

void NullHaptics::Prepare() {
    // Counts changes of state, not calls: two Prepare calls and one Release from a fresh object
    // give one of each.
    if (!prepared_) ++prepareCount_;
    prepared_ = true;
}

void NullHaptics::Play(HapticTypes type) {
    // Dropping the older half at once keeps the trimming cost amortised.
    if (pulses_.size() >= kRecordLimit) pulses_.erase(pulses_.begin(), pulses_.begin() + kRecordLimit / 2);
    // When a trim has just run, 5000 of the 10000 pulses are left and this one becomes number
    // 5001.
    pulses_.push_back({eng::Time::time(), type});
}

void NullHaptics::Release() {
    if (prepared_) ++releaseCount_;
    prepared_ = false;
}

namespace {

struct Pattern {
    float strength;  // 0-1
    Uint32 ms;
};

// Short and light for taps, longer and stronger for outcomes.
Pattern PatternOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return {0.15f, 10};
        case HapticTypes::Success: return {0.5f, 40};
        case HapticTypes::Warning: return {0.7f, 60};
        case HapticTypes::Failure: return {0.9f, 90};
        case HapticTypes::LightImpact: return {0.3f, 20};
        case HapticTypes::MediumImpact: return {0.6f, 30};
        case HapticTypes::HeavyImpact: return {1.0f, 40};
    }
    return {0.3f, 20};
}

class SdlRumble final : public HapticsDevice {
public:
    explicit SdlRumble(int index) : index_(index) {}
    ~SdlRumble() override {
        // The device must be closed while the subsystem is still up; the quit below gives back the
        // hold taken in OpenSdlRumble.
        Release();
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    std::string Name() const override { return name_.empty() ? "SDL rumble" : "SDL rumble: " + name_; }

    void Prepare() override {
        // Play comes through here for each pulse, so an open device or an earlier failure returns
        // at once. Release leaves failed_ set, so a device that failed is not tried again.
        if (haptic_ || failed_) return;
        haptic_ = SDL_HapticOpen(index_);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) == 0) {
            if (const char* n = SDL_HapticName(index_)) name_ = n;
            return;
        }
        eng::log::warnf("haptics", "cannot ready rumble device {}: {}", index_, SDL_GetError());
        if (haptic_) SDL_HapticClose(haptic_);
        haptic_ = nullptr;
        failed_ = true;  // reported once; pulses are dropped from now on
    }

    void Play(HapticTypes type) override {
        Prepare();
        if (!haptic_) return;
        Pattern p = PatternOf(type);
        // The play call stands first in the condition, so later pulses are still sent once the
        // warning has been logged.
        if (SDL_HapticRumblePlay(haptic_, p.strength, p.ms) != 0 && !warnedPlay_) {
            eng::log::warnf("haptics", "rumble failed: {}", SDL_GetError());
            warnedPlay_ = true;
        }
    }

    void Release() override {
        if (!haptic_) return;
        SDL_HapticRumbleStop(haptic_);
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }

private:
    int index_;
    SDL_Haptic* haptic_ = nullptr;
    std::string name_;
    bool failed_ = false;
    bool warnedPlay_ = false;
};

struct State {
    std::unique_ptr<HapticsDevice> device;
};

State& state() {
    static State* s = [] {
        auto* created = new State;
        // The reset drops the device but keeps the State, so the next Haptics() call chooses
        // afresh.
        eng::registerReset(created, [created] { created->device.reset(); });
        return created;
    }();
    return *s;
}

}  // namespace

std::unique_ptr<HapticsDevice> OpenSdlRumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        eng::log::infof("haptics", "no haptics subsystem ({}); pulses are only recorded", SDL_GetError());
        return nullptr;
    }
    int count = SDL_NumHaptics();
    for (int i = 0; i < count; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        bool rumble = SDL_HapticRumbleSupported(h) == SDL_TRUE;
        SDL_HapticClose(h);
        if (rumble) {
            eng::log::infof("haptics", "pulses play on rumble device {}", i);
            return std::make_unique<SdlRumble>(i);  // keeps the subsystem up until it goes
        }
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    eng::log::info("haptics", "no rumble device; pulses are only recorded");
    return nullptr;
}

HapticsDevice& Haptics() {
    State& s = state();
    if (!s.device) {
        if (!eng::Application::get().headless()) s.device = OpenSdlRumble();
        if (!s.device) s.device = std::make_unique<NullHaptics>();
    }
    return *s.device;
}

void SetHaptics(std::unique_ptr<HapticsDevice> device) { state().device = std::move(device); }

// Goes through Haptics(), so asking creates the device if there is none yet.
NullHaptics* RecordingHaptics() { return dynamic_cast<NullHaptics*>(&Haptics()); }

}  // namespace VornNative::Vibrations
