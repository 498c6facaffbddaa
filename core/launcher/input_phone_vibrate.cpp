/*
 * Compares x with the previous frame's value; the first frame is compared with 0.
 */
#include "core/launcher/input_phone_vibrate.h"

#include "engine/input/input.h"

void InputPhoneVibrate::onUpdate() {
    const float x = eng::input::acceleration().x;
    currentDistance = x - old_x;
    old_x = new_x = x;
    if (currentDistance > distance && OnPhoneVibrate) OnPhoneVibrate();
}
