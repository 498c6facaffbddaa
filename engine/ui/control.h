// Base of interactive widgets (buttons, toggles, text fields, choice boxes):
// the interactable flag (also switched off by a non-interactable opacity
// group above), hover and press state from pointer events, and a transition
// that shows the state by tinting a visual or scaling the object.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace eng::ui {

class Visual;

enum class Transition { None, ColorTint, Scale };

struct TintColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds, unscaled
};

struct ScaleFactors {
    float normal = 1, highlighted = 1, pressed = 0.92f, disabled = 1;
    float duration = 0.08f;
};

class Control : public Component {
public:
    Control();
    ~Control() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onPointerEnter(PointerEvent&) override;
    void onPointerExit(PointerEvent&) override;
    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override;
    unsigned pointerMask() const override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Own flag and every opacity group above.
    bool isInteractable() const;

    Transition transition = Transition::ColorTint;
    TintColors colors;
    ScaleFactors scales;
    // The visual tinted by ColorTint (default: the one on this object).
    void setTargetVisual(Visual* v);
    Visual* targetVisual() const;

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool selected() const;
    // Whether a press makes this control the selected object.
    virtual bool selectable() const { return true; }
    // Called by the event system when selection moves to or from this control.
    virtual void onSelectionChanged(bool selected) {}

    enum class State { Normal, Highlighted, Pressed, Disabled };
    State state() const;
    // Jumps to the state's look at once (no fade).
    void snapTransition();

private:
    void applyTransition(float dt);
    bool interactable_ = true;
    bool hovered_ = false, pressed_ = false;
    Ref<Visual> target_;
    bool targetSet_ = false;
    Color tintFrom_, tintTo_, tintNow_{1, 1, 1, 1};
    float tintT_ = 1;
    float scaleNow_ = 1;
    Vec3 baseScale_{1, 1, 1};
    bool baseScaleTaken_ = false;
    State shown_ = State::Normal;
};

}  // namespace eng::ui
