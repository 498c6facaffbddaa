/*
 * Runs a six-phase colour cycle and writes its colour into the first material of each target. A
 * tick advances the channels, then paints; the phase and the three channels carry over between
 * ticks. Painting records the shared materials it replaces and the objects it shows, and the reset
 * uses those records to undo both.
 */
#include "core/arena/rotate_color_palette.h"

#include "engine/render/renderer.h"
#include "engine/time/time.h"

void RotateColorPalette::onUpdate() {
    if (AudioRotate) Tick();
}

void RotateColorPalette::Tick() { Tick(eng::Time::deltaTime()); }

void RotateColorPalette::Tick(float seconds) {
    // With no targets the cycle stands still too, so the colour does not run on unseen.
    if (TargetObjList.empty()) return;
    Advance(seconds * Speed);
    Paint();
}

// Each phase pins two channels and moves the third until it reaches its end, where it is clamped
// and the phase changes. The overshoot is dropped, so one call changes phase at most once, however
// large the step. At Speed 0.85 a 0.02 s tick moves 0.017, so a full phase takes 59 ticks.
void RotateColorPalette::Advance(float d) {
    const float full = colorOffset;
    switch (index) {
        case 0:  // yellow -> green
            G = full, B = 0;
            R -= d;
            if (R <= 0) R = 0, index = 1;
            break;
        case 1:  // green -> cyan
            R = 0, G = full;
            B += d;
            if (B >= full) B = full, index = 2;
            break;
        case 2:  // cyan -> blue
            R = 0, B = full;
            G -= d;
            if (G <= 0) G = 0, index = 3;
            break;
        case 3:  // blue -> magenta
            G = 0, B = full;
            R += d;
            if (R >= full) R = full, index = 4;
            break;
        case 4:  // magenta -> red
            R = full, G = 0;
            B -= d;
            if (B <= 0) B = 0, index = 5;
            break;
        default:  // red -> yellow
            R = full, B = 0;
            G += d;
            // Sets the state phase 0 starts from: red and green full, blue zero.
            if (G >= full) R = G = full, B = 0, index = 0;
            break;
    }
}

void RotateColorPalette::Paint() {
    const eng::Color c = CurrentColor();
    for (const eng::Ref<eng::GameObject>& ref : TargetObjList) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        // A target kept hidden until the cycle paints it (a top cube's glow) shows.
        if (!go->activeSelf()) {
            go->setActive(true);
            shown_.emplace_back(go);
        }
        eng::Renderer* r = nullptr;
        // A childless target carries the renderer itself; otherwise the first child with a
        // renderer in its subtree is used, and only that one is painted.
        if (go->transform()->childCount() == 0) {
            r = go->getComponent<eng::Renderer>();
        } else {
            for (eng::Transform* child : go->transform()->children())
                if ((r = child->gameObject()->getComponentInChildren<eng::Renderer>(true))) break;
        }
        if (!r || r->materialCount() == 0) continue;
        // Must come before material(0) below, while the slot still holds the shared material that
        // Rest() puts back.
        if (!r->ownsMaterial(0)) rest_.emplace_back(r, r->sharedMaterial(0));
        r->material(0)->setColor("_Color", c);
    }
}

void RotateColorPalette::Rest() {
    // Targets destroyed since they were painted give null here and are passed over.
    for (auto& [ref, shared] : rest_)
        if (eng::Renderer* r = ref.get()) r->setSharedMaterial(shared, 0);
    rest_.clear();
    for (eng::Ref<eng::GameObject>& ref : shown_)
        if (eng::GameObject* go = ref.get()) go->setActive(false);
    shown_.clear();
    // Phase and channels are reset together, since phase 0 counts red down from full.
    index = 0;
    R = G = colorOffset;
    B = 0.0f;
}
