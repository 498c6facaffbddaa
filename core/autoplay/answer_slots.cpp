#include "core/autoplay/answer_slots.h"

#include "engine/ui/push_button.h"
#include "ui/rewards/slots/ui_slots_wnd.h"

namespace autoplay {
namespace {

eng::ui::PushButton* ButtonOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->getComponent<eng::ui::PushButton>() : nullptr;
}

class SlotsAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* slots = dynamic_cast<UISlotsWnd*>(&top);
        if (!slots) return false;
        // Reels turning, or a video on screen: a player watches.
        if (slots->isInRollAni || slots->IsVideoPending()) return true;
        const int opening = slots->Openings();
        const int rolls = slots->RollsThisOpening();
        // A fresh reading pause for each look of the window: opened, then after each roll.
        if (!hands.Pondered(slots, opening * 1000 + rolls)) return true;
        const bool videoTried = videoOpening_ == opening && videoRolls_ == rolls;
        if (rolls == 0 && !videoTried) {
            eng::ui::PushButton* start = ButtonOf(slots->startBtn);
            eng::ui::PushButton* again = ButtonOf(slots->AdBtnObj);
            if (Shown(start)) {
                hands.Tap(start->gameObject());
                return true;
            }
            if (Shown(again)) {
                videoOpening_ = opening;
                videoRolls_ = rolls;
                hands.Tap(again->gameObject());
                return true;
            }
            // Nothing to press yet (an award box rolls for free a moment after opening).
            return true;
        }
        if (eng::GameObject* close = FindBelow(slots->transform(), "CloseBtn")) hands.Tap(close);
        return true;
    }

private:
    int videoOpening_ = -1;  // the opening and roll count at which a video roll was asked for
    int videoRolls_ = -1;
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakeSlotsAnswerer() { return std::make_unique<SlotsAnswerer>(); }

}  // namespace autoplay
