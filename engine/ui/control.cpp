/*
 * Turns pointer events and the interactable flags into one of four states and eases the object's
 * tint or scale toward the look of that state. The event methods only set flags; the state is
 * worked out afresh on each update, so a change in an opacity group above is noticed without any
 * message. applyTransition compares the state with shown_ to detect a change and start a fade.
 * Disabling clears the flags and puts back the resting look.
 */
#include "engine/ui/control.h"

#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/visual.h"

namespace eng::ui {

Control::Control() = default;
Control::~Control() = default;

void Control::onCreate() {
    if (!gameObject()->getComponent<RectNode>()) gameObject()->addComponent<RectNode>();
}

void Control::onEnable() { snapTransition(); }

void Control::onDisable() {
    // The matching exit or up event may not arrive while disabled, and a stale flag would show
    // again on the next enable.
    hovered_ = pressed_ = false;
    if (selected()) setSelectedObject(nullptr);
    // Leave the object as it looks at rest.
    if (Visual* v = targetVisual(); v && transition == Transition::ColorTint) v->setTint(Color::white());
    // Until the base scale has been read, baseScale_ is only its default of 1 and would overwrite
    // the object's own scale.
    if (transition == Transition::Scale && baseScaleTaken_) transform()->setLocalScale(baseScale_);
}

unsigned Control::pointerMask() const {
    return PointerMask::Enter | PointerMask::Exit | PointerMask::Down | PointerMask::Up;
}

bool Control::isInteractable() const {
    if (!interactable_) return false;
    RectNode* n = gameObject() ? gameObject()->getComponent<RectNode>() : nullptr;
    return !n || groupStateOf(n).interactable;
}

void Control::setTargetVisual(Visual* v) {
    target_ = v;
    // Tells a target set to null, which tints nothing, from one never set, which falls back to the
    // visual on this object.
    targetSet_ = true;
}

Visual* Control::targetVisual() const {
    if (targetSet_) return target_.get();
    return gameObject() ? gameObject()->getComponent<Visual>() : nullptr;
}

bool Control::selected() const { return gameObject() && selectedObject() == gameObject(); }

// The order of the tests is the priority: disabled hides a press, and a press hides hovering.
Control::State Control::state() const {
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Control::onPointerEnter(PointerEvent&) { hovered_ = true; }
void Control::onPointerExit(PointerEvent&) { hovered_ = false; }
void Control::onPointerDown(PointerEvent&) {
    if (isInteractable()) pressed_ = true;
}
// Clears the press even when not interactable, so a control switched off in the middle of a press
// does not stay pressed.
void Control::onPointerUp(PointerEvent&) { pressed_ = false; }

namespace {
Color tintFor(const TintColors& c, Control::State s) {
    switch (s) {
        case Control::State::Highlighted: return c.highlighted;
        case Control::State::Pressed: return c.pressed;
        case Control::State::Disabled: return c.disabled;
        default: return c.normal;
    }
}
float scaleFor(const ScaleFactors& f, Control::State s) {
    switch (s) {
        case Control::State::Highlighted: return f.highlighted;
        case Control::State::Pressed: return f.pressed;
        case Control::State::Disabled: return f.disabled;
        default: return f.normal;
    }
}
}  // namespace

void Control::snapTransition() {
    shown_ = state();
    tintNow_ = tintTo_ = tintFrom_ = tintFor(colors, shown_);
    tintT_ = 1;
    scaleNow_ = scaleFor(scales, shown_);
    applyTransition(0);
}

void Control::onUpdate() { applyTransition(Time::unscaledDeltaTime()); }

void Control::applyTransition(float dt) {
    State s = state();
    if (s != shown_) {
        shown_ = s;
        // Starts from the colour shown now rather than the old state's colour, so a change in
        // mid-fade does not jump.
        tintFrom_ = tintNow_;
        tintTo_ = tintFor(colors, s);
        tintT_ = 0;
    }
    if (transition == Transition::ColorTint) {
        if (tintT_ < 1) {
            // With a fade of 0.1 s and updates of 0.016 s each step adds 0.16, so the fade ends on
            // the seventh update. A duration of zero jumps to the end.
            tintT_ = colors.fadeDuration > 0 ? std::min(1.0f, tintT_ + dt / colors.fadeDuration) : 1.0f;
            tintNow_ = Color::lerpUnclamped(tintFrom_, tintTo_, tintT_);
        }
        if (Visual* v = targetVisual()) v->setTint(tintNow_);
    } else if (transition == Transition::Scale) {
        // Read once, on first use, so that the factors multiply the object's own scale instead of
        // replacing it.
        if (!baseScaleTaken_) {
            baseScale_ = transform()->localScale();
            baseScaleTaken_ = true;
        }
        float want = scaleFor(scales, s);
        if (scaleNow_ != want) {
            // Speed is set by the distance from normal to pressed: by default 0.016 s moves 0.016
            // / 0.08 * 0.08 = 0.016, so a press takes about five updates. The small minimum step
            // keeps the scale moving when those two factors are equal.
            float step = scales.duration > 0 ? dt / scales.duration * std::abs(scales.normal - scales.pressed) : 1.0f;
            scaleNow_ = want > scaleNow_ ? std::min(want, scaleNow_ + std::max(step, 1e-4f))
                                         : std::max(want, scaleNow_ - std::max(step, 1e-4f));
            if (dt == 0) scaleNow_ = want;
            transform()->setLocalScale(baseScale_ * scaleNow_);
        }
    }
}

}  // namespace eng::ui
