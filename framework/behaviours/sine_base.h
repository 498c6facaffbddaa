// A periodic driver: advances a phase with the scaled frame time and hands
// wave(phase) x magnitude to its subclass every frame. A disabled driver gets
// no frame call, so it keeps its phase and resumes where it stopped.
#pragma once

#include "engine/scene/component.h"

namespace VornUtils {

enum class Wave { sine = 0, triangle = 1, sawtooth = 2, reverseSawtooth = 3, square = 4 };

class SineBase : public eng::Component {
public:
    static constexpr float _2pi = 6.28318530717958647692f;
    static constexpr float _pi_2 = _2pi / 4;
    static constexpr float _3pi_2 = _2pi * 3 / 4;

    Wave wave = Wave::sine;
    float period = 4;  // seconds of one cycle; 0 holds the phase at 0
    float periodRandom = 0;  // kept for scene data, not used
    float periodOffset = 0;        // seconds into the cycle at creation
    float periodOffsetRandom = 0;  // plus up to this many seconds, drawn
    float _magnitude = 1;
    float magnitudeRandom = 0;
    float value = 0;  // the last output
    float i = 0;      // phase, radians in [0, 2pi)
    float mag = 1;    // magnitude in force (with its drawn spread)
    float initialValue = 0, initialValue2 = 0;
    float lastKnownValue = 0, lastKnownValue2 = 0;

    float magnitude() const { return _magnitude; }
    // Draws the spread again.
    void setMagnitude(float m);
    float GetValue() const { return value; }

    // Phase from the offsets, magnitude with its spread, then AfterInit. Runs at creation.
    void Init();
    // Jumps to x cycles and applies the wave there at once.
    void setPase(float x);

    // The wave at phase x radians (any x: taken mod 2pi), in -1 ... 1.
    static float WaveAt(Wave w, float x);

    void onCreate() override { Init(); }
    void onUpdate() override;

protected:
    virtual void AfterInit() = 0;
    virtual void UpdateFromPhase(float v) = 0;

private:
    void apply();
};

}  // namespace VornUtils
