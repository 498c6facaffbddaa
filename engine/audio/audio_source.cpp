/*
 * Copies the game object's name into the emitter at creation.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/gameobject.h"

namespace eng {

void AudioSource::onCreate() { emitter_.setName(gameObject()->name()); }

}  // namespace eng
