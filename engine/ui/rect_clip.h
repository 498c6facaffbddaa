// Clips drawing and pointer hits of everything below to this rectangle (its
// screen-aligned bounds when rotated). Nested clips intersect.
#pragma once

#include "engine/scene/component.h"

namespace eng::ui {

class RectClip : public Component {
public:
    std::string typeName() const override { return "RectClip"; }
    void onEnable() override;
    void onDisable() override;
    ~RectClip() override;
};

}  // namespace eng::ui
