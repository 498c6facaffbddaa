// The platform's haptics facility: prepare, play a pulse of a kind, release.
// Two forms: SDL rumble on the first haptic device SDL finds (windowed runs),
// and a null form that plays nothing and records each pulse with the game time
// it was asked for (headless runs, tests, machines without a rumble device).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/haptics/haptic_types.h"

namespace VornNative::Vibrations {

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual std::string Name() const = 0;
    // Readies the pulse generators; safe to call again.
    virtual void Prepare() = 0;
    virtual void Play(HapticTypes type) = 0;
    // Frees the generators; Play afterwards prepares again.
    virtual void Release() = 0;
};

struct HapticPulse {
    double time = 0;  // game time when it was asked for
    HapticTypes type = HapticTypes::LightImpact;
};

class NullHaptics final : public HapticsDevice {
public:
    // Keeps the most recent pulses only, so soak runs cannot grow it without bound.
    static constexpr std::size_t kRecordLimit = 10000;

    std::string Name() const override { return "null"; }
    void Prepare() override;
    void Play(HapticTypes type) override;
    void Release() override;

    const std::vector<HapticPulse>& Pulses() const { return pulses_; }
    void ClearPulses() { pulses_.clear(); }
    bool Prepared() const { return prepared_; }
    int PrepareCount() const { return prepareCount_; }
    int ReleaseCount() const { return releaseCount_; }

private:
    std::vector<HapticPulse> pulses_;
    bool prepared_ = false;
    int prepareCount_ = 0;
    int releaseCount_ = 0;
};

// SDL rumble. Null when SDL has no haptic device with rumble (logged once).
std::unique_ptr<HapticsDevice> OpenSdlRumble();

// The facility in use. Made on first use: SDL rumble when the application has a
// window and a rumble device exists, else the null form.
HapticsDevice& Haptics();
// Replaces the facility (tests, the application); null restores the first-use choice.
void SetHaptics(std::unique_ptr<HapticsDevice> device);
// The null form in use, or null when a real device plays.
NullHaptics* RecordingHaptics();

}  // namespace VornNative::Vibrations
