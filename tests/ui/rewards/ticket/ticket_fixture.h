// A small scratch card on a 1:1 surface (1080 x 1920), wired as the template
// wires it but with nothing beyond what scratching needs: a 600 x 600 cover
// whose bottom-left corner is at screen (100, 700), and inside it a 500 x 500
// target area 50 in from the cover's edges, so the grid's points sit at
// paint-layer (50 + 50 j, 50 + 50 i). Strokes are injected pointer input,
// one physics step a frame, so each pointer move is one stamp.
#pragma once

#include <vector>

#include "core/core_fixture.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "ui/rewards/ticket/scratch_bonus.h"
#include "ui/rewards/ticket/scratch_painter.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace tickettest {

inline constexpr eng::Vec2 kCoverOrigin{100, 700};
inline constexpr float kCover = 600, kAreaInset = 50, kArea = 500, kSpacing = kArea / 10;
inline constexpr double kStep = 0.02;  // one physics step a frame

// The paint-layer point of grid point (column j, row i).
inline eng::Vec2 gridPoint(int j, int i) {
    return {kAreaInset + kSpacing * static_cast<float>(j), kAreaInset + kSpacing * static_cast<float>(i)};
}
// The screen point of a paint-layer point.
inline eng::Vec2 screenOf(eng::Vec2 layer) { return {kCoverOrigin.x + layer.x, kCoverOrigin.y + layer.y}; }

class TicketTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(1080, 1920);
        eng::input::install();
        surface = eng::ui::make::surface("Surface");
        eng::ui::RectNode* root = eng::ui::make::node(surface->transform(), "UITicket");
        root->stretchToParent();
        ticket = root->gameObject()->addComponent<UITicket>();

        eng::ui::RawPicture* cover = eng::ui::make::rawPicture(root->transform(), "StratchCover");
        at(cover->rectNode(), kCoverOrigin, {kCover, kCover});
        painter = cover->gameObject()->addComponent<ScratchPainter>();
        painter->StratchCover = cover->rectNode();
        painter->RawImage = cover;
        painter->uITicket = ticket;

        eng::ui::RectNode* area = eng::ui::make::node(root->transform(), "ScratchArea");
        at(area, {kCoverOrigin.x + kAreaInset, kCoverOrigin.y + kAreaInset}, {kArea, kArea});
        bonus = area->gameObject()->addComponent<ScratchBonus>();
        bonus->coverRect = cover->rectNode();
        bonus->m_BonusView = eng::ui::make::label(root->transform(), "Percent", "", 40);

        ticket->bonus = bonus;
        ticket->scratchPainter = painter;
        step();
    }
    void TearDown() override {
        eng::input::injectPointerUp({0, 0});
        CoreTest::TearDown();
    }

    static void at(eng::ui::RectNode* n, eng::Vec2 min, eng::Vec2 size) {
        n->setAnchor({0, 0});
        n->setPivot({0, 0});
        n->setSize(size);
        n->setAnchoredPosition(min);
    }

    // A dealt and unlocked card.
    void deal() {
        ticket->Init();
        ticket->ClickGetBtn(false);
        step(1, kStep);
    }
    // One stamp at each paint-layer point, the finger held down from the first to the last.
    void rub(const std::vector<eng::Vec2>& layerPoints) {
        for (std::size_t k = 0; k < layerPoints.size(); ++k) {
            const eng::Vec2 p = screenOf(layerPoints[k]);
            if (k == 0 && !held_) eng::input::injectPointerDown(p);
            else eng::input::injectPointerMove(p);
            held_ = true;
            step(1, kStep);
        }
    }
    void lift() {
        eng::input::injectPointerUp({0, 0});
        held_ = false;
        step(1, kStep);
    }
    void strokeAt(eng::Vec2 layerPoint) {
        rub({layerPoint});
        lift();
    }

    const TargetImage& grid() const { return *bonus->GetTargetImage(); }
    const ScratchMask& mask() const { return *painter->renderTexture; }
    std::string percentText() const { return bonus->m_BonusView->text(); }

    eng::ui::Surface* surface = nullptr;
    UITicket* ticket = nullptr;
    ScratchPainter* painter = nullptr;
    ScratchBonus* bonus = nullptr;

private:
    bool held_ = false;
};

}  // namespace tickettest
