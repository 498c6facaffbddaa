// Moves its object to the target's position every frame.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class MyFollow : public eng::Component {
public:
    eng::Ref<eng::GameObject> Target;

    std::string typeName() const override { return "MyFollow"; }
    void onUpdate() override {
        if (eng::GameObject* t = Target.get()) transform()->setPosition(t->transform()->position());
    }
};
