/*
 * Plays the two cash-out windows for the bot. The offers window is just closed. The withdrawal
 * window is worked by a small state machine: each answer tries the current step, and the step
 * number rises only when the try succeeds, so a control that is not ready is simply tried again. A
 * count of answers spent on one step ends the script when something never comes, after which the
 * back button is pressed.
 */
#include "core/autoplay/answer_cash_out.h"

#include <string>

#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "ui/redeem/ui_coin_tx_wnd.h"
#include "ui/redeem/ui_with_crash_wnd.h"

namespace autoplay {
namespace {

// A step that waits longer than this many answers for what it expects gives up the form.
constexpr int kPatience = 600;

// A panel that is playing its closing animation counts as not up, even though its object is still
// active.
bool PanelUp(const eng::Ref<UIPopAnimate>& p) {
    return p && p->gameObject()->activeInHierarchy() && !p->IsClosing();
}

// False when the button is missing, hidden or disabled; nothing is tapped then, and a script step
// stays where it is.
bool TapNamed(eng::Component* root, const char* name, BotHands& hands) {
    eng::GameObject* go = FindBelow(root->transform(), name);
    auto* b = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    if (!b || !Shown(b) || !b->isInteractable()) return false;
    hands.Tap(go);
    return true;
}

class CoinTxAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* w = dynamic_cast<UICoinTxWnd*>(&top);
        if (!w) return false;
        if (hands.Pondered(w, w->Openings())) TapNamed(w, "MainBackBtn", hands);
        // True even while pondering: the window is this answerer's, whether or not anything was
        // tapped.
        return true;
    }
};

class WithdrawAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* w = dynamic_cast<UIWithCrashWnd*>(&top);
        if (!w) return false;
        const int opening = w->Openings();
        if (opening != opening_) {
            opening_ = opening;
            // Once per run, and only into a form no one has filled.
            scripted_ = !typedOnce_ && w->payPayID_Txt && w->payPayID_Txt->text().find("  ") == std::string::npos;
            step_ = 0;
            waited_ = 0;
        }
        if (!scripted_ || step_ >= kDone) {
            // Each step ponders under its own key, and 63 lies above every step number. For
            // opening 2 the steps use 128 to 137 and the back button 191; opening 3 starts at 192.
            if (hands.Pondered(w, opening * 64 + 63)) TapNamed(w, "MainBackBtn", hands);
            return true;
        }
        // Counted before the pondering, so answers spent on that use up patience as well. The
        // count restarts with each finished step, and the 601st answer on one step gives up.
        if (++waited_ > kPatience) {
            // Something did not come as expected: leave the form unsaved and the window.
            if (PanelUp(w->AccountContPopAni)) TapNamed(w, "AccountCloseBtn", hands);
            if (PanelUp(w->WaringContPopAni)) TapNamed(w, "CloseWarningBtn", hands);
            // Ends the script for this opening; the next answer takes the back button branch
            // above.
            step_ = kDone;
            return true;
        }
        if (!hands.Pondered(w, opening * 64 + step_)) return true;
        if (Step(*w, hands)) {
            ++step_;
            waited_ = 0;
        }
        return true;
    }

private:
    // One past the last step handled in Step(); a step added there must raise it and keep it below
    // 63, the back button's key.
    static constexpr int kDone = 10;

    // Tries the current step; true when it was done.
    bool Step(UIWithCrashWnd& w, BotHands& hands) {
        switch (step_) {
            case 0: return TapNamed(&w, "inputAccontBtn", hands);
            // Tapping and typing are separate steps because the focus may come only after the tap;
            // TypeInto() fails until the field has it.
            case 1: return PanelUp(w.AccountContPopAni) && Focus(w.fistNameInput.get(), hands);
            case 2: return TypeInto(w.fistNameInput.get(), kBotFirstName, hands);
            case 3: return Focus(w.lastNameInput.get(), hands);
            case 4: return TypeInto(w.lastNameInput.get(), kBotLastName, hands);
            case 5: return Focus(w.emailInput.get(), hands);
            case 6: return TypeInto(w.emailInput.get(), kBotEmail, hands);
            case 7:
                if (!TapNamed(&w, "ConfrimBtn", hands)) return false;
                // Set only once the confirm button was tapped, so a script given up earlier may be
                // tried again at a later opening.
                typedOnce_ = true;
                return true;
            case 8: {
                // The form has gone with the account saved: a payout on the first card.
                if (PanelUp(w.AccountContPopAni) || w.AccountContPopAni->gameObject()->activeInHierarchy()) return false;
                eng::GameObject* card = w.itemContent ? w.itemContent->transform()->child(0)->gameObject() : nullptr;
                eng::GameObject* cash = card ? FindBelow(card->transform(), "CashBtn") : nullptr;
                if (!cash) return false;
                hands.Tap(cash);
                return true;
            }
            case 9:
                // The warning of what is missing, or only the notice when nothing is.
                if (PanelUp(w.WaringContPopAni)) return TapNamed(&w, "CloseWarningBtn", hands);
                // With no warning this is true at once; a panel still closing holds the step back.
                return !w.WaringContPopAni->gameObject()->activeInHierarchy();
            default: return true;
        }
    }
    static bool Focus(eng::ui::TextField* f, BotHands& hands) {
        if (!f || !Shown(f)) return false;
        hands.Tap(f->gameObject());
        return true;
    }
    static bool TypeInto(eng::ui::TextField* f, const char* text, BotHands& hands) {
        if (!f || !f->focused()) return false;
        // A field that already holds the text is not typed into again, and the step still counts
        // as done.
        if (f->text() != text) hands.Type(text);
        return true;
    }

    int opening_ = -1;
    bool scripted_ = false;
    bool typedOnce_ = false;
    int step_ = 0;
    int waited_ = 0;
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakeCoinTxAnswerer() { return std::make_unique<CoinTxAnswerer>(); }
std::unique_ptr<WindowAnswerer> MakeWithdrawAnswerer() { return std::make_unique<WithdrawAnswerer>(); }

}  // namespace autoplay
