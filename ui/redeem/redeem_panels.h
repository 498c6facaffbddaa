// The cash-out windows' inner panels (instructions, records, the account
// form, the warning): opened by activating them, which pops them in, or by
// replaying the opening of one already up; closed by their pop-out.
#pragma once

#include "engine/scene/gameobject.h"
#include "ui/general/ui_pop_animate.h"

namespace redeem {

inline void OpenPanel(UIPopAnimate* panel) {
    if (!panel) return;
    if (panel->gameObject()->activeSelf()) panel->PopStart();
    else panel->gameObject()->setActive(true);
}

inline void ClosePanel(UIPopAnimate* panel) {
    if (panel && panel->gameObject()->activeSelf()) panel->PopEnd();
}

}  // namespace redeem
