// The guide that leads a new player on after the tutorial's first reward. Declared
// by its name until the guide lands; GoToStep1 only logs.
#pragma once

#include "engine/scene/component.h"

class UIGuide : public eng::Component {
public:
    std::string typeName() const override { return "UIGuide"; }
    void GoToStep1();
};
