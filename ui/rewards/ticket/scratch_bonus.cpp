#include "ui/rewards/ticket/scratch_bonus.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/gameobject.h"
#include "engine/ui/conversions.h"

eng::ui::Rect ScratchBonus::MeasureRect() const {
    const auto* area = gameObject()->getComponent<eng::ui::RectNode>();
    const eng::ui::RectNode* cover = coverRect.get();
    if (!area) return {};
    if (!cover) return area->rect();
    // Both rectangles move and scale together with the window's panel, so the
    // area's corners on the cover's plane give the same numbers at any pose.
    const eng::ui::Rect c = cover->rect();
    eng::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const eng::Vec3& corner : area->worldCorners()) {
        eng::Vec2 local;
        if (!eng::ui::screenToLocalInRect(*cover, eng::ui::worldToScreen(corner), nullptr, local)) return area->rect();
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    // Rounded to a thousandth, so the layout's float noise cannot move a
    // point across the edge of a pixel.
    auto whole = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return eng::ui::Rect::fromMinMax({whole(lo.x - c.x), whole(lo.y - c.y)}, {whole(hi.x - c.x), whole(hi.y - c.y)});
}

void ScratchBonus::Init() {
    rectP = MeasureRect();
    targetImage_ = std::make_unique<TargetImage>(rectP);
    SetBonusValue(0.0f);
}

void ScratchBonus::SetBonusValue(float bonus) {
    if (eng::ui::Label* l = m_BonusView.get())
        l->setText(fmt::format("{0}% ", static_cast<int>(std::lround(bonus * 100.0f))));
}
