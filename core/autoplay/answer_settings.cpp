// The settings window's answerer: after a reading pause before each press, it
// turns vibration off and on again (two taps on the switch, so the player's
// choice is left as it was) and closes the window with "Close_Btn".
#include "core/autoplay/answer_settings.h"

#include "ui/general/ui_set_wnd.h"

namespace autoplay {
namespace {

class SettingsAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* wnd = dynamic_cast<UISetWnd*>(&top);
        if (!wnd) return false;
        if (wnd->Openings() != opening_) {
            opening_ = wnd->Openings();
            step_ = 0;
        }
        // A pause of its own before each press: the bot reads the switch it changed.
        if (!hands.Pondered(wnd, opening_ * kSteps + step_)) return true;
        const char* target = step_ < 2 ? "Vibration" : "Close_Btn";
        if (eng::GameObject* b = FindBelow(wnd->transform(), target); b && b->activeInHierarchy()) {
            hands.Tap(b);
            if (step_ < kSteps - 1) ++step_;
        }
        return true;
    }

private:
    static constexpr int kSteps = 3;
    int opening_ = -1;
    int step_ = 0;
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakeSettingsAnswerer() { return std::make_unique<SettingsAnswerer>(); }

}  // namespace autoplay
