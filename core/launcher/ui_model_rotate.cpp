#include "core/launcher/ui_model_rotate.h"

#include <algorithm>
#include <cmath>

#include "core/level/game_root.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/general/event_trigger_listener.h"

namespace {

// A turn of obj since this component last left it, larger than rounding: made by someone else.
constexpr float kOutsideTurn = 0.01f;

// Signed turn about the world up axis taking a onto b (degrees, clockwise seen from above).
float yawBetween(eng::Vec3 a, eng::Vec3 b) {
    const float cross = a.z * b.x - a.x * b.z;
    const float dot = a.x * b.x + a.z * b.z;
    if (std::fabs(cross) < 1e-9f && std::fabs(dot) < 1e-9f) return 0.0f;
    return std::atan2(cross, dot) * eng::kRad2Deg;
}

}  // namespace

float UIModelRotate::AxisPerPixel() {
    return kAxisPerScreenWidth / static_cast<float>(std::max(1, eng::Screen::width()));
}

float UIModelRotate::AxisX() {
    // Multiplied before the division: whole pixels give exact thresholds.
    return eng::input::pointer().delta.x * kAxisPerScreenWidth / static_cast<float>(std::max(1, eng::Screen::width()));
}

float UIModelRotate::YawPerAngle() const { return (1.0f + kAroundShare) * (turnAxis.y < 0.0f ? -1.0f : 1.0f); }

float UIModelRotate::TurnFromRest() const {
    const eng::Transform* target = obj ? obj->transform() : nullptr;
    if (!target || !hasRest_) return 0.0f;
    return yawBetween(restForward_, target->forward());
}

void UIModelRotate::KeepRest() {
    if (hasRest_ || !obj) return;
    restForward_ = obj->transform()->forward();
    hasRest_ = true;
    leftAt_ = 0.0f;
}

void UIModelRotate::onStart() {
    KeepRest();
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

float UIModelRotate::BoundedYaw(float yaw) const {
    if (maxTurn >= 180.0f) return yaw;  // a full turn either way: no bound
    const float from = TurnFromRest();
    // Farther out than the bound already (turned by other means): only back toward it.
    if (from + yaw > maxTurn) return std::min(yaw, std::max(0.0f, maxTurn - from));
    if (from + yaw < -maxTurn) return std::max(yaw, std::min(0.0f, -maxTurn - from));
    return yaw;
}

void UIModelRotate::DragObj() {
    eng::Transform* target = obj ? obj->transform() : nullptr;
    KeepRest();
    if (target && std::fabs(TurnFromRest() - leftAt_) > kOutsideTurn) angle = 0;
    if (AudioRotate && !isClick && target) target->rotate(eng::Vec3::up(), -1.0f, eng::Space::World);

    float drag = 0;
    if (eng::input::pointerHeld() && isClick) {
        const float axis = AxisX();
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
    float turn = angle;
    const float yaw = YawPerAngle() * angle;
    if (yaw != 0.0f) {
        const float allowed = BoundedYaw(yaw);
        if (allowed != yaw) {
            turn *= allowed / yaw;
            _Angle = turn * kAroundShare;
            angle = 0;  // stopped at the bound: nothing is left to coast
        }
    }
    target->rotateAround(target->position(), turnAxis, _Angle);
    target->rotate(turnAxis, turn, eng::Space::Self);
    leftAt_ = TurnFromRest();
}
