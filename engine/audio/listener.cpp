/*
 * Reads and changes the single listener state held by the audio system. Each setter copies the
 * whole state, changes its own fields and stores it back, so the other settings are kept.
 */
#include "engine/audio/listener.h"

#include <algorithm>

#include "engine/audio/system.h"

namespace eng {

void AudioListener::setPosition(Vec3 position) {
    audio::ListenerState s = audio::detail::listener();
    s.position = position;
    audio::detail::setListener(s);
}

Vec3 AudioListener::position() { return audio::detail::listener().position; }

void AudioListener::setOrientation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    Vec3 u = up.normalized();
    // A zero input has no direction, so the default axis stands in for it. Each vector is checked
    // separately: a zero up still keeps the given forward.
    if (f == Vec3{}) f = Vec3::forward();
    if (u == Vec3{}) u = Vec3::up();
    audio::ListenerState s = audio::detail::listener();
    s.forward = f;
    s.up = u;
    audio::detail::setListener(s);
}

void AudioListener::setRotation(const Quat& rotation) {
    setOrientation(rotation * Vec3::forward(), rotation * Vec3::up());
}

Vec3 AudioListener::forward() { return audio::detail::listener().forward; }
Vec3 AudioListener::up() { return audio::detail::listener().up; }

void AudioListener::setVolume(float volume) {
    audio::ListenerState s = audio::detail::listener();
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    audio::detail::setListener(s);
}

float AudioListener::volume() { return audio::detail::listener().volume; }

}  // namespace eng
