/*
 * Runs the release action, then clears the drag point.
 */
#include "core/launcher/player_input.h"

void PlayerInput::onPointerUp(eng::PointerEvent&) {
    if (touchUpCallBack) {
        // Runs a copy, so the action may replace touchUpCallBack while it is running.
        auto run = touchUpCallBack;
        run();
    }
    LastPoint = {};
}
