/*
 * Credits coins and green coins to the save record and lets the counters on screen catch up. Pay
 * and PayGreen go through the bar when Get finds one and otherwise write the record themselves.
 * AddCoin and AddGreenCoin change and save the record first, then start a sequence that sends the
 * images flying and rolls the counter after a delay. The record is the only holder of the
 * balances: the sequences read it after their wait.
 */
#include "ui/rewards/ui_money_wnd.h"

#include <fmt/format.h>

#include "core/arena/block_manager.h"
#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "stand_ins/ui_begin_tutorial.h"
#include "ui/redeem/ui_coin_tx_wnd.h"
#include "ui/redeem/ui_with_crash_wnd.h"
#include "ui/rewards/cycle_stats.h"

namespace {
constexpr const char* kLogContext = "UIMoneyWnd";

void PlaySound(const char* clip) { VornUtils::Audio::AudioManager::Instance().Play(clip); }
}  // namespace

// GET_COIN credits green coins, not plain ones. onDisable has to name the same event and handler
// for the pair to match.
void UIMoneyWnd::onEnable() {
    VornEvents::GlobalEvent::Addlistener<float>(VornEvents::GlobalEvents::GET_COIN, this, &UIMoneyWnd::AddGreenCoin);
}

void UIMoneyWnd::onDisable() {
    VornEvents::GlobalEvent::Removelistener<float>(VornEvents::GlobalEvents::GET_COIN, this, &UIMoneyWnd::AddGreenCoin);
}

void UIMoneyWnd::onStart() {
    const GameSave::SaveData& data = GameSave::Data();
    if (auto* roll = _uiRollCoinNub.get()) roll->ForceSetValue(data.Coin);
    if (auto* roll = _uiRollGreenNub.get()) roll->ForceSetValue(data.USDCoin);
    if (auto* roll = _uiRollUsdNub.get()) roll->ForceSetValue(data.USDCoin);
}

// Null when either the window manager or the bar is missing, so callers must test the result. The
// one warning is shared by all callers.
UIMoneyWnd* UIMoneyWnd::Get() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    UIMoneyWnd* bar = ui ? ui->GetWindow<UIMoneyWnd>() : nullptr;
    // Said once: a scene without the bar would otherwise warn on every merge.
    static bool warned = false;
    if (!bar && !warned) {
        warned = true;
        eng::log::warn(kLogContext, "the scene has no currency bar; coins go straight into the record");
    }
    return bar;
}

void UIMoneyWnd::Pay(float coins) {
    if (UIMoneyWnd* bar = Get()) {
        bar->AddCoin(coins);
        return;
    }
    // The same credit, tally and save as AddCoin, but without a sequence, as there is no bar to
    // run it on.
    GameSave::Data().Coin += coins;
    rewards::CycleStats::Get().coinsCredited += coins;
    GameSave::Save();
}

void UIMoneyWnd::PayGreen(float greenCoins) {
    if (UIMoneyWnd* bar = Get()) {
        bar->AddGreenCoin(greenCoins);
        return;
    }
    GameSave::Data().USDCoin += greenCoins;
    rewards::CycleStats::Get().greenCredited += greenCoins;
    GameSave::Save();
}

void UIMoneyWnd::AddCoin(float addnub) {
    // The credit itself never waits on the bar being shown.
    GameSave::Data().Coin += addnub;
    rewards::CycleStats::Get().coinsCredited += addnub;
    GameSave::Save();
    eng::startSequence(this, _AddCoin(addnub));
}

void UIMoneyWnd::AddGreenCoin(float addnub) {
    GameSave::Data().USDCoin += addnub;
    rewards::CycleStats::Get().greenCredited += addnub;
    GameSave::Save();
    PlaySound("gold_get");
    eng::startSequence(this, _AddGreenCoin(addnub));
}

void UIMoneyWnd::OnClickBtn(eng::GameObject* trans) {
    if (!trans) return;
    const std::string& name = trans->name();
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (name == "TXbarBtn") {
        if (ui) ui->OpenWindow<UIWithCrashWnd>([](UIWithCrashWnd* w) { w->Init(); });
    } else if (name == "GreenTXBtn") {
        if (ui) ui->OpenWindow<UICoinTxWnd>([](UICoinTxWnd* w) { w->Init(); });
    } else {
        // An unknown name leaves without a sound; a known button still sounds when there is no
        // window manager.
        return;
    }
    if (!ui) eng::log::warn(kLogContext, fmt::format("{}: no window manager; nothing opens", name));
    PlaySound("UiTap");
}

// The amount is unnamed because the counter rolls to the balance found after the wait. With 100 in
// the record, credits of 30 and then 50 half a second later both roll to 180.
eng::Sequence UIMoneyWnd::_AddCoin(float) {
    if (VornUtils::UIImageFlyTo* fly = _CoinFly.get()) fly->Emit(0, 0).OnCompleteOnce([] { PlaySound("gold_get"); });
    co_await eng::wait(kCounterDelay);
    GameSave::SaveData& data = GameSave::Data();
    if (auto* roll = _uiRollCoinNub.get()) roll->targetValue(data.Coin);
    const BlockManager* arena = BlockManager::Instance;
    // A coin credit ends an unfinished tutorial once isFirstFire is false. The record is marked
    // complete even if no tutorial window is found.
    if (!data.completTutorial && arena && !arena->isFirstFire) {
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get())
            if (UIBeginTutorial* tutorial = ui->GetWindow<UIBeginTutorial>()) tutorial->GoNoTutorial4();
        // Stored now: a tutorial that was jumped over must not come back after a restart.
        data.completTutorial = true;
        GameSave::Save();
    }
}

eng::Sequence UIMoneyWnd::_AddGreenCoin(float) {
    if (VornUtils::UIImageFlyTo* fly = _grennFly.get()) fly->Emit(0, 0).OnCompleteOnce([] { PlaySound("Getd"); });
    co_await eng::wait(kCounterDelay);
    // Read once, so both counters showing the green balance roll to the same total.
    const float total = GameSave::Data().USDCoin;
    if (auto* roll = _uiRollGreenNub.get()) roll->targetValue(total);
    if (auto* roll = _uiRollUsdNub.get()) roll->targetValue(total);
}
