// The scratch ticket's answerer: it presses the unlock button that shows (a
// video from the HUD), then rubs the cover with a few sideways strokes, row
// by row from the top, until the card reveals; the reward window that follows
// has its own answerer. A failed video leaves the card locked and shut: the
// bot closes it.
#include "core/autoplay/answer_ticket.h"

#include <vector>

#include "engine/ui/conversions.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_node.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace autoplay {
namespace {

class TicketAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* ticket = dynamic_cast<UITicket*>(&top);
        if (!ticket) return false;
        if (opening_ != ticket->Openings()) {
            opening_ = ticket->Openings();
            row_ = 0;
            videoAsked_ = false;
        }
        if (ticket->IsVideoPending()) {
            videoAsked_ = true;
            return true;
        }
        if (!hands.Pondered(ticket, ticket->Openings())) return true;
        eng::ui::PushButton* unlock = ticket->GetBtn.get();
        if (Shown(unlock)) {
            if (!videoAsked_) {
                hands.Tap(unlock->gameObject());
            } else if (ticket->CloseBtn) {
                // Still locked after its video: the video failed and the card stays shut.
                hands.Tap(ticket->CloseBtn->gameObject());
            }
            return true;
        }
        const ScratchPainter* painter = ticket->scratchPainter.get();
        if (painter && painter->brushCounter >= painter->MAX_BRUSH_COUNT && ticket->CloseBtn) {
            // Rubbed out without a reveal: nothing more will come of this card.
            hands.Tap(ticket->CloseBtn->gameObject());
            return true;
        }
        Rub(*ticket, hands);
        return true;
    }

private:
    static constexpr int kRows = 9;
    static constexpr int kPointsPerStroke = 24;

    // One sideways stroke across the cover, the next row down each time, a
    // little seeded wobble so no two games rub alike.
    void Rub(UITicket& ticket, BotHands& hands) {
        ScratchPainter* painter = ticket.scratchPainter.get();
        const eng::ui::RectNode* cover = painter ? painter->StratchCover.get() : nullptr;
        if (!cover) return;
        const eng::ui::Rect r = cover->rect();
        const float margin = 0.06f;
        const float v = 1.0f - margin - (1.0f - 2 * margin) * static_cast<float>(row_ % kRows) / (kRows - 1);
        const bool leftToRight = row_ % 2 == 0;
        std::vector<eng::Vec2> points;
        for (int i = 0; i < kPointsPerStroke; ++i) {
            float u = margin + (1.0f - 2 * margin) * static_cast<float>(i) / (kPointsPerStroke - 1);
            if (!leftToRight) u = 1.0f - u;
            const float wobble = (hands.Rng().value() - 0.5f) * 0.02f;
            points.push_back(eng::ui::localToScreen(*cover, r.at({u, v + wobble})));
        }
        ++row_;
        hands.Stroke(std::move(points));
    }

    int opening_ = -1;
    int row_ = 0;
    bool videoAsked_ = false;  // this card's video was asked for and has answered or not
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakeTicketAnswerer() { return std::make_unique<TicketAnswerer>(); }

}  // namespace autoplay
