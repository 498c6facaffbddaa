/*
 * Turns UIDragable's shared drag state and this area's pointer events into callbacks. The update
 * polls for a drag starting or ending, enter and exit report overlaps during a drag, and the
 * draggable calls OnAreaDrop on release. Overlaps and drops are reported only for sources whose
 * tag is accepted; onAnyDrag has no such check.
 */
#include "ui/general/ui_drop_area.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/ui/visual.h"
#include "ui/general/ui_dragable.h"

void UIDropArea::onStart() {
    // Only the area itself takes pointers; whatever it holds lets them through.
    for (eng::ui::Visual* v : gameObject()->getComponentsInChildren<eng::ui::Visual>(true))
        if (v->gameObject() != gameObject()) v->raycastTarget = false;
}

void UIDropArea::onUpdate() {
    // Comparing with the last seen value reports a change once instead of every frame.
    if (UIDragable::IsAnyDragging == isAnyObjDragging) return;
    isAnyObjDragging = UIDragable::IsAnyDragging;
    eng::GameObject* source = UIDragable::CurrentDragSource.get();
    if (source && onAnyDrag) onAnyDrag(source, isAnyObjDragging);
}

void UIDropArea::onPointerEnter(eng::PointerEvent&) {
    if (!UIDragable::IsAnyDragging) return;
    OnAreaEnter(UIDragable::CurrentDragSource.get());
    // Set even when the source's tag was refused, since it tracks the pointer and not acceptance.
    isInArea = true;
}

void UIDropArea::onPointerExit(eng::PointerEvent&) {
    if (!UIDragable::IsAnyDragging) return;
    OnAreaExit(UIDragable::CurrentDragSource.get());
    isInArea = false;
}

bool UIDropArea::ContainsDragTag(const std::string& tag) const {
    return dragTags.empty() || std::find(dragTags.begin(), dragTags.end(), tag) != dragTags.end();
}

bool UIDropArea::CheckSourceCanDrag(eng::GameObject* source) const {
    if (!source) return false;
    const UIDragable* drag = source->getComponent<UIDragable>();
    return drag && ContainsDragTag(drag->dragTag);
}

void UIDropArea::OnAreaEnter(eng::GameObject* source) {
    if (CheckSourceCanDrag(source) && onAreaOverlap) onAreaOverlap(gameObject(), source, true);
}

void UIDropArea::OnAreaExit(eng::GameObject* source) {
    if (CheckSourceCanDrag(source) && onAreaOverlap) onAreaOverlap(gameObject(), source, false);
}

void UIDropArea::OnAreaDrop(eng::GameObject* source) {
    if (!CheckSourceCanDrag(source)) return;
    // UIDragable has already cleared IsAnyDragging, so onPointerExit would ignore the pointer
    // leaving; the overlap is closed here, before the drop is reported.
    if (isInArea) {
        OnAreaExit(source);
        isInArea = false;  // the lift that follows comes after the drag has ended
    }
    if (onAreaDrop) onAreaDrop(source);
}
