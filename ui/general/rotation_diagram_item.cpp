/*
 * Moves one carousel item to its slot and turns a drag into a single signed distance. onDrag adds
 * up the horizontal deltas and onEndDrag hands the sum to the listener, through which the carousel
 * calls ChangeId and SetPosData on its items. The tweens of a move carry this component as their
 * target, so the next SetPosData can kill them together and leave tweens with other targets alone.
 */
#include "ui/general/rotation_diagram_item.h"

#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/ui/push_button.h"

eng::ui::RectNode* RotationDiagramItem::rect() {
    if (!_rect) _rect = gameObject()->getComponent<eng::ui::RectNode>();
    return _rect.get();
}

eng::ui::Picture* RotationDiagramItem::image() {
    if (!_image) _image = gameObject()->getComponent<eng::ui::Picture>();
    return _image.get();
}

void RotationDiagramItem::SetPosData(const ItemPosData& slot) {
    namespace tw = eng::tween;
    tw::kill(static_cast<eng::Object*>(this));
    if (eng::ui::RectNode* node = rect()) {
        eng::Ref<eng::ui::RectNode> ref(node);
        tw::tweenVec2([ref] { return ref ? ref->anchoredPosition() : eng::Vec2{}; },
                      [ref](eng::Vec2 v) {
                          if (ref) ref->setAnchoredPosition(v);
                      },
                      eng::Vec2{slot.X, 0}, _aniTime)
            .target(static_cast<eng::Object*>(this));
    }
    tw::scale(transform(), slot.ScaleTimes, _aniTime).target(static_cast<eng::Object*>(this));
    int order = slot.Order;
    eng::Ref<RotationDiagramItem> self(this);
    tw::callAfter(_aniTime * 0.5f, [self, order] {
        if (self) self->transform()->setSiblingIndex(order);
    }).target(static_cast<eng::Object*>(this));
}

void RotationDiagramItem::ChangeId(int symbol, int total) {
    if (total <= 0) return;
    // Adding total keeps the result in 0 to total - 1, as % keeps the sign in C++: PosId 0 with
    // symbol -1 and total 5 gives -1, then 4.
    PosId = ((PosId + symbol) % total + total) % total;
}

void RotationDiagramItem::SetSprite(eng::ui::SpritePtr sprite) {
    if (eng::ui::Picture* p = image()) p->setSprite(std::move(sprite));
}

void RotationDiagramItem::SetParent(eng::Transform* parent) { transform()->setParent(parent, false); }

void RotationDiagramItem::setButtonEnabled(bool on) {
    if (auto* button = gameObject()->getComponent<eng::ui::PushButton>()) button->setInteractable(on);
}

void RotationDiagramItem::onBeginDrag(eng::PointerEvent&) { setButtonEnabled(false); }

void RotationDiagramItem::onDrag(eng::PointerEvent& e) { _offsetX += e.delta.x; }

void RotationDiagramItem::onEndDrag(eng::PointerEvent&) {
    setButtonEnabled(true);
    // Cleared before the listener runs, so the next drag starts from zero. Deltas of 40 and -15
    // arrive as 25.
    float offset = _offsetX;
    _offsetX = 0;
    if (_moveAction) _moveAction(offset);
}
