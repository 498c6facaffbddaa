// Where the player's ears are. There is one listener; whoever follows the camera sets it.
// The settings survive device changes.
#pragma once

#include "engine/base/math.h"

namespace eng {

class AudioListener {
public:
    static void setPosition(Vec3 position);
    static Vec3 position();
    // Forward and up need not be normalised or exactly perpendicular.
    static void setOrientation(Vec3 forward, Vec3 up);
    static void setRotation(const Quat& rotation);
    static Vec3 forward();
    static Vec3 up();
    // Master volume, 0-1.
    static void setVolume(float volume);
    static float volume();
};

}  // namespace eng
