// The level reward window: the coin bonus, its double by video and its decline.
#include "scenes/level_cycle_windows.h"

#include <string>
#include <vector>

#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/localised_label.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_level_done.h"

namespace cubemerge {

using namespace parts;

// Builds the window under an inactive root and stores the pieces in UILevelDone's fields, which is
// how the component reaches them later. One template serves several forms: some buttons lie on the
// same spot, and the end of the function hides those that do not start visible.
eng::GameObject* buildLevelDone() {
    const WindowLook look;
    // Taken from the look, so the caption widths below follow the panel if its size changes.
    const float kPanelWidth = look.contentSize.x;
    WindowSkeleton w = buildWindowSkeleton("UILevelDone", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILevelDone>();
    wnd->_uipoAnimate = w.pop;
    Transform* c = w.content;

    // Made before the coin, which has to end up in front of the glow. Rays shares the coin's
    // centre at (-230, -40), and 340 against 130 leaves 105 units of glow on each side.
    eng::ui::RectNode* effects = make::node(c, "Effects");
    effects->stretchToParent();
    // A glow behind the coin and two stars in the top corners.
    image(effects->transform(), "Rays", "ui/wheel_light", {0.5f, 0.5f}, {-230, -40}, {340, 340}, Color{1, 0.9f, 0.5f, 0.45f});
    image(effects->transform(), "Sparks", "ui/icon_star", {0, 1}, {70, -70}, {70, 70}, kGold);
    image(effects->transform(), "Stars", "ui/icon_star", {1, 1}, {-70, -70}, {70, 70}, kGold);
    constexpr float kStarCorner = 70 + 35;  // from the panel's side to the star's far edge
    auto* list = effects->gameObject()->addComponent<VornUtils::UIDisplayList>();
    list->SetDisplay(std::vector<int>{});
    wnd->_uiDisPlayList = list;

    eng::ui::RectNode* title = make::node(c, "titleGrid");
    place(title, {0.5f, 1}, {0, -230}, {860, 360});
    auto* titles = title->gameObject()->addComponent<VornUtils::UISwitchChild>();
    eng::ui::RectNode* done = make::node(title->transform(), "LevelTitle");
    done->stretchToParent();
    auto* tier = image(done->transform(), "Tier", nullptr, {0.5f, 0.5f}, {0, -30}, {220, 220});
    tileNumber(tier->transform(), {170, 120}, 84)->gameObject()->setName("Nub");
    // Between the corner stars, whatever the language's length.
    text(done->transform(), "Title", "$lvdone_title", 72, kInk, {0.5f, 1}, {0, -30},
         {between(kPanelWidth, kStarCorner), 100});
    eng::ui::RectNode* bonus = make::node(title->transform(), "BonusTitle");
    bonus->stretchToParent();
    text(bonus->transform(), "Title", "$lvdone_bonus_title", 80, kInk, {0.5f, 0.5f},
         {0, 0}, {between(kPanelWidth, 0), 120});
    // Children count in the order they were made: 0 is LevelTitle, 1 is BonusTitle. Swapping the
    // two blocks above would swap what the indices select.
    titles->index(0);
    wnd->titleGrid = titles;

    eng::ui::RectNode* coin = make::node(c, "coinGrid");
    // The coin spans -295 to -165 across; the amount beside it is 460 wide around 80 and starts at
    // -150, which leaves 15 units between them.
    place(coin, {0.5f, 0.5f}, {-230, -40}, {130, 130});
    auto* coins = coin->gameObject()->addComponent<VornUtils::UISwitchChild>();
    image(coin->transform(), "Green", "ui/green_coin", {0.5f, 0.5f}, {0, 0}, {130, 130});
    image(coin->transform(), "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, {130, 130});
    // 0 is Green and 1 is Coin, again by order of creation.
    coins->index(0);
    wnd->coinGrid = coins;
    // Right of the coin, clear of it.
    wnd->numTex = text(c, "numTex", "+$0.00", 96, kInk, {0.5f, 0.5f}, {80, -40}, {460, 140});

    // The handlers capture this Ref and test get() at each click, so a press that finds no window
    // does nothing.
    eng::Ref<UILevelDone> ref(wnd);
    wnd->getBtn = button(c, "getBtn", "$lvdone_claim", "ui/button_green", {0.5f, 0}, {0, 250},
                         {460, 140}, 60);
    wnd->getBtn->addClickHandler([ref] { if (UILevelDone* x = ref.get()) x->OnClickBtn(); });
    wnd->getBtnInGuide = button(c, "getBtnInGuide", "$lvdone_claim", "ui/button_green",
                                {0.5f, 0}, {0, 250}, {460, 140}, 60);
    wnd->doubleGetBtn = iconTextButton(c, "doubleGetBtn", "$lvdone_double", "ui/button_orange", "ui/icon_video",
                                       {0.5f, 0}, {0, 250}, {460, 140}, 60);
    wnd->doubleGetBtn->addClickHandler([ref] { if (UILevelDone* x = ref.get()) x->OnClickDoubleGetBtn(); });
    // No picture and a colour with zero alpha, so just the caption shows. That caption is
    // coloured, fitted and localised by hand below.
    auto* declined = make::button(c, "doubleGetNoBtn", "$lvdone_no_thanks", nullptr,
                                  Color{1, 1, 1, 0});
    place(declined, {0.5f, 0}, {0, 100}, {420, 90});
    if (eng::Transform* l = declined->transform()->find("Text"))
        if (auto* label = l->gameObject()->getComponent<eng::ui::Label>()) {
            // Dark enough to read on the panel (7:1) once faded in; grey, so it stays second to the offer.
            label->setColor(kDeclineInk);
            padCaption(fitCaption(label, 44));
            localise(label);
        }
    wnd->doubleGetNoBtn = declined;
    // Every form has its way on; the plain decline stays in the template, hidden.
    wnd->noBtn = button(c, "noBtn", "$lvdone_skip", "ui/button_gray", {0.5f, 0}, {0, 100},
                        {300, 90}, 40);
    wnd->noBtn->gameObject()->setActive(false);
    // getBtnInGuide and doubleGetBtn have the same place and size as getBtn, so they must not be
    // on together with it. Of the five buttons, getBtn alone starts visible.
    for (eng::Component* b : std::initializer_list<eng::Component*>{wnd->getBtnInGuide.get(), wnd->doubleGetBtn.get(),
                                                                     declined})
        b->gameObject()->setActive(false);
    return w.root;
}

}  // namespace cubemerge
