/*
 * Turns a held pointer into stamps on the scratch mask and tells the ticket about each stroke. A
 * fixed step takes the pointer, TouchProcessing converts it to layer units and to a normalised
 * place, the mask is stamped, and only then is the rectangle passed on, so the ticket tests its
 * points against a mask that already holds the stroke. Init has to run before a card is rubbed: it
 * prepares the mask and clears isGaming, which the ticket sets again on unlocking.
 */
#include "ui/rewards/ticket/scratch_painter.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/ui/conversions.h"
#include "engine/ui/pointer_events.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace {
constexpr const char* kLogContext = "ScratchPainter";
}

void ScratchPainter::onStart() { MAX_BRUSH_COUNT = kMaxBrushCount; }

// Fractions are cut because the mask is built from whole pixel counts: 600.7 by 400.2 gives 600 by
// 400. Without a cover the result is 0 by 0, which Init refuses.
eng::Vec2 ScratchPainter::LayerSize() const {
    const eng::ui::RectNode* cover = StratchCover.get();
    if (!cover) return {0, 0};
    const eng::Vec2 size = cover->rect().size();
    return {std::trunc(size.x), std::trunc(size.y)};
}

void ScratchPainter::Init() {
    brushCounter = 0;
    hasPosition_ = false;
    isGaming = false;
    const eng::Vec2 size = LayerSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) {
        eng::log::error(kLogContext, "the cover has no size; the card cannot be scratched");
        return;
    }
    if (!renderTexture || renderTexture->width() != w || renderTexture->height() != h) {
        renderTexture = std::make_shared<ScratchMask>(w, h);
        renderTexture->SetArt(coverArt);
    } else {
        renderTexture->Clear();
    }
    if (eng::ui::RawPicture* raw = RawImage.get()) raw->setTexture(renderTexture->texture());
}

void ScratchPainter::onFixedStep() {
    if (!isGaming || !eng::input::pointerHeld()) {
        // Forgetting the place on release lets a new press stamp even where the last one ended.
        hasPosition_ = false;
        return;
    }
    const eng::Vec2 at = eng::input::pointer().position;
    // A finger held still uses up none of the card's stamps.
    if (hasPosition_ && at.x == mousePosition.x && at.y == mousePosition.y) return;
    mousePosition = at;
    hasPosition_ = true;
    TouchProcessing();
}

void ScratchPainter::TouchProcessing() {
    if (brushCounter >= MAX_BRUSH_COUNT) return;
    eng::Vec2 interfacePosition, uv;
    if (!GetPositionsOnPaintView(interfacePosition, uv)) return;
    PaintStratch(uv);
    const eng::ui::Rect stroke = BrushAt(interfacePosition);
    BrushRect.x = stroke.x;
    BrushRect.y = stroke.y;
    if (UITicket* ticket = uITicket.get()) ticket->CanculateIntersects(stroke);
}

bool ScratchPainter::GetPositionsOnPaintView(eng::Vec2& interfacePosition, eng::Vec2& normalisedPosition) const {
    const eng::ui::RectNode* cover = StratchCover.get();
    if (!cover) return false;
    const eng::Vec2 screen = mousePosition;
    bool onCover = false;
    // A hit at any depth counts, so an object in front of the cover does not stop the rubbing.
    for (const eng::ui::RaycastHit& hit : eng::ui::raycastAll(screen))
        if (hit.object && hit.object->name() == cover->gameObject()->name()) {
            onCover = true;
            break;
        }
    if (!onCover) return false;
    eng::Vec2 local;
    if (!eng::ui::screenToLocalInRect(*cover, screen, nullptr, local)) return false;
    const eng::ui::Rect r = cover->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Moves the origin to the rectangle's corner: local x -100 with r.x -300 becomes 200.
    const eng::Vec2 p{local.x - r.x, local.y - r.y};
    interfacePosition = {std::round(p.x), std::round(p.y)};
    normalisedPosition = {p.x / r.width, p.y / r.height};
    return true;
}

eng::ui::Rect ScratchPainter::BrushAt(eng::Vec2 at) const {
    const float w = BrushRect.width * brushSize, h = BrushRect.height * brushSize;
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void ScratchPainter::PaintStratch(eng::Vec2 uv) {
    ++brushCounter;
    const eng::ui::RectNode* cover = StratchCover.get();
    if (!renderTexture || !cover) return;
    // The same whole-pixel centre the stroke's rectangle gets, so the points
    // inside the stroke lie on scratched pixels.
    const eng::Vec2 size = cover->rect().size();
    const eng::Vec2 at{std::round(uv.x * size.x), std::round(uv.y * size.y)};
    renderTexture->Stamp(BrushAt(at));
}
