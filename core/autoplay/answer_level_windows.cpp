/*
 * Plays the windows for a finished level, a loss and a level-up. Each answerer recognises its
 * window by a cast and returns false for others, so a caller can offer the window to the next one.
 * Reward and loss make their seeded choice while the pondering lasts and act on it afterwards. An
 * answer with nothing ready to press taps nothing and still returns true.
 */
#include "core/autoplay/answer_level_windows.h"

#include "core/autoplay/bot_settings.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_level_up.h"
#include "ui/rewards/ui_lose_wnd.h"

namespace autoplay {
namespace {

// An unset button gives null here instead of being dereferenced.
eng::GameObject* buttonObject(const eng::Ref<eng::ui::PushButton>& b) { return b ? b->gameObject() : nullptr; }

class LevelRewardAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* done = dynamic_cast<UILevelDone*>(&top);
        if (!done) return false;
        if (!hands.Pondered(done, done->Openings())) {
            // Drawn anew on each answer until the pondering ends, so the last draw counts. With a
            // share of 0.3, a draw of 0.2 doubles and one of 0.5 declines.
            double_ = hands.Rng().value() < hands.Settings().doubleShare;
            return true;
        }
        // The order decides when several buttons show: a plain claim comes before the doubling
        // offer, and noBtn is the last resort.
        if (Shown(done->getBtn.get())) {
            hands.Tap(buttonObject(done->getBtn));
        } else if (Shown(done->getBtnInGuide.get())) {
            hands.Tap(buttonObject(done->getBtnInGuide));
        } else if (Shown(done->doubleGetBtn.get())) {
            if (double_) {
                hands.Tap(buttonObject(done->doubleGetBtn));
            } else if (Readable(done->doubleGetNoBtn.get())) {
                hands.Tap(buttonObject(done->doubleGetNoBtn));
            }
        } else if (Shown(done->noBtn.get())) {
            hands.Tap(buttonObject(done->noBtn));
        }
        return true;
    }

private:
    bool double_ = false;  // this opening's seeded choice
};

class LossAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* lose = dynamic_cast<UILoseWnd*>(&top);
        if (!lose) return false;
        // Checked before the failure test below, which would otherwise take a video still pending
        // for a failed one.
        if (lose->IsVideoPending()) return true;
        if (!hands.Pondered(lose, lose->Openings())) {
            continue_ = hands.Rng().value() < hands.Settings().continueShare;
            return true;
        }
        // A video asked for in this opening that left the window open has failed.
        const bool videoFailed = continueTriedOpening_ == lose->Openings();
        // The seeded choice stays as it was after a failed video; only the opening mark turns the
        // bot to starting over, and a new opening may try a video again.
        if (continue_ && !videoFailed) {
            if (eng::GameObject* b = FindBelow(lose->transform(), "Ad_ContinueBtn")) {
                // Marked only when the button was found; without it no video counts as tried and
                // the search is repeated on the next answer.
                continueTriedOpening_ = lose->Openings();
                hands.Tap(b);
            }
        } else if (lose->overagainBtn && Readable(lose->overagainBtn.get())) {
            // It fades in with its label from 3 s: before that there is nothing to see and press.
            hands.Tap(lose->overagainBtn->gameObject());
        }
        return true;
    }

private:
    // This opening's seeded choice, fixed once the pondering is over.
    bool continue_ = false;
    int continueTriedOpening_ = -1;  // the opening whose video was asked for
};

class LevelUpAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* up = dynamic_cast<UILevelUp*>(&top);
        if (!up) return false;
        // The button is looked up by name on each answer, and if it is not found the window is
        // left as it is.
        if (hands.Pondered(up, 0))
            if (eng::GameObject* b = FindBelow(up->transform(), "CloseBtn")) hands.Tap(b);
        return true;
    }
};

}  // namespace

// Choices and opening marks are held by the object, so each call gives an answerer that remembers
// no earlier window.
std::unique_ptr<WindowAnswerer> MakeLevelRewardAnswerer() { return std::make_unique<LevelRewardAnswerer>(); }
std::unique_ptr<WindowAnswerer> MakeLossAnswerer() { return std::make_unique<LossAnswerer>(); }
std::unique_ptr<WindowAnswerer> MakeLevelUpAnswerer() { return std::make_unique<LevelUpAnswerer>(); }

}  // namespace autoplay
