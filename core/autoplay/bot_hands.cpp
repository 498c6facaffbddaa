/*
 * Helpers that read the interface tree for the answerers and the bot: whether something shows,
 * where a named object is and which screen point to press.
 */
#include "core/autoplay/bot_hands.h"

#include "engine/ui/conversions.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_node.h"
#include "ui/rewards/window_close.h"

namespace autoplay {

bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

bool Readable(const eng::ui::PushButton* b) {
    // A null button or one without a label counts as unreadable.
    const eng::ui::Label* label = b ? rewards::ButtonLabel(b->gameObject()) : nullptr;
    return label && label->color().a >= 0.5f;
}

eng::GameObject* FindBelow(eng::Transform* root, std::string_view name) {
    // Depth first: a match deep under an earlier child wins over a later direct child. Root itself
    // is not tested and must not be null.
    for (eng::Transform* t : root->children()) {
        if (t->gameObject()->name() == name) return t->gameObject();
        if (eng::GameObject* found = FindBelow(t, name)) return found;
    }
    return nullptr;
}

eng::Vec2 ScreenCentre(const eng::GameObject* target) {
    const auto* rect = target ? target->getComponent<eng::ui::RectNode>() : nullptr;
    return rect ? eng::ui::localToScreen(*rect, rect->rect().center()) : eng::Vec2{};
}

}  // namespace autoplay
