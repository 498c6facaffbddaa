// Forwards a click on its own object to another object's click handlers (a
// tutorial mask passing a tap through to the button under it) and reports
// whether anything there took it.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/events.h"

class EventForward : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    // After a forwarded click reached a handler: SuccessAction, then OnAreaClick.
    std::function<void()> OnAreaClick;
    std::function<void()> SuccessAction;

    std::string typeName() const override { return "EventForward"; }
    unsigned pointerMask() const override { return eng::PointerMask::Click; }
    void onPointerClick(eng::PointerEvent& e) override;

    // Runs SuccessAction if set.
    void _DoSuccess();

    // Delivers the click to every click handler on target; true if there was one.
    static bool DeliverClick(eng::GameObject* target, eng::PointerEvent& e);
};
