// The level start window.
#include "scenes/level_cycle_windows.h"

#include <string>
#include <vector>

#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/widgets/ui_display_list.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_tar_level_wnd.h"

namespace cubemerge {

using namespace parts;

// Wires the window while its root is off and returns it inactive. The rays get a node of their
// own, so the display list sits on an object that does not hold the title, the star or the button.
eng::GameObject* buildTarLevel() {
    WindowLook look;
    look.contentSize = {820, 820};
    WindowSkeleton w = buildWindowSkeleton("UITarLevelWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UITarLevelWnd>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;
    eng::ui::RectNode* effects = make::node(c, "Effects");
    effects->stretchToParent();
    // Shares the star's centre at {0, 60}: a width of 520 against 240 leaves 140 units of rays on
    // each side of it.
    image(effects->transform(), "Rays", "ui/wheel_light", {0.5f, 0.5f}, {0, 60}, {520, 520}, Color{1, 0.9f, 0.5f, 0.6f});
    auto* list = effects->gameObject()->addComponent<VornUtils::UIDisplayList>();
    list->SetDisplay(std::vector<int>{0});
    wnd->particList = list;
    text(c, "Title", "$tarlevel_title", 64, kInk, {0.5f, 1}, {0, -110}, {760, 120});
    image(c, "Target", "ui/icon_star", {0.5f, 0.5f}, {0, 60}, {240, 240}, kGold);
    eng::ui::PushButton* b = button(c, "Begin_Btn", "$tarlevel_begin", "ui/button_green", {0.5f, 0}, {0, 130},
                                    {460, 140}, 60);
    eng::Ref<UITarLevelWnd> ref(wnd);
    // Captures a Ref instead of wnd, so a press does nothing once get() returns null. The pressed
    // button is passed on to OnClickBtn.
    b->addClickHandler([ref](eng::GameObject& pressed) { if (UITarLevelWnd* x = ref.get()) x->OnClickBtn(&pressed); });
    return w.root;
}

}  // namespace cubemerge
