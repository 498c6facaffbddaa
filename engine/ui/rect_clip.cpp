/*
 * Reports enabling, disabling and destruction as structure changes, because RectNode::parts()
 * caches clip pointers.
 */
#include "engine/ui/rect_clip.h"

#include "engine/ui/ui_system.h"

namespace eng::ui {

void RectClip::onEnable() { detail::markStructureChanged(); }
void RectClip::onDisable() { detail::markStructureChanged(); }
RectClip::~RectClip() { detail::markStructureChanged(); }

}  // namespace eng::ui
