// The target area of a scratch card: where its coverage grid lies and the
// text that shows the share scratched. Init deals a fresh grid over the
// area, measured in the paint layer's units (the cover's rectangle, whole
// pixels from its bottom-left corner), so strokes, points and the layer's
// pixels share one frame whatever the screen's size.
//
// Wiring: on the area's object (a RectNode); coverRect the cover whose paint
// layer the points sit on; m_BonusView the percentage text.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_node.h"
#include "ui/rewards/ticket/target_image.h"

class ScratchBonus : public eng::Component {
public:
    eng::Ref<eng::ui::Label> m_BonusView;
    eng::Ref<eng::ui::RectNode> coverRect;
    eng::ui::Rect rectP;

    std::string typeName() const override { return "ScratchBonus"; }

    // A fresh grid over the area, nothing marked; the text back to 0 %.
    void Init();
    // Shows bonus (0-1) as a whole percentage: "45% ".
    void SetBonusValue(float bonus);

    TargetImage* GetTargetImage() const { return targetImage_.get(); }
    // The area in paint-layer units, measured now.
    eng::ui::Rect MeasureRect() const;

private:
    std::unique_ptr<TargetImage> targetImage_;
};
