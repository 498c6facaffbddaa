/*
 * Plays slot rolls whose result is fixed before anything moves, so the reels, lamps and reward act
 * out a number already drawn. Init opens the window, a press reaches Roll through ClickRollResult,
 * and Roll starts put, which ends the roll when the last reel is due, and on a win LightShow,
 * which hands over the prize and then starts the closing wait. These sequences share the window's
 * fields, so each carries a Stamp of opening and roll and checks it after a wait before touching
 * them. CancelRoll cuts a roll short when the window closes, is disabled or opens again.
 */
#include "ui/rewards/slots/ui_slots_wnd.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/utils/my_random.h"
#include "framework/singletons/ui_manager.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/reward_popups/reward_grants.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UISlotsWnd";
constexpr const char* kSlotMusic = "marvisk_main_spuwe6y";
constexpr const char* kGameMusic = "mybgm";
constexpr float kSlotMusicVolume = 0.5f;
constexpr float kGameMusicVolume = 0.3f;

VornUtils::Audio::AudioManager& Audio() { return VornUtils::Audio::AudioManager::Instance(); }

void Show(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void Report(const char* what) {
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("UISlotsWnd", "ADSPos", what);
}

}  // namespace

void UISlotsWnd::onCreate() {
    // The states the buttons come back to whenever the window closes.
    if (startBtn) startBtnShown_ = startBtn->activeSelf();
    if (AdBtnObj) adBtnShown_ = AdBtnObj->activeSelf();
}

void UISlotsWnd::onDisable() {
    // Put away without a close of its own (the scene ending): nothing may keep sounding.
    CancelRoll();
    // After Close has run, open_ is already false, so the close event is not dispatched a second
    // time.
    if (!open_) return;
    open_ = false;
    RestoreButtons();
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

bool UISlotsWnd::IsAwaitingAnswer() const {
    return open_ && !(uIPopAnimate && uIPopAnimate->IsClosing());
}

int UISlotsWnd::Draw(int lo, int hi) {
    if (draw) return draw(lo, hi);
    // Range gets hi + 1 to keep hi itself reachable: Draw(1, 100) asks for Range(1, 101).
    return VornUtils::MyRandom::Instance().Range(lo, hi + 1);
}

void UISlotsWnd::Init() {
    // Raised first, so stamps and video answers of earlier openings no longer match from here on.
    ++openings_;
    // Whatever an earlier opening still runs ends here.
    CancelRoll();
    // CancelRoll leaves backSeq_ alone, so a closing wait still due is stopped separately.
    eng::stopSequence(backSeq_);
    backSeq_ = {};
    RestoreButtons();
    videoPending_ = false;
    rollsThisOpening_ = 0;
    if (!gameObject()->activeSelf()) {
        gameObject()->setActive(true);
    } else if (UIPopAnimate* pop = uIPopAnimate.get()) {
        // Opened again while open or popping out: this opening pops in afresh.
        pop->callbackAction = nullptr;
        pop->PopStart();
    }
    Audio().StopBGM(false, 0.5f);
    Audio().PlayBGM(kSlotMusic, kSlotMusicVolume, false, 0.5f);
    isInRollAni = false;
    open_ = true;
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

void UISlotsWnd::OnClickClose(eng::GameObject* trans) {
    if (isInRollAni || !IsAwaitingAnswer()) return;
    if (trans) eng::tween::punchScale(trans->transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 2, 1.0f);
    Audio().Play("UiTap");
    Close();
}

void UISlotsWnd::OnClickRoll(bool isAds) {
    if (isInRollAni || !IsAwaitingAnswer()) return;
    if (!isAds) {
        ClickRollResult();
        return;
    }
    if (videoPending_) return;
    videoPending_ = true;
    Report("show");
    eng::Ref<UISlotsWnd> self(this);
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening](bool ok) {
        UISlotsWnd* w = self.get();
        if (!w) return;
        // A later opening may be waiting for a video of its own, so an old answer must not clear
        // its flag. A failed video clears it as well, which lets the player ask again.
        if (w->openings_ == opening) w->videoPending_ = false;
        if (!ok) return;
        // Marked and reported for a watched video even when the checks below then refuse the roll.
        DataManager::Instance().MarkAdsTime();
        Report("succes");
        // A video that answers after its opening closed, or during another roll, rolls nothing.
        if (w->openings_ != opening || w->isInRollAni || !w->IsAwaitingAnswer()) return;
        w->ClickRollResult();
    });
}

void UISlotsWnd::ClickRollResult() {
    // The free roll is one per opening; what follows costs a video.
    Show(startBtn.get(), false);
    const int outcome = Roll();
    Audio().Play("putslots");
    if (Audio().canPlaySound)
        if (eng::AudioSource* loop = rotateLoopAs.get()) loop->emitter().play();
    Show(AdBtnObj.get(), false);
    // With kNothing no sequence was started that could end the roll later, so it ends at once.
    // This has to follow the hiding above, because EndRoll shows the video button again.
    if (outcome == kNothing) EndRoll();
}

// Walks the running sums and takes the first one strictly above the draw; a draw equal to a sum
// moves on to the next outcome. The creation weights give sums 1, 65, 110, 112 and 115, so a draw
// of 64 yields outcome 1 (65 > 64) and a draw of 65 yields outcome 2 (110 > 65).
int UISlotsWnd::Rand(const std::vector<int>& weights) {
    const int r = Draw(1, kDrawMax);
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return static_cast<int>(i);
    }
    eng::log::warnf(kLogContext, "no running sum of the weights [{}] passes the draw {}; the roll wins nothing",
                    fmt::join(weights, ", "), r);
    return kNothing;
}

int UISlotsWnd::Roll() {
    // A roll owns the machine: whatever an earlier one still had due ends here.
    for (eng::SequenceHandle* h : {&putSeq_, &lightSeq_, &backSeq_}) {
        // After a win the video button is back at 8 s, while the steps that close the window run
        // until 9.5 s. Without this stop, a new roll started in between would still have the old
        // closing steps pending.
        eng::stopSequence(*h);
        *h = {};
    }
    ++rolls_;
    ++rollsThisOpening_;
    rollRunning_ = true;
    const Stamp stamp{openings_, rolls_};
    ShowLamps({});
    int o = Rand(SlotsProbability);
    const bool full = GameSave::Data().isFull;
    eng::log::infof(kLogContext, "roll {}: outcome {}, isFull {}", rollsThisOpening_, o, full);
    // Close to a big prize: the coin and the first chip prize do not come up.
    if (full && (o == 1 || o == 2)) o = kNoWin;
    lastOutcome_ = o;
    if (o >= 1 && o <= 4) {
        // Icons count from 0 and winning outcomes from 1: outcome 3 stops all three reels on icon
        // 2.
        lastIcons_ = {o - 1, o - 1, o - 1};
        lightSeq_ = eng::startSequence(this, LightShow(o, stamp));
        SpinReel(scroll_L.get(), o - 1, kWinSpin[0], kTurns[0], stamp);
        SpinReel(scroll_C.get(), o - 1, kWinSpin[1], kTurns[1], stamp);
        SpinReel(scroll_R.get(), o - 1, kWinSpin[2], kTurns[2], stamp);
        putSeq_ = eng::startSequence(this, put(kWinSpin[2], stamp));
    } else if (o == kNoWin) {
        std::array<int, 3> icons{Draw(0, 3), Draw(0, 3), Draw(0, 3)};
        if (icons[0] == icons[1] && icons[1] == icons[2]) {
            // Never three equal without a prize: one reel shows the next icon.
            const int c = Draw(0, 2);
            // The supplied draw function may return anything, so a reel number outside 0 to 2
            // falls back to the left reel. Three 2s with c = 1 become 2, 3, 2.
            icons[static_cast<std::size_t>(c < 0 || c > 2 ? 0 : c)] = icons[0] + 1;
            backSeq_ = eng::startSequence(this, BackToGameUI(stamp));
        }
        lastIcons_ = icons;
        SpinReel(scroll_L.get(), icons[0], kNoWinSpin[0], kTurns[0], stamp);
        SpinReel(scroll_C.get(), icons[1], kNoWinSpin[1], kTurns[1], stamp);
        SpinReel(scroll_R.get(), icons[2], kNoWinSpin[2], kTurns[2], stamp);
        putSeq_ = eng::startSequence(this, put(kNoWinSpin[2], stamp));
    } else {
        lastIcons_ = {-1, -1, -1};
    }
    return o;
}

void UISlotsWnd::SpinReel(UIIconScroll* reel, int icon, float seconds, int turns, Stamp s) {
    if (!reel) {
        eng::log::warn(kLogContext, "a reel is missing; it does not spin");
        return;
    }
    eng::Ref<UISlotsWnd> self(this);
    // The stop sound hangs on the tween's end and is checked against the stamp, so a reel of an
    // outdated roll stays silent.
    reel->DoScrollTo(icon, seconds, turns).onComplete([self, s] {
        if (UISlotsWnd* w = self.get(); w && w->Current(s)) Audio().Play("marvisk_main_lkmn1e");
    });
}

// Blocks roll and close presses through isInRollAni until t, the last reel's stopping time, then
// lets EndRoll free the machine. If the stamp no longer matches, it leaves without touching
// anything, since the flags then belong to a newer roll or a closed window.
eng::Sequence UISlotsWnd::put(float t, Stamp s) {
    if (VornUtils::UISwitchChild* look = switchChild.get()) look->index(1);
    isInRollAni = true;
    co_await eng::wait(t);
    if (!Current(s)) co_return;
    EndRoll();
    Audio().Play("addAward");
}

void UISlotsWnd::EndRoll() {
    StopLoop();
    isInRollAni = false;
    if (VornUtils::UISwitchChild* look = switchChild.get()) look->index(0);
    Show(AdBtnObj.get(), true);
    // rollRunning_ is shared with CancelRoll, so a roll that ends here and is cancelled afterwards
    // is counted once.
    if (rollRunning_) {
        rollRunning_ = false;
        ++rewards::CycleStats::Get().rolls;
    }
}

eng::Sequence UISlotsWnd::LightShow(int index, Stamp s) {
    ShowLamps({0});
    co_await eng::wait(kWinSpin[0]);
    if (!Current(s)) co_return;
    ShowLamps({1});
    // The waits are differences between the reels' stopping times: 3 s, then 5 - 3 = 2 s, then 8 -
    // 5 = 3 s, which adds up to the right reel's 8 s.
    co_await eng::wait(kWinSpin[1] - kWinSpin[0]);
    if (!Current(s)) co_return;
    ShowLamps({2, 3});
    co_await eng::wait(kWinSpin[2] - kWinSpin[1]);
    if (!Current(s)) co_return;
    ShowLamps({0, 1, 2});
    OpenReward(index);
    co_await eng::wait(kHandOverWait);
    if (!Current(s)) co_return;
    backSeq_ = eng::startSequence(this, BackToGameUI(s));
}

void UISlotsWnd::OpenReward(int index) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        eng::log::error(kLogContext, fmt::format("outcome {}: no window manager to open the reward window", index));
        return;
    }
    if (index == kCoins) {
        // Read once and captured, so the amount given to the reward window is the one paid: 50
        // coins pay 100 through the first callback or 50 through the second.
        const int coins = DataManager::Instance().coinAddNum();
        ui->OpenWindow<UIGetReward>([coins](UIGetReward* w) {
            w->Init(0, coins, -1, [coins] { rewards::PayMinigameCoins(2.0f * static_cast<float>(coins)); },
                    [coins] { rewards::PayMinigameCoins(static_cast<float>(coins)); }, false);
        });
        return;
    }
    // Expects index 2 to 4: outcome 2 reads entry 0, prize 4. Coins have returned above, and Roll
    // starts LightShow for outcomes 1 to 4 only.
    const int prize = kChipPrizes[static_cast<std::size_t>(index - 2)];
    ui->OpenWindow<UIGetReward>([prize](UIGetReward* w) {
        w->Init(1, 1, prize, [prize] { rewards::GrantChips(prize, 1); }, nullptr, true);
    });
}

eng::Sequence UISlotsWnd::BackToGameUI(Stamp s) {
    co_await eng::wait(kCloseWait);
    if (!Current(s)) co_return;
    Close();
}

// Leaves backSeq_ running on purpose of order: BackToGameUI reaches this through Close from inside
// that very sequence. A closing wait left behind by another close fails its Current check, as
// open_ is false by then.
void UISlotsWnd::CancelRoll() {
    eng::stopSequence(putSeq_);
    eng::stopSequence(lightSeq_);
    putSeq_ = lightSeq_ = {};
    for (UIIconScroll* reel : {scroll_L.get(), scroll_C.get(), scroll_R.get()})
        if (reel) eng::tween::kill(reel->gameObject());
    StopLoop();
    isInRollAni = false;
    if (VornUtils::UISwitchChild* look = switchChild.get()) look->index(0);
    // A roll the window closes on has its result: its outcome was decided and nothing more comes of it.
    if (rollRunning_) {
        rollRunning_ = false;
        ++rewards::CycleStats::Get().rolls;
    }
}

void UISlotsWnd::Close() {
    if (!IsAwaitingAnswer()) return;
    CancelRoll();
    open_ = false;
    videoPending_ = false;
    eng::Ref<UISlotsWnd> self(this);
    const int opening = openings_;
    // The buttons come back once the closing has finished, unless the window was opened again
    // meanwhile; Init has then restored them itself, and a roll may have hidden one since.
    rewards::CloseWindow(uIPopAnimate.get(), gameObject(), [self, opening] {
        if (UISlotsWnd* w = self.get(); w && w->openings_ == opening && !w->open_) w->RestoreButtons();
    });
    Audio().PlayBGM(kGameMusic, kGameMusicVolume, false, 0.5f);
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
}

void UISlotsWnd::RestoreButtons() {
    Show(startBtn.get(), startBtnShown_);
    Show(AdBtnObj.get(), adBtnShown_);
}

void UISlotsWnd::ShowLamps(std::vector<int> groups) {
    if (VornUtils::UIDisplayList* lamps = lightList.get()) lamps->SetDisplay(groups);
}

void UISlotsWnd::StopLoop() {
    if (eng::AudioSource* loop = rotateLoopAs.get()) loop->emitter().stop();
}
