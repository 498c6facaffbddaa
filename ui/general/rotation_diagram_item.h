// One item of a RotationDiagram2D carousel: it knows its slot, tweens to a
// slot's place and size, and reports a finished horizontal drag to the carousel.
#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"
#include "engine/scene/object.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/sprite.h"

// One slot on the loop: place, scale and drawing order (0 drawn first).
struct ItemPosData {
    float X = 0;
    float Y = 0;
    float ScaleTimes = 1;
    int Order = 0;
};

// Sort record of a slot.
struct ItemData {
    int PosId = 0;
};

class RotationDiagramItem : public eng::Component {
public:
    int PosId = 0;
    float _offsetX = 0;  // horizontal drag so far
    float _aniTime = 1;  // seconds of a move between slots

    std::string typeName() const override { return "RotationDiagramItem"; }
    unsigned pointerMask() const override {
        return eng::PointerMask::BeginDrag | eng::PointerMask::Drag | eng::PointerMask::EndDrag;
    }

    // Tweens to (X, 0) and the slot's scale over _aniTime (a new move replaces
    // one under way); halfway through, takes the slot's drawing order.
    void SetPosData(const ItemPosData& slot);
    // PosId moved by symbol around a loop of total slots (a true modulo).
    void ChangeId(int symbol, int total);
    void AddMoveListener(std::function<void(float)> action) { _moveAction = std::move(action); }
    void SetSprite(eng::ui::SpritePtr sprite);
    void SetParent(eng::Transform* parent);

    void onBeginDrag(eng::PointerEvent& e) override;
    void onDrag(eng::PointerEvent& e) override;
    void onEndDrag(eng::PointerEvent& e) override;

private:
    eng::ui::RectNode* rect();
    eng::ui::Picture* image();
    void setButtonEnabled(bool on);

    std::function<void(float)> _moveAction;
    eng::Ref<eng::ui::Picture> _image;
    eng::Ref<eng::ui::RectNode> _rect;
};
