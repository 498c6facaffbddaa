#include "core/autoplay/answer_prize_wheel.h"

#include "engine/ui/push_button.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace autoplay {
namespace {

bool Pressable(const eng::ui::PushButton* b) { return Shown(b) && b->isInteractable(); }

class PrizeWheelAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* wheel = dynamic_cast<UIPrize*>(&top);
        if (!wheel) return false;
        if (!hands.Pondered(wheel, wheel->Openings())) return true;
        // Called only while the wheel waits: no video asked for, no disc turning.
        if (spunOpening_ != wheel->Openings() && Pressable(wheel->startBtn.get())) {
            spunOpening_ = wheel->Openings();
            hands.Tap(wheel->startBtn->gameObject());
        } else if (Pressable(wheel->closeBtn.get())) {
            hands.Tap(wheel->closeBtn->gameObject());
        }
        return true;
    }

private:
    int spunOpening_ = -1;  // the opening whose spin was pressed
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakePrizeWheelAnswerer() { return std::make_unique<PrizeWheelAnswerer>(); }

}  // namespace autoplay
