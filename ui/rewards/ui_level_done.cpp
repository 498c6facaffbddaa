#include "ui/rewards/ui_level_done.h"

#include <fmt/format.h>

#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "core/tables/data_manager.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "framework/utils/my_random.h"
#include "services/analytics/analytics_wrapper.h"
#include "stand_ins/ui_guide.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/window_adverts.h"
#include "ui/rewards/window_close.h"

namespace {

constexpr const char* kLogContext = "UILevelDone";

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->setActive(on);
}

void SetLabelAlpha(eng::Component* button, float alpha) {
    if (!button) return;
    if (eng::ui::Label* l = rewards::ButtonLabel(button->gameObject())) {
        // A fade of an earlier opening must not carry on over this setting.
        eng::tween::kill(l);
        l->setAlpha(alpha);
    }
}

using rewards::ShowInterstitial;

}  // namespace

void UILevelDone::onStart() {
    if (bound_) return;
    bound_ = true;
    eng::Ref<UILevelDone> self(this);
    if (eng::ui::PushButton* b = getBtnInGuide.get())
        b->addClickHandler([self] { if (UILevelDone* w = self.get()) w->OnClickGetBtnInGuide(); });
    if (eng::ui::PushButton* b = noBtn.get())
        b->addClickHandler([self] { if (UILevelDone* w = self.get()) w->ClickNoBtn(); });
    if (eng::ui::PushButton* b = doubleGetNoBtn.get())
        b->addClickHandler([self] { if (UILevelDone* w = self.get()) w->ClickDoubleNoBtn(); });
}

void UILevelDone::onDisable() {
    if (VornUtils::UIDisplayList* list = _uiDisPlayList.get()) list->SetDisplay(std::vector<int>{});
    if (!open_) return;
    open_ = false;
    Resume(gameObject());
}

void UILevelDone::Resume(eng::GameObject* window) {
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, window);
}

float UILevelDone::DrawBonus() {
    std::array<float, 8> amounts{};
    for (std::size_t i = 0; i < kGreenBonus.size(); ++i) amounts[i] = kGreenBonus[i];
    amounts.back() = static_cast<float>(DataManager::Instance().coinAddNum());
    return VornUtils::MyRandom::Instance().ListWeight(amounts, std::span<const int>(kBonusWeights));
}

bool UILevelDone::ClaimWantsAdvert() {
    return GameSave::Data().Level >= kClaimAdvertFromLevel &&
           DataManager::Instance().SecondsSinceAdsTime() >= kClaimAdvertGapSeconds;
}

void UILevelDone::Init(bool levelUp) {
    ++openings_;
    answered_ = false;
    if (!gameObject()->activeSelf()) {
        gameObject()->setActive(true);
    } else if (UIPopAnimate* pop = _uipoAnimate.get(); pop && pop->IsClosing()) {
        // Opened again while the last answer pops it out (the arena moved on
        // meanwhile): this opening pops in afresh instead of vanishing with it.
        pop->callbackAction = nullptr;
        pop->PopStart();
    }
    open_ = true;
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());

    SetLabelAlpha(doubleGetNoBtn.get(), 0.0f);
    num = 0.0f;
    if (VornUtils::UIDisplayList* list = _uiDisPlayList.get()) list->SetDisplay(std::vector<int>{0, 2});
    VornUtils::Audio::AudioManager::Instance().Play("getAwardWow");

    Show(getBtn.get(), false);
    Show(getBtnInGuide.get(), false);
    Show(doubleGetBtn.get(), false);
    Show(doubleGetNoBtn.get(), false);
    if (VornUtils::UISwitchChild* grid = coinGrid.get()) grid->index(0);
    if (GameSave::Data().completTutorial) {
        Show(getBtn.get(), true);
    } else {
        Show(getBtnInGuide.get(), true);
    }
    isLevelUp = levelUp;
    if (isLevelUp) {
        ShowLevelComplete();
    } else {
        ShowBonus();
    }
}

void UILevelDone::ShowLevelComplete() {
    const int level = GameSave::Data().Level;
    const float green = CsvManager::Instance ? CsvManager::Instance->GetGreenCoinAddNumByLevel(level) : 0.0f;
    if (eng::ui::Label* label = numTex.get()) label->setText(fmt::format("+${:.2f}", green));
    UIGameWnd* hud = UIGameWnd::Instance();
    if (hud) hud->LevelUpRefreshTargetIcon();
    if (VornUtils::UISwitchChild* title = titleGrid.get()) {
        title->index(0);
        // The reached tier: the first grandchild of look 0 shows its picture, a label under it its number.
        eng::Transform* look = title->transform()->childCount() > 0 ? title->transform()->child(0) : nullptr;
        eng::Transform* tier = look && look->childCount() > 0 ? look->child(0) : nullptr;
        if (tier) {
            if (auto* picture = tier->gameObject()->getComponent<eng::ui::Picture>()) {
                const int index = level - 3;
                if (hud && index >= 0 && index < static_cast<int>(hud->sprite.size()))
                    picture->setSprite(hud->sprite[static_cast<std::size_t>(index)]);
            }
            if (auto* label = tier->gameObject()->getComponentInChildren<eng::ui::Label>(true)) {
                if (CsvManager::Instance) label->setText(CsvManager::Instance->GetLevelData(level - 1).Nub);
            }
        }
    }
}

void UILevelDone::ShowBonus() {
    num = DrawBonus();
    if (VornUtils::UISwitchChild* title = titleGrid.get()) title->index(1);
    const float coinStep = static_cast<float>(DataManager::Instance().coinAddNum());
    if (num != coinStep) {
        if (eng::ui::Label* label = numTex.get()) label->setText(fmt::format("+${}", num));
        return;
    }
    if (VornUtils::UISwitchChild* grid = coinGrid.get()) grid->index(1);
    if (eng::ui::Label* label = numTex.get()) label->setText(fmt::format("+{}", static_cast<int>(num)));
    Show(getBtn.get(), false);
    Show(doubleGetBtn.get(), true);
    Show(doubleGetNoBtn.get(), true);
    eng::startSequence(this, DeclineFadeIn(openings_));
}

eng::Sequence UILevelDone::DeclineFadeIn(int opening) {
    co_await eng::wait(kDeclineDelay);
    if (opening != openings_ || answered_) co_return;
    eng::ui::Label* label = doubleGetNoBtn ? rewards::ButtonLabel(doubleGetNoBtn->gameObject()) : nullptr;
    if (!label) co_return;
    eng::Ref<eng::ui::Label> ref(label);
    eng::tween::tweenFloat([ref] { return ref ? ref->color().a : 1.0f; },
                           [ref](float a) { if (ref) ref->setAlpha(a); }, 1.0f, kDeclineFade)
        .target(label);
}

bool UILevelDone::TakeAnswer() {
    if (!open_ || answered_) return false;
    if (_uipoAnimate && _uipoAnimate->IsClosing()) return false;
    answered_ = true;
    return true;
}

void UILevelDone::Close(std::function<void()> action) {
    rewards::CloseWindow(_uipoAnimate.get(), gameObject(), std::move(action));
}

void UILevelDone::BeginLevel() {
    GameRoot* root = gameRoot.get();
    if (!root) root = eng::findObjectOfType<GameRoot>();
    if (!root) {
        eng::log::error(kLogContext, "no GameRoot in the scene; the next level does not begin");
        return;
    }
    root->Init();
    root->GameLevelBegin();
}

void UILevelDone::OnClickBtn() {
    if (!TakeAnswer()) return;
    if (ClaimWantsAdvert()) ShowInterstitial();
    if (isLevelUp) {
        const int level = GameSave::Data().Level;
        const float green = CsvManager::Instance ? CsvManager::Instance->GetGreenCoinAddNumByLevel(level) : 0.0f;
        eng::Ref<UILevelDone> self(this);
        Close([self] { if (UILevelDone* w = self.get()) w->BeginLevel(); });
        // Paid and no longer owed in one save: a quit can neither lose nor repeat it.
        GameSave::Data().owedLevelReward = false;
        UIMoneyWnd::PayGreen(green);
        rewards::CycleStats::Get().LevelRewardPaid();
    } else {
        Close();
        if (num != static_cast<float>(DataManager::Instance().coinAddNum())) UIMoneyWnd::PayGreen(num);
    }
    GameSave::Save();
}

void UILevelDone::OnClickGetBtnInGuide() {
    if (!TakeAnswer()) return;
    const float green = CsvManager::Instance ? CsvManager::Instance->GetGreenCoinAddNumByLevel(GameSave::Data().Level)
                                             : 0.0f;
    Close([] {
        VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
        if (UIGuide* guide = ui ? ui->GetWindow<UIGuide>() : nullptr) {
            guide->GoToStep1();
        } else {
            eng::log::warn(kLogContext, "the scene has no UIGuide; the guide does not lead on");
        }
    });
    if (isLevelUp) GameSave::Data().owedLevelReward = false;
    UIMoneyWnd::PayGreen(green);
    if (isLevelUp) rewards::CycleStats::Get().LevelRewardPaid();
    GameSave::Save();
    Resume(gameObject());
}

void UILevelDone::OnClickDoubleGetBtn() {
    if (!TakeAnswer()) return;
    SetLabelAlpha(doubleGetNoBtn.get(), 0.0f);
    Show(doubleGetNoBtn.get(), false);
    VornNative::Analytics::AnalyticsWrapper::Instance().Report("UILevelDone", "ADSPos", "show");
    // The doubled coins are paid at the press whatever the video does; its success only stamps the time.
    rewards::ShowRewardVideo([](bool ok) {
        if (!ok) return;
        DataManager::Instance().MarkAdsTime();
        VornNative::Analytics::AnalyticsWrapper::Instance().Report("UILevelDone", "ADSPos", "succes");
    });
    Close();
    UIMoneyWnd::Pay(num * 2.0f);
    GameSave::Save();
    Resume(gameObject());
}

void UILevelDone::ClickDoubleNoBtn() {
    if (!TakeAnswer()) return;
    SetLabelAlpha(doubleGetNoBtn.get(), 0.0f);
    Show(doubleGetNoBtn.get(), false);
    Close();
    ShowInterstitial();
    UIMoneyWnd::Pay(num);
    GameSave::Save();
    Resume(gameObject());
}

void UILevelDone::ClickNoBtn() {
    if (!TakeAnswer()) return;
    SetLabelAlpha(noBtn.get(), 0.0f);
    VornUtils::Audio::AudioManager::Instance().Play("UiTap");
    ShowInterstitial();
    if (isLevelUp) {
        eng::Ref<UILevelDone> self(this);
        Close([self] { if (UILevelDone* w = self.get()) w->BeginLevel(); });
        // Declined: nothing is owed any more.
        GameSave::Data().owedLevelReward = false;
        GameSave::Save();
    } else {
        Close();
    }
    Resume(gameObject());
}
