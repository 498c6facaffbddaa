/*
 * Applies one index to all children of a node, turning each on or off by its position. The index
 * setter clamps the value, works out the state of each child from mode, and leaves it to Switch to
 * carry that out in the way action names. Children are read afresh on each call, so ones added
 * later keep their own state until the index is set again.
 */
#include "framework/widgets/ui_switch_child.h"

#include <algorithm>

#include "engine/base/log.h"
#include "framework/widgets/ui_color_index.h"
#include "framework/widgets/ui_frame_index.h"

namespace VornUtils {

void UISwitchChild::onCreate() { Parent(); }

eng::Transform* UISwitchChild::Parent() {
    if (!parent && gameObject()) parent = eng::Ref<eng::GameObject>(gameObject());
    eng::GameObject* p = parent.get();
    return p ? p->transform() : nullptr;
}

void UISwitchChild::index(int v) {
    eng::Transform* p = Parent();
    int children = p ? p->childCount() : 0;
    if (children == 0) {
        _index = 0;
        return;
    }
    // SELECT_ONE takes a position, the other modes a count: three children allow 0 to 2 or 0 to 3.
    int largest = mode == MODE::SELECT_ONE ? children - 1 : children;
    v = std::clamp(v, 0, largest);
    for (int pos = 0; pos < children; ++pos) {
        // Reversed, position 0 of four children is child 3.
        eng::Transform* child = p->child(isReverse ? children - 1 - pos : pos);
        bool on = false;
        // With v = 2 and four children, SELECT_ONE turns on position 2, DISPLAY_COUNT 0 and 1,
        // HIDE_COUNT 2 and 3.
        switch (mode) {
            case MODE::SELECT_ONE: on = pos == v; break;
            case MODE::DISPLAY_COUNT: on = pos < v; break;
            case MODE::HIDE_COUNT: on = pos >= v; break;
        }
        Switch(child->gameObject(), on);
    }
    _index = v;
}

void UISwitchChild::Switch(eng::GameObject* child, bool on) {
    switch (action) {
        case ACTION::OBJECT_ACTIVE: child->setActive(on); return;
        case ACTION::FRAME_INDEX:
            if (auto* f = child->getComponent<UIFrameIndex>()) f->index(on ? 1 : 0);
            else eng::log::warnf("UISwitchChild", "'{}' has no UIFrameIndex to switch", child->name());
            return;
        case ACTION::COLOR_INDEX:
            if (auto* c = child->getComponent<UIColorIndex>()) c->index(on ? 1 : 0);
            else eng::log::warnf("UISwitchChild", "'{}' has no UIColorIndex to switch", child->name());
            return;
        case ACTION::SCALE_ZERO: child->transform()->setLocalScale(on ? eng::Vec3::one() : eng::Vec3::zero()); return;
    }
}

// Reads the active flag, which Switch sets only for OBJECT_ACTIVE; under the other actions the
// result does not follow the index.
eng::GameObject* UISwitchChild::GetActiveChild() const {
    for (eng::Transform* c : transform()->children())
        if (c->gameObject()->activeSelf()) return c->gameObject();
    return nullptr;
}

}  // namespace VornUtils
