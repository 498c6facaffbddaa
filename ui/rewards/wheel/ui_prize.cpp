/*
 * Runs the prize wheel window from opening to close. A press of the spin button goes through
 * CheckReward, which asks for a video and calls ClickStartBtn once it is earned. The segment is
 * drawn before anything turns; onUpdate then plays the spin against the clock. After the last
 * step, the AfterRest sequence runs the highlight and calls HandOver, and once the prize is
 * settled CloseAfterPay closes the window. The state open_, spin_, paying_ and videoPending_
 * decides which presses count, while openings_ tells a late callback or sequence that its opening
 * is over.
 */
#include "ui/rewards/wheel/ui_prize.h"

#include <cmath>
#include <string>

#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/audio/clip_store.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/ui/picture.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/utils/my_random.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UIPrize";

void Show(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

VornUtils::Audio::AudioManager& Audio() { return VornUtils::Audio::AudioManager::Instance(); }

}  // namespace

void UIPrize::onStart() {
    // A second onStart must not add the click handlers again, or one press would act twice.
    if (bound_) return;
    bound_ = true;
    eng::Ref<UIPrize> self(this);
    if (eng::ui::PushButton* b = startBtn.get())
        b->addClickHandler([self] { if (UIPrize* w = self.get()) w->OnClickRewardButton(); });
    if (eng::ui::PushButton* b = closeBtn.get())
        b->addClickHandler([self] { if (UIPrize* w = self.get()) w->ClickCloseBtn(); });
    ShowContentIconFromPrizeArty();
}

void UIPrize::onUpdate() {
    // The glow turns by a fixed angle per frame, not per second: at half a degree, a full turn
    // takes 720 frames.
    if (eng::GameObject* glow = lightIma.get()) glow->transform()->rotate(eng::Vec3{0, 0, kGlowTurn});
    if (spin_) RunSpinSteps();
}

void UIPrize::onDisable() {
    // Hidden in the middle of a spin or its pay (the scene torn down): nothing
    // is left running, and the next opening starts afresh.
    spin_.reset();
    paying_ = false;
    videoPending_ = false;
    StopSpinSound();
    // An ordinary close clears open_ before it hides the window, so Resume is not sent a second
    // time from here.
    if (!open_) return;
    open_ = false;
    Resume();
}

int UIPrize::Draw(int min, int max) {
    if (rangeDraw) return rangeDraw(min, max);
    return VornUtils::MyRandom::Instance().Range(min, max);
}

bool UIPrize::IsAwaitingAnswer() const {
    if (!open_ || spin_ || paying_ || videoPending_) return false;
    return !(popAnimate && popAnimate->IsClosing());
}

void UIPrize::Init() {
    if (spin_ || paying_) {
        // Asked to open while its spin runs or pays: that spin keeps the window.
        eng::log::warn(kLogContext, "Init while a spin runs; the window stays as it is");
        return;
    }
    // A new number makes video callbacks and sequences started in an earlier opening give up when
    // they compare theirs with it.
    ++openings_;
    spinsThisOpening_ = 0;
    paying_ = false;
    videoPending_ = false;
    if (!gameObject()->activeSelf()) {
        gameObject()->setActive(true);
    } else if (UIPopAnimate* pop = popAnimate.get(); pop && pop->IsClosing()) {
        // Opened again while its last close pops it out: pop in afresh.
        pop->callbackAction = nullptr;
        pop->PopStart();
    }
    open_ = true;
    Audio().PlayBGM("spinbgm", kMusicVolume, false, 0.5f);
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
    // The coin amount must be in numArry before the segments are filled in below, since their
    // labels are read from it.
    numArry[wheel::kCoinSegment] = DataManager::Instance().coinAddNum();
    if (eng::ui::Label* l = coinNumTex.get()) l->setText(std::to_string(numArry[wheel::kCoinSegment]));
    ShowContentIconFromPrizeArty();
}

// Fills the disc's children in order, stopping after kSegments. A segment beyond the end of
// prizeArry keeps the picture it has, but its label is still set.
void UIPrize::ShowContentIconFromPrizeArty() {
    eng::GameObject* disc = content.get();
    if (!disc) return;
    int k = 0;
    for (eng::Transform* child : disc->transform()->children()) {
        if (k >= wheel::kSegments) break;
        const std::size_t i = static_cast<std::size_t>(k);
        if (auto* picture = child->gameObject()->getComponent<eng::ui::Picture>(); picture && i < prizeArry.size())
            picture->setSprite(prizeArry[i]);
        if (auto* label = child->gameObject()->getComponentInChildren<eng::ui::Label>(true))
            label->setText(std::to_string(numArry[i]));
        ++k;
    }
}

void UIPrize::OnClickRewardButton() { CheckReward(true); }

// With isAds false the spin starts at once, without a video; otherwise it waits for the video's
// answer.
void UIPrize::CheckReward(bool isAds) {
    if (!open_ || spin_ || paying_ || videoPending_) return;
    if (!isAds) {
        ClickStartBtn();
        return;
    }
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("UIPrize", "ADSPos", "show");
    // Set before the request, so that an answer arriving during the call itself still finds the
    // flag to clear.
    videoPending_ = true;
    eng::Ref<UIPrize> self(this);
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening](bool ok) {
        UIPrize* w = self.get();
        // The answer may come after the window is gone or has been opened anew; it must not start
        // a spin there.
        if (!w || w->openings_ != opening) return;
        w->videoPending_ = false;
        // A failed or skipped video grants no spin; the window stays open.
        if (!ok) return;
        DataManager::Instance().MarkAdsTime();
        VornNative::Analytics::AnalyticsWrapper::Instance().Report("UIPrize", "ADSPos", "succes");
        w->ClickStartBtn();
    });
}

int UIPrize::GetAward() {
    // This draw is made even with a full record, which then takes a second one, 0 or 1, to choose
    // between its two segments. A scripted rangeDraw has to supply both.
    const int r = Draw(0, wheel::kDrawRange);
    awardIndex = wheel::SegmentFor(probabArry, r);
    // A full record lands every spin on nothing or the last chip prize; the
    // disc stops where it pays, so the player sees what is credited.
    if (GameSave::Data().isFull) awardIndex = wheel::FullRecordSegment(Draw(0, 2));
    return awardIndex;
}

void UIPrize::ClickStartBtn() {
    if (!open_ || spin_ || paying_) return;
    if (eng::ui::PushButton* b = closeBtn.get()) b->setInteractable(false);
    Show(getAwardIma.get(), false);
    Show(selectBg.get(), false);
    const int segment = GetAward();
    SetDiscAngle(wheel::SpinProfile::kStartAngle);
    // Lamps off and isLight true go together: the first toggle then shows the lamps and the second
    // hides them. Both are set before DoPrizeAni, which already runs steps.
    Show(aniBg.get(), false);
    isLight = true;
    // From here a prize is owed; AddAward pays only while this is false.
    paid_ = false;
    ++spinsThisOpening_;
    DoPrizeAni(segment);
    SetStartBtnIdle(false);
    if (Audio().canPlaySound) {
        if (eng::AudioSource* source = roteteSouce.get()) {
            eng::AudioEmitter& e = source->emitter();
            // The clip is loaded on the first spin with sound and kept. The volume is set each
            // time because the previous spin's fade has lowered it.
            if (!e.clip()) e.setClip(eng::audio::loadClip(std::string(VornUtils::Audio::AudioManager::PATH_SE) + kSpinClip));
            e.setLoop(true);
            e.setVolume(wheel::SpinProfile::kSoundVolume);
            e.play();
        }
    }
}

void UIPrize::DoPrizeAni(int segment) {
    spin_.emplace(Spin{wheel::SpinProfile(segment), eng::Time::time(), 0});
    // The start step runs now; the rest as their times come.
    RunSpinSteps();
}

// Catches up with the clock: after a slow frame every step that fell due is run in order, so no
// lamp change or fade is lost. With stepsRun at 3 and step 5 due, steps 3, 4 and 5 run and
// stepsRun becomes 6. The angle comes from the elapsed time, not from the steps.
void UIPrize::RunSpinSteps() {
    Spin& s = *spin_;
    const double elapsed = eng::Time::time() - s.startTime;
    const int due = s.profile.StepDue(elapsed);
    const auto& steps = s.profile.Steps();
    while (s.stepsRun <= due) RunStep(steps[static_cast<std::size_t>(s.stepsRun++)]);
    SetDiscAngle(s.profile.ScreenAngleAt(elapsed));
    if (s.stepsRun > s.profile.LastStep()) {
        // Copied out first, because s refers into spin_ and is dead after the reset. paying_ takes
        // over at once, so no press gets in between spin and payment.
        const int segment = s.profile.Segment();
        spin_.reset();
        paying_ = true;
        eng::startSequence(this, AfterRest(segment, openings_));
    }
}

void UIPrize::RunStep(const wheel::SpinStep& step) {
    if (step.lamp) ToggleLamp();
    eng::AudioSource* source = roteteSouce.get();
    if (step.fadeSound && source) {
        eng::AudioEmitter& e = source->emitter();
        e.setVolume(e.volume() - wheel::SpinProfile::kSoundFade);
    }
    if (step.stopSound) StopSpinSound();
}

void UIPrize::ToggleLamp() {
    Show(aniBg.get(), isLight);
    isLight = !isLight;
}

// Whole turns are dropped before the angle is narrowed to float: 1170 degrees becomes 90.
void UIPrize::SetDiscAngle(double degrees) {
    if (eng::GameObject* disc = content.get())
        disc->transform()->setLocalEulerAngles({0, 0, static_cast<float>(std::fmod(degrees, 360.0))});
}

void UIPrize::StopSpinSound() {
    if (eng::AudioSource* source = roteteSouce.get()) source->emitter().stop();
}

eng::Sequence UIPrize::AfterRest(int segment, int opening) {
    co_await eng::wait(wheel::SpinProfile::kStepSeconds);
    if (opening != openings_) co_return;
    eng::GameObject* highlight = selectBg.get();
    Show(highlight, true);
    // Eight turns of -45 degrees make one full circle, so the highlight ends where it began, ready
    // for the next spin. The first turn comes without a wait, leaving seven waits in the run.
    for (int k = 0; k < kHighlightSteps; ++k) {
        if (k > 0) co_await eng::wait(wheel::SpinProfile::kStepSeconds);
        if (highlight && centerPos)
            highlight->transform()->rotateAround(centerPos->transform()->position(), {0, 0, 1}, kHighlightTurn);
    }
    Audio().Play("addAward");
    co_await eng::wait(kHandOverDelay);
    if (opening != openings_) co_return;
    HandOver(segment);
}

void UIPrize::BackToGameUI() { eng::startSequence(this, CloseAfterPay(openings_)); }

eng::Sequence UIPrize::CloseAfterPay(int opening) {
    co_await eng::wait(kCloseDelay);
    // The window may have been hidden or reopened during the wait; then this close no longer
    // applies.
    if (opening != openings_ || !open_) co_return;
    Show(getAwardIma.get(), true);
    SetStartBtnIdle(true);
    if (eng::ui::PushButton* b = closeBtn.get()) b->setInteractable(true);
    paying_ = false;
    // Cleared before Close, since hiding the window can run onDisable, which would otherwise call
    // Resume as well.
    open_ = false;
    Close();
    Audio().PlayBGM("mybgm", kGameMusicVolume, false, 0.5f);
    Resume();
}

void UIPrize::ClickCloseBtn() {
    if (!IsAwaitingAnswer()) return;
    open_ = false;
    Close();
    Audio().Play("UiTap");
    Audio().PlayBGM("mybgm", kGameMusicVolume, false, 0.5f);
    Resume();
}

void UIPrize::Close() {
    rewards::CloseWindow(popAnimate.get(), gameObject());
}

// Counterpart of the OnWindowOpen event sent by Init; each opening should send it once.
void UIPrize::Resume() {
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

void UIPrize::SetStartBtnIdle(bool idle) {
    // The award box hides the button for its free spin; only a spin's end shows it again.
    if (eng::ui::PushButton* b = startBtn.get()) b->gameObject()->setActive(idle);
    if (eng::ui::GreyOut* grey = startBtnGreyOut.get()) grey->setFactor(idle ? 0.0f : 1.0f);
    // Disabled, the pulse keeps its phase and takes up from there.
    if (VornUtils::BhvSine* pulse = startBtnSine.get()) pulse->setEnabled(idle);
}
