/*
 * Runs the game-over window from its opening to one answer and the restart that follows. Init
 * begins an opening, and OnClickBtn sends a press, by the button object's name, to Continue or
 * StartOver; both end in Restart, which differs only in whether the progress is reset. openings_
 * numbers each opening so that waits and video answers left from an earlier one can tell they are
 * out of date. answered_ makes the first answer final, and open_ falls only when the component is
 * disabled.
 */
#include "ui/rewards/ui_lose_wnd.h"

#include "core/arena/block_manager.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/singletons/ui_manager.h"
#include "services/analytics/analytics_wrapper.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {
constexpr const char* kLogContext = "UILoseWnd";
}

void UILoseWnd::Init() {
    // The game runs on under this window: a cube rolling back in and out again
    // ends a second countdown. The loss on screen is the same one; reopening
    // would restart its timeline and drop a continue video under way.
    if (open_ && !answered_) {
        eng::log::info(kLogContext, "a loss is already shown; not opened again");
        return;
    }
    // Raised before the fade starts: a fade still waiting from an earlier opening then finds
    // another number and ends.
    ++openings_;
    ++rewards::CycleStats::Get().losses;
    answered_ = false;
    videoPending_ = false;
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    open_ = true;
    const GameSave::SaveData& data = GameSave::Data();
    if (eng::ui::Label* best = BestCore.get()) best->setText(std::to_string(data.BestCore));
    if (auto* roll = _coreRolnub.get()) roll->targetValue(static_cast<float>(data.NowCore));
    _time = kThanksDelay;
    if (eng::GameObject* thanks = thanskBtn.get()) thanks->setActive(false);
    VornUtils::Audio::AudioManager::Instance().Play("game_over_cartoon");
    // The fade starts from the label's current opacity, so a reopened window has to be put back to
    // 0 before the sequence begins.
    SetStartOverAlpha(0.0f);
    eng::startSequence(this, StartOverFadeIn(openings_));
}

void UILoseWnd::onDisable() { open_ = false; }

void UILoseWnd::onUpdate() {
    // Counted whether or not the game is paused.
    if (_time <= 0) return;
    // Only the frame that takes _time from above zero to zero or below gets past the next check,
    // so the group pops in once per opening.
    _time -= eng::Time::deltaTime();
    if (_time > 0) return;
    eng::GameObject* thanks = thanskBtn.get();
    if (!thanks) return;
    thanks->setActive(true);
    thanks->transform()->setLocalScale({0.3f, 0.3f, 0.3f});
    eng::tween::scale(thanks->transform(), eng::Vec3::one(), 0.5f);
}

// The button's body and its label share one opacity, so the button is never
// shown empty; a press on its place works whatever the opacity.
void UILoseWnd::SetStartOverAlpha(float a) {
    if (!overagainBtn) return;
    if (auto* body = overagainBtn->gameObject()->getComponent<eng::ui::Picture>()) body->setAlpha(a);
    if (eng::ui::Label* l = rewards::ButtonLabel(overagainBtn->gameObject())) l->setAlpha(a);
}

// Waits out the delay, then moves the opacity from its present value to 1. The opening number and
// the button are tested after the wait, since either may have changed during it.
eng::Sequence UILoseWnd::StartOverFadeIn(int opening) {
    co_await eng::wait(kStartOverFadeDelay);
    if (opening != openings_ || !overagainBtn) co_return;
    eng::ui::Label* label = rewards::ButtonLabel(overagainBtn->gameObject());
    if (!label) co_return;
    // The tween's callbacks hold references instead of raw pointers, so each can test whether its
    // label or window still exists.
    eng::Ref<eng::ui::Label> ref(label);
    eng::Ref<UILoseWnd> self(this);
    eng::tween::tweenFloat([ref] { return ref ? ref->color().a : 1.0f; },
                           [self](float a) { if (UILoseWnd* w = self.get()) w->SetStartOverAlpha(a); }, 1.0f,
                           kStartOverFade)
        .target(label);
}

void UILoseWnd::OnClickBtn(eng::GameObject* trans) {
    if (!trans || !open_ || answered_) return;
    // A press during the out-animation is dropped, so a closing window cannot start a restart.
    if (_uipopanimate && _uipopanimate->IsClosing()) return;
    VornUtils::Audio::AudioManager::Instance().Play("btn_click");
    const std::string& name = trans->name();
    if (name == "Ad_ContinueBtn") {
        Continue();
    } else if (name == "overagainBtn") {
        StartOver();
    }
}

void UILoseWnd::Continue() {
    if (videoPending_) return;  // one video per press; its answer decides
    videoPending_ = true;
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("UILoseWnd", "ADSPos", "show");
    eng::Ref<UILoseWnd> self(this);
    const int opening = openings_;
    rewards::ShowRewardVideo([self, opening](bool ok) {
        UILoseWnd* w = self.get();
        // An answer from an earlier opening leaves before videoPending_ is touched; otherwise it
        // would release the flag while the present opening's own video is still running.
        if (!w || w->openings_ != opening) return;
        // Cleared on failure too, so the player can ask for another video.
        w->videoPending_ = false;
        // Answered meanwhile (a start over, a win) or closed: the video changes nothing.
        if (!ok || !w->open_ || w->answered_) return;
        w->answered_ = true;
        ++rewards::CycleStats::Get().continues;
        DataManager::Instance().MarkAdsTime();
        VornNative::Analytics::AnalyticsWrapper::Instance().Report("UILoseWnd", "ADSPos", "succes");
        eng::startSequence(w, w->Restart(false));
    });
}

void UILoseWnd::StartOver() {
    // Set before the advert is shown, so a second press or a late video success finds the loss
    // already answered.
    answered_ = true;
    ++rewards::CycleStats::Get().startOvers;
    rewards::ShowInterstitial();
    eng::startSequence(this, Restart(true));
}

GameRoot* UILoseWnd::Root() {
    GameRoot* root = gameroot.get();
    return root ? root : eng::findObjectOfType<GameRoot>();
}

// Empties the arena in both cases; the progress is reset and saved only for a start over. That
// happens before the wait, so the HUD and the level set up after it begin from the reset record.
eng::Sequence UILoseWnd::Restart(bool resetProgress) {
    if (BlockManager* arena = BlockManager::Instance) arena->ResetData();
    if (resetProgress) {
        if (GameManager::Instance) {
            GameManager::Instance->ResetData();
        } else {
            eng::log::error(kLogContext, "no GameManager in the scene; the progress is not reset");
        }
        // Stored now: a restart must not bring the lost progress back.
        GameSave::Save();
    }
    co_await eng::wait(kRestartGap);
    if (resetProgress) {
        if (UIGameWnd* hud = UIGameWnd::Instance()) hud->Init();
    }
    if (GameRoot* root = Root()) {
        root->Init();
        root->GameLevelBegin();
    } else {
        eng::log::error(kLogContext, "no GameRoot in the scene; the level does not begin again");
    }
    rewards::CloseWindow(_uipopanimate.get(), gameObject());
}

// An answered loss is left alone because its own Restart closes the window. Marking the loss
// answered here also makes a video that succeeds later change nothing.
void UILoseWnd::CloseForWin() {
    if (!open_ || answered_) return;
    answered_ = true;
    rewards::CloseWindow(_uipopanimate.get(), gameObject());
}
