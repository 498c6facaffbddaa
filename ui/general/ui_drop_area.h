// An interface area that takes drops of draggables whose tag it accepts (all
// tags when dragTags is empty), and reports drags passing over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/events.h"

class UIDropArea : public eng::Component {
public:
    std::vector<std::string> dragTags;  // empty: every tag
    std::string areaType;
    // (this area's object, the dragged source, true entering / false leaving)
    std::function<void(eng::GameObject*, eng::GameObject*, bool)> onAreaOverlap;
    // (the dragged source, true when a drag began / false when it ended)
    std::function<void(eng::GameObject*, bool)> onAnyDrag;
    std::function<void(eng::GameObject*)> onAreaDrop;
    bool isInArea = false;
    bool isAnyObjDragging = false;

    std::string typeName() const override { return "UIDropArea"; }
    unsigned pointerMask() const override { return eng::PointerMask::Enter | eng::PointerMask::Exit; }
    void onStart() override;
    void onUpdate() override;
    void onPointerEnter(eng::PointerEvent& e) override;
    void onPointerExit(eng::PointerEvent& e) override;

    bool ContainsDragTag(const std::string& tag) const;
    // False for none or an object without a UIDragable, else whether its tag is accepted.
    bool CheckSourceCanDrag(eng::GameObject* source) const;
    void OnAreaEnter(eng::GameObject* source);
    void OnAreaExit(eng::GameObject* source);
    void OnAreaDrop(eng::GameObject* source);
};
