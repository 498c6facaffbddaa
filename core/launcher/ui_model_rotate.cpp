#include "core/launcher/ui_model_rotate.h"

#include <cmath>

#include "core/level/game_root.h"
#include "engine/input/input.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/general/event_trigger_listener.h"

void UIModelRotate::onStart() {
    EventTriggerListener* listener = EventTriggerListener::Get(gameObject());
    // Touch semantics: the finger entering is the press, its lift is the exit.
    listener->onEnter = [this](eng::PointerEvent&) { OnMouseDown(); };
    listener->onExit = [this](eng::PointerEvent&) { OnMouseUp(); };
}

void UIModelRotate::onUpdate() {
    if (GameRoot::IsGamePaused) return;
    DragObj();
}

void UIModelRotate::OnMouseDown() { isClick = true; }

void UIModelRotate::OnMouseUp() {
    if (GameRoot::IsGamePaused) return;
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::PLAYER_TOUCHUP);
    isClick = false;
}

void UIModelRotate::DragObj() {
    eng::Transform* target = obj ? obj->transform() : nullptr;
    if (AudioRotate && !isClick && target) target->rotate(eng::Vec3::up(), -1.0f, eng::Space::World);

    float drag = 0;
    if (eng::input::pointerHeld() && isClick) {
        const float axis = eng::input::axisMouseX();
        const float a = std::fabs(axis);
        if (a <= kMaxAxisStep) {
            m_fDeltaX = axis * m_fSpeed;
            if (mousevalue == 0 && a > kMaxFirstStep) m_fDeltaX = 0;
        }
        const eng::Vec2 p = eng::input::pointer().position;
        const eng::Vec3 pos{p.x, p.y, 0.0f};
        if (pos == lastpos) m_fDeltaX = 0;
        mousevalue = a;
        lastpos = pos;
        drag = m_fDeltaX;
    } else {
        m_fDeltaX = 0;
    }

    angle = eng::lerp(angle, -drag, eng::Time::deltaTime() * kSmoothingRate);
    _Angle = angle * kAroundShare;
    if (!target) return;
    target->rotateAround(target->position(), eng::Vec3::up(), _Angle);
    target->rotate(eng::Vec3::up(), angle, eng::Space::Self);
}
