// The generic reward window of the mini-games and the chip exchange: one
// reward, either coins against the first card's coin price or chips of one
// prize against that prize's chip target, with a bar of the balance now and
// one of the balance after the claim. The payout is always the caller's:
// `action` for a claim with a video or an automatic one, `noAdsAction` for a
// claim without a video. It pauses the game while open.
//
// Coin mode offers the claim after a rewarded video (getBtn) and a claim
// without one (noBtn, whose label fades in from 3 s to 4 s and which works
// from the start; it asks for an interstitial). Automatic mode (isNoAds)
// hides getBtn and claims by itself after 3 s; its transparent noBtn claims
// the same grant at once.
//
// One claim per offer: the first answer pays, once, with that offer's own
// actions; later presses and a video answering after the claim pay nothing,
// and a failed video leaves both buttons. An Init while an offer is on screen
// is queued and opens, with its own actions, once this one has closed.
//
//   UIManager::Instance->OpenWindow<UIGetReward>([=](UIGetReward* w) {
//       w->Init(0, amount, -1, [=] { pay(2 * amount); }, [=] { pay(amount); }, false);
//   });
#pragma once

#include <deque>
#include <functional>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/modal_window.h"
#include "framework/widgets/ui_switch_child.h"
#include "ui/general/ui_pop_animate.h"
#include "ui/rewards/reward_popups/answer_log.h"

class UIGetReward : public eng::Component, public VornUtils::IModalWindow {
public:
    static constexpr float kAutoClaimDelay = 3.0f;
    static constexpr float kDeclineDelay = 3.0f;
    static constexpr float kDeclineFade = 1.0f;
    static constexpr int kCoinIcon = 7;  // the coin look of AwardIconIndex
    static constexpr float kLightTurnPerFrame = 1.0f;  // degrees

    eng::Ref<eng::ui::Label> barTex;
    eng::Ref<eng::ui::Label> chipNumText;
    eng::Ref<VornUtils::UISwitchChild> imageIndex;  // 0 coin picture (amount label below it), 1 chip picture
    eng::Ref<eng::GameObject> lightImage;
    eng::Ref<eng::GameObject> chipBg;
    eng::Ref<VornUtils::UISwitchChild> AwardIconIndex;  // prize 0..8, 7 for coins too
    eng::Ref<eng::ui::PushButton> getBtn;
    eng::Ref<eng::ui::PushButton> noBtn;
    eng::Ref<UIPopAnimate> popAnimate;
    eng::Ref<eng::ui::Picture> jinduBar;   // after the claim
    eng::Ref<eng::ui::Picture> YellowBar;  // now
    std::function<void()> ac;
    std::function<void()> noAdsAc;

    std::string typeName() const override { return "UIGetReward"; }
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void Init(int index, int num, int chipIndex, std::function<void()> action, std::function<void()> noAdsAction,
              bool isNoAds);
    void ClickGetBtn();
    void ClickNoBtn();

    // The offer on screen, as a player reads it.
    int Index() const { return index_; }
    int Num() const { return num_; }
    int ChipIndex() const { return chipIndex_; }
    bool IsNoAds() const { return isNoAds_; }
    int Openings() const { return openings_; }
    bool IsVideoPending() const { return videoPending_; }
    int QueuedOffers() const { return static_cast<int>(queue_.size()); }
    bool IsOpen() const { return open_; }
    bool IsAwaitingAnswer() const override { return open_ && !answered_; }
    // Whether that opening (of the last few) was claimed, and not closed from outside.
    bool WasClaimed(int opening) const { return answers_.WasAnswered(opening); }

private:
    struct Offer {
        int index = 0, num = 0, chipIndex = -1;
        std::function<void()> action, noAdsAction;
        bool isNoAds = false;
    };
    void Show(Offer offer);
    void ShowChips();
    void ShowCoins();
    // True once per offer: the first answer takes it.
    bool TakeAnswer();
    void Claim(const std::function<void()>& pay);
    void Closed();
    void SetDeclineAlpha(float alpha);
    eng::Sequence DeclineFadeIn(int opening);
    eng::Sequence AutoClaim(int opening);

    std::deque<Offer> queue_;
    rewards::AnswerLog answers_;
    int index_ = 0, num_ = 0, chipIndex_ = -1;
    bool isNoAds_ = false;
    int openings_ = 0;
    bool open_ = false;
    bool answered_ = false;
    bool videoPending_ = false;
    bool resumeOwed_ = false;  // a video claim resumes the game when the window has gone
    bool bound_ = false;
};
