/*
 * Keeps click handlers in the order they were added and runs them from click(), the shared path
 * for pointer clicks and direct calls.
 */
#include "engine/ui/push_button.h"

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng::ui {

unsigned PushButton::pointerMask() const { return Control::pointerMask() | PointerMask::Click; }

void PushButton::onPointerClick(PointerEvent&) { click(); }

// Ids count up from 1 and are not reused after a removal, so a stale id removes nothing.
int PushButton::addClickHandler(Handler h) {
    handlers_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}

int PushButton::addClickHandler(std::function<void()> h) {
    return addClickHandler(Handler([h = std::move(h)](GameObject&) { h(); }));
}

void PushButton::removeClickHandler(int id) {
    std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
}

void PushButton::clearClickHandlers() { handlers_.clear(); }

void PushButton::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    Ref<GameObject> self = gameObject();
    // A handler may add or remove handlers, or destroy the button.
    auto snapshot = handlers_;
    for (auto& entry : snapshot) {
        // Ends the loop once a handler has destroyed the object, before this is used again.
        if (!self) return;
        auto& h = entry.second;
        Runtime::guarded(this, "click handler", [&] { h(*self); });
    }
}

}  // namespace eng::ui
