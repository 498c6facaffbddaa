/*
 * Moves a drag item with the pointer and offers it to the drop area underneath on release.
 * Beginning a drag remembers the item's parent and lifts the item to the root surface; ending it
 * finds the top element, notifies a matching area, runs OnDragDrop and sends the item home.
 * IsAnyDragging and CurrentDragSource are shared by all draggables, and UIDropArea reads both.
 */
#include "ui/general/ui_dragable.h"

#include "engine/base/reset.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/surface.h"
#include "engine/ui/visual.h"
#include "ui/general/event_trigger_listener.h"
#include "ui/general/ui_drop_area.h"

namespace {
// The comma expression registers the reset during static initialization and yields the bool; the
// reset clears both shared statics.
const bool kResetRegistered = (eng::registerReset(&UIDragable::IsAnyDragging,
                                                  [] {
                                                      UIDragable::IsAnyDragging = false;
                                                      UIDragable::CurrentDragSource.reset();
                                                  }),
                               true);
}  // namespace

void UIDragable::onCreate() {
    EventTriggerListener::Get(gameObject());
    SetDragItem(dragItem.get());
}

void UIDragable::onDisable() {
    // Only this object's own claim is dropped; a drag started since by another draggable keeps its
    // entry.
    if (CurrentDragSource.get() == gameObject()) CurrentDragSource.reset();
}

void UIDragable::SetDragItem(eng::GameObject* item) {
    if (!item && transform()->childCount() > 0) item = transform()->child(0)->gameObject();
    item_ = item;
    if (!item) return;
    // This also keeps raycastTop from finding the dragged item itself at the drop.
    for (eng::ui::Visual* v : item->getComponentsInChildren<eng::ui::Visual>(true)) v->raycastTarget = false;
}

eng::GameObject* UIDragable::Item() const { return item_.get(); }

void UIDragable::onBeginDrag(eng::PointerEvent&) {
    if (!isDraggable) return;
    eng::GameObject* item = Item();
    if (item) {
        eng::Transform* parent = item->transform()->parent();
        cacheParent = parent ? parent->gameObject() : nullptr;
        // Lifted to the top of the enclosing surface so it draws over everything there.
        eng::ui::Surface* surface = item->getComponentInParent<eng::ui::Surface>();
        if (surface) surface = surface->rootSurface();
        if (surface) item->transform()->setParent(surface->transform(), true);
        item->transform()->setAsLastSibling();
    }
    IsAnyDragging = true;
    isDragging = true;
    CurrentDragSource = gameObject();
}

void UIDragable::onDrag(eng::PointerEvent& e) {
    if (!isDraggable) return;
    // Surface world space is screen space.
    if (eng::GameObject* item = Item()) item->transform()->setPosition({e.position.x, e.position.y, 0.0f});
    IsAnyDragging = true;
    isDragging = true;
}

void UIDragable::onEndDrag(eng::PointerEvent& e) {
    if (!isDraggable) return;
    eng::GameObject* under = eng::ui::raycastTop(e.position);
    // CurrentDragSource stays set here, because UIDropArea::onUpdate notices the cleared flag
    // later and needs the source to report the drag's end.
    IsAnyDragging = false;
    isDragging = false;
    if (under) {
        if (UIDropArea* area = under->getComponent<UIDropArea>(); area && area->ContainsDragTag(dragTag))
            area->OnAreaDrop(gameObject());
    }
    // Runs after the area's own drop handling, whether or not an area accepted, and before the
    // item is sent home.
    if (OnDragDrop) OnDragDrop(under);
    ResetDragHandle();
}

void UIDragable::ResetDragHandle() {
    eng::GameObject* item = Item();
    eng::GameObject* home = cacheParent.get();
    // Without a remembered parent, or once it is destroyed, the item stays where it was released.
    if (!item || !home) return;
    item->transform()->setParent(home->transform(), false);
    item->transform()->setAsLastSibling();
    item->transform()->setLocalPosition(eng::Vec3::zero());
}
