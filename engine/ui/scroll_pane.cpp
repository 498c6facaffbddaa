/*
 * Moves a content node inside a viewport by changing its anchored position. Dragging places it
 * relative to where the drag began and measures a velocity; after release onUpdate() keeps
 * applying that velocity while it decays. Each such move ends in clampContent(), which compares
 * both rectangles in the viewport's local space and pushes the content back.
 */
#include "engine/ui/scroll_pane.h"

#include <cmath>

#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "engine/ui/conversions.h"

namespace eng::ui {

unsigned ScrollPane::pointerMask() const {
    return PointerMask::Down | PointerMask::BeginDrag | PointerMask::Drag | PointerMask::EndDrag;
}

void ScrollPane::onCreate() {
    if (!gameObject()->getComponent<RectNode>()) gameObject()->addComponent<RectNode>();
}

void ScrollPane::setContent(RectNode* c) { content_ = c; }
void ScrollPane::setViewport(RectNode* v) { viewport_ = v; }

RectNode* ScrollPane::viewport() const {
    // Without an explicit viewport the pane's own rectangle serves, which onCreate() makes sure
    // exists.
    if (viewport_) return viewport_.get();
    return gameObject() ? gameObject()->getComponent<RectNode>() : nullptr;
}

bool ScrollPane::pointerLocal(Vec2 screen, Vec2& local) const {
    RectNode* v = viewport();
    return v && screenToLocalInRect(*v, screen, nullptr, local);
}

Rect ScrollPane::contentBounds() const {
    RectNode* c = content_.get();
    RectNode* v = viewport();
    if (!c || !v) return {};
    auto corners = c->worldCorners();
    // Starts inverted so the first corner sets both ends; the result encloses the content even
    // when it is rotated.
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        Vec3 l = v->transform()->inverseTransformPoint(w);
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

void ScrollPane::clampContent() {
    RectNode* c = content_.get();
    RectNode* v = viewport();
    if (!c || !v) return;
    Rect cb = contentBounds(), vb = v->rect();
    Vec2 d{};
    // Content that fits is aligned left; larger content only has a gap closed. With a viewport
    // from -100 to 100 and content from -80 to 220, d.x is -20.
    if (cb.width <= vb.width) d.x = vb.x - cb.x;
    else if (cb.x > vb.x) d.x = vb.x - cb.x;
    else if (cb.xMax() < vb.xMax()) d.x = vb.xMax() - cb.xMax();
    if (cb.height <= vb.height) d.y = vb.yMax() - cb.yMax();
    else if (cb.yMax() < vb.yMax()) d.y = vb.yMax() - cb.yMax();
    else if (cb.y > vb.y) d.y = vb.y - cb.y;
    d = limitAxes(d);
    if (d.x != 0 || d.y != 0) {
        c->setAnchoredPosition(c->anchoredPosition() + d);
        if (d.x != 0) velocity_.x = 0;
        if (d.y != 0) velocity_.y = 0;
    }
}

Vec2 ScrollPane::normalizedPosition() {
    RectNode* v = viewport();
    if (!content_ || !v) return {0, 1};
    Rect cb = contentBounds(), vb = v->rect();
    // The overflow on each axis. With content 500 high in a viewport of 200 it is 300, and a
    // content bottom 300 below the viewport's gives y = 1, the top.
    float rx = cb.width - vb.width, ry = cb.height - vb.height;
    float x = rx > 0 ? (vb.x - cb.x) / rx : 0;
    float y = ry > 0 ? (vb.y - cb.y) / ry : 1;
    return {clamp01(x), clamp01(y)};
}

void ScrollPane::setNormalizedPosition(Vec2 p) {
    RectNode* v = viewport();
    RectNode* c = content_.get();
    if (!c || !v) return;
    Rect cb = contentBounds(), vb = v->rect();
    float rx = std::max(0.0f, cb.width - vb.width), ry = std::max(0.0f, cb.height - vb.height);
    Vec2 want{vb.x - clamp01(p.x) * rx, vb.y - clamp01(p.y) * ry};
    Vec2 d = limitAxes(want - cb.min());
    c->setAnchoredPosition(c->anchoredPosition() + d);
    velocity_ = {};
}

void ScrollPane::onPointerDown(PointerEvent&) { velocity_ = {}; }

void ScrollPane::onBeginDrag(PointerEvent& e) {
    if (!content_) return;
    Vec2 local;
    if (!pointerLocal(e.position, local)) return;
    dragging_ = true;
    dragStartPointer_ = local;
    dragStartContent_ = lastContent_ = content_->anchoredPosition();
    velocity_ = {};
}

void ScrollPane::onDrag(PointerEvent& e) {
    if (!dragging_ || !content_) return;
    Vec2 local;
    if (!pointerLocal(e.position, local)) return;
    // Placed from the drag's start rather than by steps, so clamping in one frame does not build
    // up an offset from the pointer.
    content_->setAnchoredPosition(dragStartContent_ + limitAxes(local - dragStartPointer_));
    clampContent();
    Vec2 now = content_->anchoredPosition();
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vec2 v = (now - lastContent_) / dt;
        // Smooths jitter by weighting the newest frame at 80%: from rest, a frame at 1000 units
        // per second yields 800.
        velocity_ = velocity_ * 0.2f + v * 0.8f;
    }
    lastContent_ = now;
}

void ScrollPane::onEndDrag(PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollPane::onUpdate() {
    if (dragging_ || !content_) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (std::abs(velocity_.x) + std::abs(velocity_.y) < 1) {
        velocity_ = {};
        // Clamps at rest too, so content or a viewport that changes size is still brought back.
        clampContent();
        return;
    }
    content_->setAnchoredPosition(content_->anchoredPosition() + limitAxes(velocity_ * dt));
    // Raising the rate to the frame time makes the decay independent of frame rate: at 0.135, half
    // a second leaves about 0.37.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    clampContent();
}

}  // namespace eng::ui
