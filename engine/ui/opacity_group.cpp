/*
 * Folds the opacity groups on a node and its ancestors into one effective state, and marks the
 * interface structure changed whenever a group is enabled, disabled or destroyed.
 */
#include "engine/ui/opacity_group.h"

#include "engine/scene/gameobject.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

void OpacityGroup::onEnable() { detail::markStructureChanged(); }
void OpacityGroup::onDisable() { detail::markStructureChanged(); }
OpacityGroup::~OpacityGroup() { detail::markStructureChanged(); }

GroupState groupStateOf(const RectNode* node) {
    GroupState s;
    for (const RectNode* n = node; n; n = n->parentNode()) {
        OpacityGroup* g = n->parts().group;
        if (!g || !g->isActiveAndEnabled()) continue;
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Checked after the folding, so the group's own values still count.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace eng::ui
