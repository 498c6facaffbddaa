/*
 * Destroys, looks up and reorders the direct children of a scene node. The immediate destroy and
 * the sort first take their own copy of the child list, because their work changes the list they
 * would otherwise be walking.
 */
#include "framework/utils/tranform_extend.h"

#include <algorithm>
#include <vector>

#include "engine/scene/gameobject.h"

namespace VornUtils::TranformExtend {

void DestroyChildren(eng::Transform* node) {
    if (!node) return;
    for (eng::Transform* child : node->children()) eng::destroy(child->gameObject());
}

void DestroyChildrenImmediate(eng::Transform* node) {
    if (!node) return;
    // Handles, not pointers: a child's destroy callbacks may destroy its siblings.
    std::vector<eng::Ref<eng::GameObject>> children;
    for (eng::Transform* child : node->children()) children.emplace_back(child->gameObject());
    // A handle may have gone empty, and a callback may have moved a child to another parent; both
    // are skipped, so only objects still under node are destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (eng::GameObject* go = it->get(); go && go->transform()->parent() == node) eng::destroyImmediate(go);
}

eng::Transform* GetLastChild(const eng::Transform* node) {
    return node && node->childCount() > 0 ? node->child(node->childCount() - 1) : nullptr;
}

eng::Transform* GetFirstChild(const eng::Transform* node) { return node ? node->child(0) : nullptr; }

void SortChildrenByName(eng::Transform* node, bool reverse) {
    if (!node) return;
    std::vector<eng::Transform*> sorted = node->children();
    std::stable_sort(sorted.begin(), sorted.end(), [reverse](const eng::Transform* a, const eng::Transform* b) {
        const auto& na = a->gameObject()->name();
        const auto& nb = b->gameObject()->name();
        // Swaps the operands instead of negating the result: equal names still compare as neither
        // smaller, which stable_sort needs to keep their order.
        return reverse ? nb < na : na < nb;
    });
    // Indices are assigned from the front, so each placement builds on the ones already settled
    // before it.
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i]->setSiblingIndex(static_cast<int>(i));
}

}  // namespace VornUtils::TranformExtend
