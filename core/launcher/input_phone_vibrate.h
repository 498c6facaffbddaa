// A shake detector: fires OnPhoneVibrate when the device acceleration's x
// component rises by more than `distance` (in g) between two frames. Falls
// never fire.
#pragma once

#include <functional>

#include "engine/scene/component.h"

class InputPhoneVibrate : public eng::Component {
public:
    float old_x = 0;
    float new_x = 0;
    float currentDistance = 0;
    float distance = 1.0f;
    std::function<void()> OnPhoneVibrate;  // bound by the scene

    std::string typeName() const override { return "InputPhoneVibrate"; }
    void onUpdate() override;
};
