/*
 * Turns the direct children of its node on or off to match a list, and reads the result back from
 * their own active flags, so no record of the choice is kept here.
 */
#include "framework/widgets/ui_display_list.h"

#include <algorithm>

namespace VornUtils {

void UIDisplayList::SetDisplay(const std::vector<std::string>& names) {
    for (eng::Transform* c : transform()->children()) {
        eng::GameObject* go = c->gameObject();
        go->setActive(std::find(names.begin(), names.end(), go->name()) != names.end());
    }
}

void UIDisplayList::SetDisplay(const std::vector<int>& indexes) {
    std::vector<eng::Transform*> children = transform()->children();
    // An index with no child matches nothing: {0, 7} on three children leaves only child 0 active,
    // and an empty list hides them all.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject()->setActive(std::find(indexes.begin(), indexes.end(), static_cast<int>(i)) !=
                                             indexes.end());
}

eng::GameObject* UIDisplayList::GetDisplayFirst() const {
    for (eng::Transform* c : transform()->children())
        if (c->gameObject()->activeSelf()) return c->gameObject();
    return nullptr;
}

void UIDisplayList::UpdateDisplayChild(const std::function<void(eng::GameObject*)>& action) {
    if (!action) return;
    // Copied: the action may switch children.
    std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* c : children)
        if (c->gameObject()->activeSelf()) action(c->gameObject());
}

}  // namespace VornUtils
