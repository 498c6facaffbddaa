/*
 * Plays the chip exchange window for the bot, at most one tap an answer. Once the pondering is
 * over it tries a free chip, then a claimable task, then the back button, and the first that
 * applies ends the answer. Task claims and the opening gift are reported to the tally, the claims
 * with a callback that settles later whether they went through.
 */
#include "core/autoplay/answer_chip_exchange.h"

#include <cstdint>
#include <optional>

#include "core/autoplay/bot_tally.h"
#include "engine/platform/datetime.h"
#include "engine/ui/push_button.h"
#include "ui/redeem/ui_chip_exchange_wnd.h"

namespace autoplay {
namespace {

// The first button below the grid's entries (at `child` of each, -1: the entry itself) a player can press.
eng::GameObject* FirstPressable(eng::GameObject* grid, int child) {
    if (!grid) return nullptr;
    for (eng::Transform* entry : grid->transform()->children()) {
        // An entry with too few children gives null and is skipped, so the search goes on with the
        // next one.
        eng::Transform* t = child < 0 ? entry : (child < entry->childCount() ? entry->child(child) : nullptr);
        auto* b = t ? t->gameObject()->getComponent<eng::ui::PushButton>() : nullptr;
        if (b && Shown(b) && b->isInteractable()) return t->gameObject();
    }
    return nullptr;
}

class ChipExchangeAnswerer : public WindowAnswerer {
public:
    bool Answer(VornUtils::IModalWindow& top, BotHands& hands) override {
        auto* w = dynamic_cast<UIChipExchangeWnd*>(&top);
        if (!w) return false;
        // Still answers true, so the window stays this answerer's while nothing is pressed.
        if (w->IsVideoPending()) return true;
        const int opening = w->Openings();
        if (!hands.Pondered(w, opening)) {
            // The first day's gift shows as its day's mark and amount as the window opens.
            const chips::GiftPiece gift = w->SilentGift(opening);
            // This branch can run on many answers of one opening; comparing both window and
            // opening keeps the gift from being tallied more than once.
            if (gift.amount > 0 && (notedWindow_ != w || notedOpening_ != opening)) {
                notedWindow_ = w;
                notedOpening_ = opening;
                BotTally::Chose(w->DailyClaimGrid.get(), opening, 0.0, gift.amount, [] { return std::optional<bool>(true); });
            }
            return true;
        }
        const std::int64_t today = eng::DateTime::now().dayNumber();
        // The day is marked only when a chip was really tapped; with none pressable, later answers
        // of the same day look again.
        if (freeChipDay_ != today) {
            if (eng::GameObject* chip = FirstPressable(w->BibblePuzzleGrid.get(), -1)) {
                // One try a day: a failed video leaves the window for the tasks.
                freeChipDay_ = today;
                hands.Tap(chip);
                return true;
            }
        }
        if (eng::GameObject* task = FirstPressable(w->taskGrid.get(), 0)) {
            // The button is child 0 of its entry, so the parent's place in the grid is the task
            // number: the third entry gives 2 and reads the award at index 2.
            const int i = task->transform()->parent()->siblingIndex();
            eng::Ref<UIChipExchangeWnd> ref(w);
            // Noted before the tap, because a claim closes the window. The callback gives no
            // verdict while this opening waits, false if the window is gone, and otherwise whether
            // the claimed task was this one.
            BotTally::Chose(w->taskGrid.get(), opening, 0.0, w->taskAwardPieceNumArry[static_cast<std::size_t>(i)],
                            [ref, opening, i]() -> std::optional<bool> {
                                const UIChipExchangeWnd* x = ref.get();
                                if (!x) return false;
                                if (x->Openings() == opening && x->IsAwaitingAnswer()) return std::nullopt;
                                return x->ClaimedTask(opening) == i;
                            });
            hands.Tap(task);
            return true;
        }
        if (w->backBtn) hands.Tap(w->backBtn->gameObject());
        return true;
    }

private:
    // Kept across openings, so reopening the window on the same day goes straight to the tasks.
    std::int64_t freeChipDay_ = -1;
    const void* notedWindow_ = nullptr;  // the opening whose first day's gift is tallied
    int notedOpening_ = -1;
};

}  // namespace

// The day and gift marks live in the object made here; a new answerer starts without them.
std::unique_ptr<WindowAnswerer> MakeChipExchangeAnswerer() { return std::make_unique<ChipExchangeAnswerer>(); }

}  // namespace autoplay
