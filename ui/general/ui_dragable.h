// Drag an interface element (its drag item) with the finger and drop it on a
// UIDropArea that accepts its dragTag. The drag item is lifted to the top of
// its interface surface while dragged and goes home when released.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"

class UIDropArea;

class UIDragable : public eng::Component {
public:
    std::string dragTag;         // the kind of thing dragged, matched against drop areas
    bool isDraggable = true;     // clear: every drag handler does nothing
    static inline bool IsAnyDragging = false;
    bool isDragging = false;
    // Runs at the drop with the object under the pointer (or none).
    std::function<void(eng::GameObject*)> OnDragDrop;
    eng::Vec3 dragStartPos;
    eng::Ref<eng::GameObject> dragItem;  // the visual that follows the finger
    eng::Ref<UIDropArea> lastEnterArea;
    // The draggable whose drag started last.
    static inline eng::Ref<eng::GameObject> CurrentDragSource;
    eng::Ref<eng::GameObject> cacheParent;

    std::string typeName() const override { return "UIDragable"; }
    unsigned pointerMask() const override {
        return eng::PointerMask::BeginDrag | eng::PointerMask::Drag | eng::PointerMask::EndDrag;
    }
    void onCreate() override;
    void onDisable() override;
    void onBeginDrag(eng::PointerEvent& e) override;
    void onDrag(eng::PointerEvent& e) override;
    void onEndDrag(eng::PointerEvent& e) override;

    // Uses item (the first child when none) and stops the pictures under it
    // from taking pointers, so the element under the finger gets them.
    void SetDragItem(eng::GameObject* item);
    // The drag item back under its parent, as its last child, at local zero.
    void ResetDragHandle();

private:
    eng::GameObject* Item() const;
    eng::Ref<eng::GameObject> item_;
};
