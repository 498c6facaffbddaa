/*
 * Plays a reward as a timed series: Show resets the widgets and starts Reveal, which lights the
 * stars and then sets off the toast, the counter and the flying coins. reveal_ holds the running
 * series, and a new Show, a collect or a disable stops it.
 */
#include "ui/rewards/ui_sample_reward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/i18n/i18n.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/redeem/ui_pop_message.h"

void UISampleReward::onCreate() {
    if (eng::ui::PushButton* b = collect.get()) {
        eng::Ref<UISampleReward> self(this);
        b->addClickHandler([self] {
            if (self) self->OnCollect();
        });
    }
}

void UISampleReward::Show(int level, int starCount, int coins) {
    if (auto* t = levelText.get()) {
        t->_params = {std::to_string(level)};
        t->updateTranslation();
    }
    // The badge wraps round its sprites: with 5 of them, level 12 shows index 2. A negative level
    // counts as 0, and an empty list divides by 1 instead of 0.
    if (auto* b = badge.get()) b->index(std::max(0, level) % std::max<int>(1, static_cast<int>(b->sprites.size())));
    if (auto* s = stars.get()) s->index(0);
    if (auto* c = counter.get()) c->ForceSetValue(0);
    eng::stopSequence(reveal_);
    reveal_ = eng::startSequence(this, Reveal(starCount, coins));
}

eng::Sequence UISampleReward::Reveal(int starCount, int coins) {
    co_await eng::wait(kFirstStar);
    for (int lit = 1; lit <= starCount; ++lit) {
        if (auto* s = stars.get()) s->index(lit);
        if (lit < starCount) co_await eng::wait(kStarGap);
    }
    // Three stars are done at 0.6 + 2 × 0.3 = 1.2 s, leaving 1.1 s to wait; seven end at 2.4 s, so
    // the coins follow at once.
    const float starsDone = kFirstStar + kStarGap * static_cast<float>(std::max(0, starCount - 1));
    if (kCoinsAt > starsDone) co_await eng::wait(kCoinsAt - starsDone);
    VornUtils::UIPopMessage::ShowMessage(VornUtils::I18n::I18N::Instance().GetValue("got_coins", std::vector<std::string>{std::to_string(coins)}));
    if (auto* c = counter.get()) c->ScrollTo(static_cast<float>(coins));
    auto* fly = coinFly.get();
    eng::GameObject* from = collect ? collect->gameObject() : nullptr;
    if (fly && from && coinIcon)
        fly->Emit(from->transform()->position(), coinIcon->transform()->position(), kCoinImages, 0);
}

void UISampleReward::OnCollect() {
    // Stopped first, so the coins cannot start during the pop-out.
    eng::stopSequence(reveal_);
    if (auto* c = counter.get()) c->Stop();
    if (auto* pop = gameObject()->getComponent<UIPopAnimate>()) pop->PopEnd([] {});
    else gameObject()->setActive(false);
}

void UISampleReward::onDisable() { eng::stopSequence(reveal_); }
