// The lose and continue window.
#include "scenes/level_cycle_windows.h"

#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_lose_wnd.h"

namespace cubemerge {

using namespace parts;

// Builds the window inactive, with the score above and three stacked rows at the bottom: continue,
// the decline line and start over. The root is returned still switched off.
eng::GameObject* buildLose() {
    WindowSkeleton w = buildWindowSkeleton("UILoseWnd");
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILoseWnd>();
    wnd->_uipopanimate = w.pop;
    Transform* c = w.content;
    text(c, "Title", "$lose_title", 88, kInk, {0.5f, 1}, {0, -110}, {860, 120});
    text(c, "ScoreCaption", "$lose_score", 48, kInk, {0.5f, 1}, {0, -250}, {600, 70});
    auto* score = text(c, "Score", "0", 110, kGold, {0.5f, 1}, {0, -360}, {700, 140});
    // The window gets a roller around the score label, set to whole numbers, where BestCore below
    // is handed over as a bare label.
    wnd->_coreRolnub = roller(score, VALUE_TYPE::INTEGER);
    text(c, "BestCaption", "$lose_best", 44, kInk, {0.5f, 1}, {-150, -480}, {280, 70});
    wnd->BestCore = text(c, "BestCore", "0", 56, kInk, {0.5f, 1}, {150, -480}, {280, 70});

    eng::Ref<UILoseWnd> ref(wnd);
    // Both buttons call the same OnClickBtn, and the pressed object passed along is what tells the
    // two apart there.
    auto bind = [ref](eng::ui::PushButton* b) {
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UILoseWnd* x = ref.get()) x->OnClickBtn(&pressed); });
    };
    eng::ui::PushButton* cont = iconTextButton(c, "Ad_ContinueBtn", "$lose_continue", "ui/button_orange",
                                               "ui/icon_video", {0.5f, 0}, {0, 400}, {500, 140}, 60);
    bind(cont);
    // The decline group: a line that pops in after a while above the start-over button.
    eng::ui::RectNode* thanks = make::node(c, "thanskBtn");
    // Centred at 250 and 70 high, the line fills 215 to 285, between the start-over button's top
    // at 185 and the continue button's bottom at 330.
    place(thanks, {0.5f, 0}, {0, 250}, {700, 70});
    // Dark enough to read on the panel (7:1), as the other declines.
    text(thanks->transform(), "Text", "$lose_no_video", 40, kDeclineInk, {0.5f, 0.5f}, {0, 0}, {700, 70});
    // Hidden until the window shows it; the start-over button below is active from the beginning.
    thanks->gameObject()->setActive(false);
    wnd->thanskBtn = thanks->gameObject();
    eng::ui::PushButton* again = button(c, "overagainBtn", "$lose_start_over",
                                        "ui/button_blue", {0.5f, 0}, {0, 130}, {420, 110}, 48);
    bind(again);
    wnd->overagainBtn = again;
    return w.root;
}

}  // namespace cubemerge
