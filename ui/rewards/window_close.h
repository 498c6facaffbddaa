// Closing a level-cycle window: through its pop animation when it has one,
// else at once (a bare window in a fixture), then the action.
#pragma once

#include <functional>

#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "ui/general/ui_pop_animate.h"

namespace rewards {

inline void CloseWindow(UIPopAnimate* pop, eng::GameObject* window, std::function<void()> action = {}) {
    if (pop) {
        if (action) pop->PopEnd(std::move(action));
        else pop->PopEnd([] {});
        return;
    }
    window->setActive(false);
    if (action) action();
}

// The label of a button (its first Label below it), or none.
eng::ui::Label* ButtonLabel(eng::GameObject* button);

}  // namespace rewards
