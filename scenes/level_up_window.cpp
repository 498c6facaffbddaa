// The core level-up window.
#include "scenes/level_cycle_windows.h"

#include "engine/ui/effects.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ui_level_up.h"

namespace cubemerge {

using namespace parts;

// Builds the window inactive and hands UILevelUp the two labels it fills in, the level and the
// coin amount; "2" and "+0" are just what they hold until then.
eng::GameObject* buildLevelUp() {
    WindowLook look;
    // Has to be set before the skeleton is built from this look. The offsets below count on it: in
    // a height of 900 the badge ends 460 below the top and the coin icon begins at 505.
    look.contentSize = {820, 900};
    WindowSkeleton w = buildWindowSkeleton("UILevelUp", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UILevelUp>();
    wnd->uIPopAnimate = w.pop;
    Transform* c = w.content;
    text(c, "Title", "$levelup_title", 88, kInk, {0.5f, 1}, {0, -120}, {760, 120});
    image(c, "Badge", "ui/icon_star", {0.5f, 1}, {0, -330}, {260, 260}, kGold);
    // Same anchor and offset as the badge, and made after it, so the number lies over the star.
    wnd->LevelNubTxt = text(c, "LevelNub", "2", 110, Color::white(), {0.5f, 1}, {0, -330}, {240, 140});
    // Below the badge, clear of it.
    image(c, "CoinIcon", "ui/coin", {0.5f, 0.5f}, {-170, -110}, {110, 110});
    wnd->coinNubTxt = text(c, "coinNub", "+0", 84, kInk, {0.5f, 0.5f}, {80, -110}, {360, 120});
    eng::ui::PushButton* b = button(c, "CloseBtn", "$levelup_claim", "ui/button_green", {0.5f, 0}, {0, 140},
                                    {460, 140}, 60);
    eng::Ref<UILevelUp> ref(wnd);
    b->addClickHandler([ref] { if (UILevelUp* x = ref.get()) x->OnClickBtn(); });
    return w.root;
}

}  // namespace cubemerge
