// The target-reached window.
#include "scenes/level_cycle_windows.h"

#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_tar_done_wnd.h"

namespace cubemerge {

using namespace parts;

// Builds both looks under one stretched node and hands the window the switch that picks between
// them. The root is switched off before UITarDoneWnd is added, so the wiring happens on an
// inactive window, and it is returned inactive.
eng::GameObject* buildTarDone() {
    WindowLook look;
    look.contentSize = {820, 620};
    look.backdropColor = Color{0, 0, 0, 0.45f};
    WindowSkeleton w = buildWindowSkeleton("UITarDoneWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UITarDoneWnd>();
    wnd->popani = w.pop;
    eng::ui::RectNode* looks = make::node(w.content, "Looks");
    looks->stretchToParent();
    auto* sw = looks->gameObject()->addComponent<VornUtils::UISwitchChild>();
    eng::ui::RectNode* target = make::node(looks->transform(), "Target");
    target->stretchToParent();
    text(target->transform(), "Title", "$tardone_target", 80, kInk, {0.5f, 0.5f}, {0, 0},
         {760, 120});
    eng::ui::RectNode* reached = make::node(looks->transform(), "Reached");
    reached->stretchToParent();
    // The star covers 0 to 220 above the centre and the title 60 to 180 below it, which leaves a
    // gap of 60 between them.
    image(reached->transform(), "Star", "ui/icon_star", {0.5f, 0.5f}, {0, 110}, {220, 220}, kGold);
    text(reached->transform(), "Title", "$tardone_reached", 78, kInk, {0.5f, 0.5f},
         {0, -120}, {780, 120});
    // Comes after both looks exist: Target was created first and is child 0, Reached is child 1.
    sw->index(0);
    wnd->switchChild = sw;
    return w.root;
}

}  // namespace cubemerge
