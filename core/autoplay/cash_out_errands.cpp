/*
 * Presses the currency bar's buttons one per call, with pending_ counting those still to press in
 * a visit that has come due.
 */
#include "core/autoplay/cash_out_errands.h"

#include <array>

#include "core/autoplay/bot_settings.h"
#include "engine/scene/runtime.h"
#include "engine/ui/push_button.h"
#include "ui/rewards/ui_money_wnd.h"

namespace autoplay {

namespace {
constexpr std::array<const char*, 2> kBarButtons{"GreenTXBtn", "TXbarBtn"};
}

bool CashOutErrands::Run(int level, BotHands& hands) {
    const int every = hands.Settings().cashOutEvery;
    if (every <= 0) return false;
    // The first call only notes the level, so with that level 4 the first visit is due at 5; with
    // `every` 3 the next is at 8.
    if (firstLevel_ < 0) firstLevel_ = lastVisitLevel_ = level;
    // The first visit after the first win, then every `every` levels.
    const bool due = visits_ == 0 ? level > firstLevel_ : level - lastVisitLevel_ >= every;
    if (pending_ == 0 && due) {
        pending_ = static_cast<int>(kBarButtons.size());
        lastVisitLevel_ = level;
        ++visits_;
    }
    if (pending_ == 0) return false;
    auto* bar = eng::findObjectOfType<UIMoneyWnd>();
    if (!bar) return false;
    const char* name = kBarButtons[kBarButtons.size() - static_cast<std::size_t>(pending_)];
    // Counted down before the button is tested, so one that is hidden or greyed is dropped for
    // this visit, not retried.
    --pending_;
    eng::GameObject* go = FindBelow(bar->transform(), name);
    auto* button = go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    if (!button || !Shown(button) || !button->isInteractable()) return false;
    hands.Tap(go);
    return true;
}

}  // namespace autoplay
