/*
 * Looks a pose up by name, the first match winning, and tweens the object's local position and
 * angles to it.
 */
#include "core/props/pose_player.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"

void PosePlayer::Play(const std::string& state) {
    for (const State& s : states) {
        if (s.name != state) continue;
        eng::Transform* t = transform();
        // Stops a move still under way, which would otherwise pull against the new pose.
        eng::tween::kill(t);
        current_ = state;
        if (s.seconds <= 0) {
            t->setLocalPosition(s.position);
            t->setLocalEulerAngles(s.euler);
            return;
        }
        eng::tween::moveLocal(t, s.position, s.seconds);
        eng::tween::rotateLocal(t, s.euler, s.seconds);
        return;
    }
    eng::log::warnf("PosePlayer", "\"{}\" has no state \"{}\"", gameObject()->name(), state);
}
