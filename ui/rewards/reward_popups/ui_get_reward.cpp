/*
 * Presents one reward offer at a time and pays it through the caller's actions. Init queues or
 * shows an offer, Show resets the state and starts either the timed claim or the fade of the
 * decline label, and each claim path passes through TakeAnswer before it pays. Closed then takes
 * the next offer from the queue. Waits and video callbacks carry the openings_ value they began
 * with and drop out if another offer has been shown since. Open and close events go out for the
 * window's game object, and onDisable covers a window hidden from outside.
 */
#include "ui/rewards/reward_popups/ui_get_reward.h"

#include <fmt/format.h>

#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/reward_popups/reward_texts.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UIGetReward";

void ShowObject(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void Report(const char* step) {
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("UIGetReward", "ADSPos", step);
}

}  // namespace

void UIGetReward::onStart() {
    // A second start must not add the handlers again, or one press would call them twice.
    if (bound_) return;
    bound_ = true;
    eng::Ref<UIGetReward> self(this);
    if (eng::ui::PushButton* b = getBtn.get())
        b->addClickHandler([self] { if (UIGetReward* w = self.get()) w->ClickGetBtn(); });
    if (eng::ui::PushButton* b = noBtn.get())
        b->addClickHandler([self] { if (UIGetReward* w = self.get()) w->ClickNoBtn(); });
}

void UIGetReward::onUpdate() {
    if (eng::GameObject* light = lightImage.get()) {
        // The turn is per frame, not scaled by time: 60 frames turn the light by 60 degrees.
        light->transform()->rotate(eng::Vec3{0, 0, 1}, kLightTurnPerFrame);
    }
}

void UIGetReward::onDisable() {
    if (!open_) return;
    // Hidden from outside before its close ended: the game goes on, and the
    // next Init opens the queue's first offer.
    open_ = false;
    videoPending_ = false;
    if (!answered_) {
        eng::log::warn(kLogContext, fmt::format("closed without a claim; the offer of {} is not paid", num_));
        // No claim path has sent the close event for an unanswered offer, so it is sent here;
        // without it whoever reacted to OnWindowOpen would wait for its counterpart.
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    } else if (resumeOwed_) {
        // The video claim resumes the game once the window has gone, however it went.
        resumeOwed_ = false;
        // The timed claim and ClickNoBtn send this event themselves and leave resumeOwed_ false,
        // so they do not cause a second one here.
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    }
}

void UIGetReward::Init(int index, int num, int chipIndex, std::function<void()> action,
                       std::function<void()> noAdsAction, bool isNoAds) {
    Offer offer{index, num, chipIndex, std::move(action), std::move(noAdsAction), isNoAds};
    if (index != 0 && index != 1) {
        eng::log::error(kLogContext, fmt::format("reward kind {} is neither coins (0) nor chips (1); shown as coins", index));
        offer.index = 0;
    }
    // Offers open in order of arrival. If the window was hidden from outside while B waited, an
    // Init for C puts C behind B and opens B.
    if (open_ || !queue_.empty()) {
        // One offer on screen at a time; each keeps its own actions.
        queue_.push_back(std::move(offer));
        if (open_) return;
        offer = std::move(queue_.front());
        queue_.pop_front();
    }
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    Show(std::move(offer));
}

void UIGetReward::Show(Offer offer) {
    // Raising the counter first makes the waits and videos of the previous offer stale before any
    // state of the new one is set.
    ++openings_;
    open_ = true;
    answered_ = false;
    videoPending_ = false;
    resumeOwed_ = false;
    index_ = offer.index;
    num_ = offer.num;
    chipIndex_ = offer.chipIndex;
    isNoAds_ = offer.isNoAds;

    SetDeclineAlpha(0.0f);
    if (VornUtils::UISwitchChild* images = imageIndex.get()) images->index(index_);
    if (index_ == 1) {
        ShowChips();
    } else {
        ShowCoins();
    }
    ac = std::move(offer.action);
    noAdsAc = std::move(offer.noAdsAction);
    if (isNoAds_) {
        if (getBtn) getBtn->gameObject()->setActive(false);
        // The sequence gets the number of this opening by value, so it can tell after its wait
        // whether the offer is still the same.
        eng::startSequence(this, AutoClaim(openings_));
    } else {
        if (getBtn) getBtn->gameObject()->setActive(true);
        eng::startSequence(this, DeclineFadeIn(openings_));
    }
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

void UIGetReward::ShowChips() {
    const DataManager& data = DataManager::Instance();
    const auto& held = GameSave::Data().prizeChipNum;
    const bool known = chipIndex_ >= 0 && chipIndex_ < static_cast<int>(data.prizeMaxNumAryy.size());
    if (!known) eng::log::error(kLogContext, fmt::format("no prize {}; the chip bars stay empty", chipIndex_));
    ShowObject(chipBg.get(), true);
    if (known) {
        if (VornUtils::UISwitchChild* icon = AwardIconIndex.get()) icon->index(chipIndex_);
        if (VornUtils::UISwitchChild* images = imageIndex.get()) {
            eng::Transform* chip = images->transform()->childCount() > 1 ? images->transform()->child(1) : nullptr;
            auto* chips = chip ? chip->gameObject()->getComponentInChildren<VornUtils::UISwitchChild>(true) : nullptr;
            if (chips) chips->index(chipIndex_);
        }
    }
    const std::string name = known ? data.prizeNameAryy[static_cast<std::size_t>(chipIndex_)] : std::string();
    if (eng::ui::Label* line = chipNumText.get()) {
        line->gameObject()->setActive(true);
        // The line names one piece whatever the amount; the bars count them all.
        line->setText(rewards::ChipLine(name, 1));
    }
    // A record with fewer entries than the prize table counts as zero chips held, so the bar reads
    // "0/10" rather than indexing past the end.
    const int h = known && chipIndex_ < static_cast<int>(held.size()) ? held[static_cast<std::size_t>(chipIndex_)] : 0;
    const int t = known ? data.prizeMaxNumAryy[static_cast<std::size_t>(chipIndex_)] : 0;
    if (eng::ui::Label* bar = barTex.get()) bar->setText(fmt::format("{}/{}", h, t));
    const float target = t > 0 ? static_cast<float>(t) : 1.0f;
    // With 3 held, 2 offered and a target of 10, the text reads "3/10", this bar fills to 0.3 and
    // the one for after the claim to 0.5. Without a positive target both stay empty.
    if (eng::ui::Picture* now = YellowBar.get()) now->setFillAmount(t > 0 ? static_cast<float>(h) / target : 0.0f);
    if (eng::ui::Picture* after = jinduBar.get())
        after->setFillAmount(t > 0 ? static_cast<float>(num_ + h) / target : 0.0f);
}

void UIGetReward::ShowCoins() {
    ShowObject(chipNumText ? chipNumText->gameObject() : nullptr, false);
    ShowObject(chipBg.get(), false);
    if (VornUtils::UISwitchChild* images = imageIndex.get()) {
        // The amount label is found by position, as the first child of the first picture; a change
        // in the child order of the layout would leave the amount unset.
        eng::Transform* coin = images->transform()->childCount() > 0 ? images->transform()->child(0) : nullptr;
        eng::Transform* amount = coin && coin->childCount() > 0 ? coin->child(0) : nullptr;
        if (auto* label = amount ? amount->gameObject()->getComponent<eng::ui::Label>() : nullptr)
            label->setText(fmt::format("+{}", num_));
    }
    if (VornUtils::UISwitchChild* icon = AwardIconIndex.get()) icon->index(kCoinIcon);
    // The first card's price is the full bar. With 50 coins, 30 offered and a price of 200 the
    // bars fill to 0.25 and 0.4.
    const float c = static_cast<float>(CsvManager::CardNeedCoins.front());
    const float coin = GameSave::Data().Coin;
    if (eng::ui::Label* bar = barTex.get()) bar->setText(fmt::format("{}/{}", coin, CsvManager::CardNeedCoins.front()));
    if (eng::ui::Picture* now = YellowBar.get()) now->setFillAmount(coin / c);
    if (eng::ui::Picture* after = jinduBar.get()) after->setFillAmount((coin + static_cast<float>(num_)) / c);
}

void UIGetReward::SetDeclineAlpha(float alpha) {
    if (!noBtn) return;
    if (eng::ui::Label* l = rewards::ButtonLabel(noBtn->gameObject())) {
        // A fade of an earlier offer must not carry on over this one.
        eng::tween::kill(l);
        l->setAlpha(alpha);
    }
}

eng::Sequence UIGetReward::DeclineFadeIn(int opening) {
    co_await eng::wait(kDeclineDelay);
    // During the wait the offer can be claimed or replaced; a fade started then would bring the
    // label back on a closing window or too early on the next offer.
    if (opening != openings_ || answered_ || !noBtn) co_return;
    eng::ui::Label* label = rewards::ButtonLabel(noBtn->gameObject());
    if (!label) co_return;
    eng::Ref<eng::ui::Label> ref(label);
    // The label is the tween's target, which is how SetDeclineAlpha finds and kills the fade.
    // Should the label vanish meanwhile, the getter reports the end value and the setter does
    // nothing.
    eng::tween::tweenFloat([ref] { return ref ? ref->color().a : 1.0f; },
                           [ref](float a) { if (ref) ref->setAlpha(a); }, 1.0f, kDeclineFade)
        .target(label);
}

eng::Sequence UIGetReward::AutoClaim(int opening) {
    co_await eng::wait(kAutoClaimDelay);
    // TakeAnswer comes second, so a stale timer leaves the current offer unanswered. It fails if a
    // press on noBtn claimed during the wait.
    if (opening != openings_ || !TakeAnswer()) co_return;
    // Runs a copy, so an action that leads to another Show cannot replace the function while it is
    // executing.
    std::function<void()> pay = ac;
    if (pay) pay();
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    eng::Ref<UIGetReward> self(this);
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self] { if (UIGetReward* w = self.get()) w->Closed(); });
}

// The one gate of the timer, the video and the decline button. It marks the offer answered before
// the caller pays, so a payout that leads back here gets false and cannot pay twice.
bool UIGetReward::TakeAnswer() {
    if (!open_ || answered_) return false;
    if (popAnimate && popAnimate->IsClosing()) return false;
    answered_ = true;
    answers_.Answered(openings_);
    return true;
}

void UIGetReward::ClickGetBtn() {
    // Only videoPending_ is set here, not the answer: a failed video must leave the offer open,
    // and ClickNoBtn may still claim while the video runs.
    if (!open_ || answered_ || isNoAds_ || videoPending_) return;
    videoPending_ = true;
    Report("show");
    eng::Ref<UIGetReward> self(this);
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening](bool ok) {
        UIGetReward* w = self.get();
        if (!w || w->openings_ != opening) return;
        // Cleared on failure too, so the button can ask for another video.
        w->videoPending_ = false;
        // Claimed meanwhile without the video, or closed: the video pays nothing.
        if (!ok || !w->TakeAnswer()) return;
        DataManager::Instance().MarkAdsTime();
        Report("succes");
        std::function<void()> pay = w->ac;
        if (pay) pay();
        w->SetDeclineAlpha(0.0f);
        // Set before CloseWindow, so onDisable finds it however soon the window is hidden.
        w->resumeOwed_ = true;
        rewards::CloseWindow(w->popAnimate.get(), w->gameObject(), [self] { if (UIGetReward* x = self.get()) x->Closed(); });
    });
}

void UIGetReward::ClickNoBtn() {
    // videoPending_ is not checked: claiming here during a video is allowed, and the video's
    // callback then fails at TakeAnswer.
    if (!TakeAnswer()) return;
    // In automatic mode the grant was promised: the press takes it now instead of the timer.
    std::function<void()> pay = isNoAds_ ? ac : noAdsAc;
    if (pay) pay();
    SetDeclineAlpha(0.0f);
    VornUtils::Audio::AudioManager::Instance().Play("UiTap");
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    eng::Ref<UIGetReward> self(this);
    rewards::CloseWindow(popAnimate.get(), gameObject(), [self] { if (UIGetReward* w = self.get()) w->Closed(); });
    // Asked for after the payout and the start of the close. A press in automatic mode gets here
    // as well, while a claim by the timer does not.
    rewards::ShowInterstitial();
}

void UIGetReward::Closed() {
    // Undoes the hiding done for an automatic offer.
    if (getBtn) getBtn->gameObject()->setActive(true);
    // Must be false before the next offer is taken, since the lambda below refuses a window that
    // is still open.
    open_ = false;
    videoPending_ = false;
    if (queue_.empty()) return;
    eng::Ref<UIGetReward> self(this);
    auto next = [self](UIGetReward* w) {
        // The manager may hand over another window than this one, or an offer may have opened in
        // between; the queue is left untouched in both cases.
        if (w != self.get() || w->open_ || w->queue_.empty()) return;
        Offer offer = std::move(w->queue_.front());
        w->queue_.pop_front();
        w->Show(std::move(offer));
    };
    if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) {
        ui->OpenWindow<UIGetReward>(next);
    } else {
        gameObject()->setActive(true);
        next(this);
    }
}
