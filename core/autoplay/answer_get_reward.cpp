#include "core/autoplay/answer_get_reward.h"

#include "core/autoplay/bot_settings.h"
#include "core/autoplay/bot_tally.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"

namespace autoplay {
namespace {

eng::GameObject* buttonObject(const eng::Ref<eng::ui::PushButton>& b) { return b ? b->gameObject() : nullptr; }

// Nullopt while that opening waits; then whether it was claimed.
template <class W>
std::function<std::optional<bool>()> TakenBy(W* window, int opening, bool (W::*answered)(int) const) {
    eng::Ref<W> ref(window);
    return [ref, opening, answered]() -> std::optional<bool> {
        const W* w = ref.get();
        if (!w) return false;
        if (w->Openings() == opening && w->IsAwaitingAnswer()) return std::nullopt;
        return (w->*answered)(opening);
    };
}

class GetRewardAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* w = dynamic_cast<UIGetReward*>(&top);
        if (!w) return false;
        const int opening = w->Openings();
        if (w->IsNoAds()) {
            // The window claims by itself with the grant of a video claim; the bot only notes it.
            if (notedOpening_ != opening || notedWindow_ != w) {
                notedWindow_ = w;
                notedOpening_ = opening;
                Note(w, opening, 2);
            }
            return true;
        }
        if (w->IsVideoPending()) return true;
        if (!hands.Pondered(w, opening)) {
            video_ = hands.Rng().value() < hands.Settings().doubleShare;
            return true;
        }
        // A video asked for in this opening that left the window open has failed.
        const bool videoFailed = videoWindow_ == w && videoOpening_ == opening;
        if (video_ && !videoFailed) {
            videoWindow_ = w;
            videoOpening_ = opening;
            Note(w, opening, 2);
            hands.Tap(buttonObject(w->getBtn));
        } else if (Readable(w->noBtn.get())) {
            Note(w, opening, 1);
            hands.Tap(buttonObject(w->noBtn));
        }
        return true;
    }

private:
    // The claim as the bot reads the offer: coins times the claim's factor, or the chips.
    static void Note(UIGetReward* w, int opening, int coinFactor) {
        const bool chips = w->Index() == 1;
        BotTally::Chose(w, opening, chips ? 0.0 : static_cast<double>(coinFactor) * w->Num(), chips ? w->Num() : 0,
                        TakenBy(w, opening, &UIGetReward::WasClaimed));
    }

    bool video_ = false;  // this opening's seeded choice
    const void* videoWindow_ = nullptr;
    int videoOpening_ = -1;  // the opening whose video was asked for
    const void* notedWindow_ = nullptr;
    int notedOpening_ = -1;
};

class DailyRewardAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* w = dynamic_cast<UIGetDailyReward*>(&top);
        if (!w) return false;
        if (!hands.Pondered(w, w->Openings())) return true;
        const bool chips = w->ItemType() == UIGetDailyReward::kChipType;
        // Sign-in coins are no mini-game's: only its chips are tallied.
        BotTally::Chose(w, w->Openings(), 0.0, chips ? w->Amount() : 0,
                        TakenBy(w, w->Openings(), &UIGetDailyReward::WasAnswered));
        hands.Tap(buttonObject(w->buttonGet));
        return true;
    }
};

}  // namespace

std::unique_ptr<WindowAnswerer> MakeGetRewardAnswerer() { return std::make_unique<GetRewardAnswerer>(); }
std::unique_ptr<WindowAnswerer> MakeDailyRewardAnswerer() { return std::make_unique<DailyRewardAnswerer>(); }

}  // namespace autoplay
