// A uniform local scale behind one value: setting Scale applies it at once.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class SetScale : public eng::Component {
public:
    float scale = 1.0f;

    std::string typeName() const override { return "SetScale"; }
    float Scale() const { return scale; }
    void Scale(float value) {
        scale = value;
        transform()->setLocalScale({value, value, value});
    }
};
