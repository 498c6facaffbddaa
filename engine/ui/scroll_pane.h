// Scrolls a content rectangle (a child of the viewport) by dragging, with
// inertia after release; the content is kept covering the viewport (or at its
// top-left when smaller). The viewport should clip (RectClip).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

class ScrollPane : public Component {
public:
    std::string typeName() const override { return "ScrollPane"; }
    unsigned pointerMask() const override;
    void onCreate() override;
    void onPointerDown(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onUpdate() override;

    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second

    void setContent(RectNode* content);
    RectNode* content() const { return content_.get(); }
    void setViewport(RectNode* viewport);
    RectNode* viewport() const;
    // 0 … 1 on each axis: x 0 = left edge shown, y 1 = top edge shown.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    // Moves the content back inside its bounds now.
    void clampContent();

private:
    bool pointerLocal(Vec2 screen, Vec2& local) const;
    Rect contentBounds() const;  // in viewport local space
    Vec2 limitAxes(Vec2 d) const { return {horizontal ? d.x : 0, vertical ? d.y : 0}; }
    Ref<RectNode> content_, viewport_;
    Vec2 dragStartPointer_, dragStartContent_, lastContent_;
    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace eng::ui
