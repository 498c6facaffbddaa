// A pointer receiver that remembers the last drag point and runs a release
// action. The game sets no action; the component is kept for surfaces that want one.
#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"

class PlayerInput : public eng::Component {
public:
    eng::Vec2 LastPoint;  // screen point of the last drag; (0, 0) after a release
    std::function<void()> touchUpCallBack;
    float angle = 0;
    float _targetAngle = 0;

    std::string typeName() const override { return "PlayerInput"; }
    unsigned pointerMask() const override {
        return eng::PointerMask::Down | eng::PointerMask::Drag | eng::PointerMask::Up;
    }
    void SetTouchUpCallBack(std::function<void()> action) { touchUpCallBack = std::move(action); }

    void onPointerDown(eng::PointerEvent&) override {}
    void onDrag(eng::PointerEvent& e) override { LastPoint = e.position; }
    void onPointerUp(eng::PointerEvent& e) override;
};
