/*
 * Shows one sign-in reward and hands control back to the caller after the window has popped out.
 * Init fills the window and stores the caller's action, OnClickGetBtn takes the answer, and the
 * close callback runs the action. The openings_ counter ties a callback to the opening that
 * started it, so a late one cannot run a newer opening's action. The window can be opened again
 * while it is still closing, which Init settles before it stores anything new.
 */
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"

#include <fmt/format.h>

#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/reward_popups/reward_texts.h"
#include "ui/rewards/window_close.h"

namespace {
constexpr const char* kLogContext = "UIGetDailyReward";
}

void UIGetDailyReward::onCreate() {
    // The handler holds a Ref and looks the window up at each press, so a press after its
    // destruction does nothing.
    eng::Ref<UIGetDailyReward> self(this);
    if (eng::ui::PushButton* b = buttonGet.get())
        b->addClickHandler([self] { if (UIGetDailyReward* w = self.get()) w->OnClickGetBtn(); });
}

void UIGetDailyReward::onDisable() {
    // An answered window that is hidden logs nothing, since its close is already under way.
    if (open_ && !answered_) eng::log::warn(kLogContext, "hidden before its button was pressed; its close action does not run");
    open_ = false;
}

void UIGetDailyReward::Init(int day, int itemType, int itemId, int amount, std::function<void()> onClose) {
    // Activation pops it in; a window already up pops in again for this opening.
    const bool wasActive = gameObject()->activeSelf();
    if (wasActive && popAnimate && popAnimate->IsClosing()) {
        // Reopened while the last answer pops it out: that answer's action runs now, once.
        std::function<void()> pending = std::move(popAnimate->callbackAction);
        popAnimate->callbackAction = nullptr;
        // Must run before openings_ is raised and onWindowClose replaced: the close callback
        // compares its opening number and would otherwise return without running the earlier
        // caller's action.
        if (pending) pending();
    }
    if (!wasActive) gameObject()->setActive(true);
    if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) ui->Raise(gameObject());
    if (wasActive && popAnimate) popAnimate->PopStart();
    ++openings_;
    open_ = true;
    answered_ = false;
    onWindowClose = std::move(onClose);
    itemType_ = itemType;
    itemId_ = itemId;
    amount_ = amount;

    if (eng::ui::Label* title = titleTx.get()) title->setText(rewards::DailyTitle(day));
    const bool chips = itemType == kChipType;
    if (VornUtils::UISwitchChild* images = imageIndex.get()) images->index(chips ? 1 : 0);
    const DataManager& data = DataManager::Instance();
    // An unknown prize still opens the window, with the amount but no name and with the icons left
    // as they were; the check keeps the id from indexing the name table.
    const bool known = itemId >= 0 && itemId < static_cast<int>(data.prizeNameAryy.size());
    if (chips) {
        if (!known) eng::log::error(kLogContext, fmt::format("no prize {}; the chip line has no name", itemId));
        if (chipBg) chipBg->setActive(true);
        if (known) {
            if (VornUtils::UISwitchChild* icon = AwardIconIndex.get()) icon->index(itemId);
            if (VornUtils::UISwitchChild* images = imageIndex.get()) {
                eng::Transform* chip = images->transform()->childCount() > 1 ? images->transform()->child(1) : nullptr;
                auto* look = chip ? chip->gameObject()->getComponentInChildren<VornUtils::UISwitchChild>(true) : nullptr;
                if (look) look->index(itemId);
            }
        }
        if (eng::ui::Label* line = chipNumText.get()) {
            line->gameObject()->setActive(true);
            line->setText(rewards::ChipLine(known ? data.prizeNameAryy[static_cast<std::size_t>(itemId)] : "", amount));
        }
    } else {
        if (chipNumText) chipNumText->gameObject()->setActive(false);
        if (chipBg) chipBg->setActive(false);
        if (VornUtils::UISwitchChild* images = imageIndex.get()) {
            eng::Transform* coin = images->transform()->childCount() > 0 ? images->transform()->child(0) : nullptr;
            eng::Transform* text = coin && coin->childCount() > 0 ? coin->child(0) : nullptr;
            if (auto* label = text ? text->gameObject()->getComponent<eng::ui::Label>() : nullptr)
                label->setText(fmt::format("+{}", amount));
        }
        if (VornUtils::UISwitchChild* icon = AwardIconIndex.get()) icon->index(kCoinIcon);
    }
}

void UIGetDailyReward::OnClickGetBtn() {
    if (!open_ || answered_) return;
    // Covers a pop-out that began without an answer, where answered_ is still false.
    if (popAnimate && popAnimate->IsClosing()) return;
    answered_ = true;
    answers_.Answered(openings_);
    eng::Ref<UIGetDailyReward> self(this);
    const int opening = openings_;
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self, opening] {
        UIGetDailyReward* w = self.get();
        if (!w || w->openings_ != opening) return;
        // Moved out and cleared before the call, so the action may itself call Init: the new
        // opening's onWindowClose is then not wiped on return.
        std::function<void()> done = std::move(w->onWindowClose);
        w->onWindowClose = nullptr;
        if (done) done();
    });
}
