/*
 * Finds a button's label, searching its children and giving null without a button.
 */
#include "ui/rewards/window_close.h"

#include "engine/ui/label.h"

namespace rewards {

eng::ui::Label* ButtonLabel(eng::GameObject* button) {
    return button ? button->getComponentInChildren<eng::ui::Label>(true) : nullptr;
}

}  // namespace rewards
