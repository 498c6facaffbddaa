// The cover of a scratch card and the finger that rubs it. While scratching
// is allowed (isGaming), each physics step with the primary pointer held on
// the cover and moved since the last step stamps the brush there: the paint
// layer (renderTexture) is scratched away under the brush rectangle
// (BrushRect's size x brushSize, centred on the pointer) and the ticket is
// told the stroke's rectangle to count its points. At most MAX_BRUSH_COUNT
// stamps a card; Init deals a clean layer.
//
// Wiring: on the cover object, a RawPicture (RawImage) that shows the paint
// layer; StratchCover its rectangle, which the pointer's ray cast must hit by
// the cover's name; uITicket the owning ticket. Coordinates of strokes and
// points are paint-layer units: one per layer pixel (one interface unit of the
// cover's rectangle), from the cover's bottom-left corner.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/sprite.h"
#include "ui/rewards/ticket/scratch_mask.h"

class UITicket;

class ScratchPainter : public eng::Component {
public:
    static constexpr int kMaxBrushCount = 1000;

    eng::Ref<eng::ui::RectNode> StratchCover;
    eng::Ref<UITicket> uITicket;
    eng::Ref<eng::ui::RawPicture> RawImage;
    eng::ui::SpritePtr coverArt;  // the cover's look painted into the layer
    float brushSize = 1.0f;
    eng::ui::Rect BrushRect{0, 0, 100, 100};  // only its size is used
    std::shared_ptr<ScratchMask> renderTexture;
    eng::Vec2 mousePosition;
    int brushCounter = 0;
    int MAX_BRUSH_COUNT = kMaxBrushCount;
    bool isGaming = false;

    std::string typeName() const override { return "ScratchPainter"; }
    void onStart() override;
    void onFixedStep() override;

    // A clean layer the cover's size, shown by the cover; stamps counted from 0.
    void Init();
    void TouchProcessing();
    // The pointer on the cover: its place in paint-layer units (whole pixels)
    // and normalised over the cover. False when the cover is not under it.
    bool GetPositionsOnPaintView(eng::Vec2& interfacePosition, eng::Vec2& normalisedPosition) const;
    // Stamps the brush at a normalised place of the cover.
    void PaintStratch(eng::Vec2 uv);
    // The brush rectangle centred on a paint-layer point.
    eng::ui::Rect BrushAt(eng::Vec2 at) const;
    // The size of the cover in paint-layer units (whole pixels).
    eng::Vec2 LayerSize() const;

private:
    bool hasPosition_ = false;
};
