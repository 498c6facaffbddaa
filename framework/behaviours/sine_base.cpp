#include "framework/behaviours/sine_base.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/time/time.h"

namespace VornUtils {

namespace {

// Into [0, 2pi); anything not finite (a period of NaN, a phase blown up) restarts at 0.
float wrapPhase(float x) {
    if (!std::isfinite(x)) return 0;
    float r = std::fmod(x, SineBase::_2pi);
    if (r < 0) r += SineBase::_2pi;
    if (r >= SineBase::_2pi) r = 0;
    return r;
}

// A spread of 0 draws nothing, so a component without one leaves the seeded
// stream (and every later draw of a --seed run) as it was.
float spread(float range) { return range != 0 ? eng::random::value() * range : 0.0f; }

}  // namespace

void SineBase::setMagnitude(float m) {
    _magnitude = m;
    mag = _magnitude + spread(magnitudeRandom);
}

void SineBase::Init() {
    if (period != 0) {
        i = wrapPhase(_2pi * periodOffset / period + _2pi * spread(periodOffsetRandom) / period);
    } else {
        i = 0;
    }
    mag = _magnitude + spread(magnitudeRandom);
    initialValue = initialValue2 = 0;
    AfterInit();
}

void SineBase::apply() {
    value = WaveAt(wave, i) * mag;
    UpdateFromPhase(value);
}

void SineBase::setPase(float x) {
    i = wrapPhase(x * _2pi);
    apply();
}

void SineBase::onUpdate() {
    const float dt = eng::Time::deltaTime();
    if (dt == 0) return;
    i = period != 0 ? wrapPhase(i + dt / period * _2pi) : 0;
    apply();
}

float SineBase::WaveAt(Wave w, float x) {
    x = wrapPhase(x);
    switch (w) {
        case Wave::sine: return std::sin(x);
        case Wave::triangle:
            if (x < _pi_2) return x / _pi_2;
            if (x < _3pi_2) return 1 - 2 * (x - _pi_2) / (_2pi / 2);
            return (x - _3pi_2) / _pi_2 - 1;
        case Wave::sawtooth: return 2 * x / _2pi - 1;
        case Wave::reverseSawtooth: return 1 - 2 * x / _2pi;
        case Wave::square: return x < _2pi / 2 ? -1.0f : 1.0f;
    }
    return 0;
}

}  // namespace VornUtils
