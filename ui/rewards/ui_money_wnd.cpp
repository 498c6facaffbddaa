#include "ui/rewards/ui_money_wnd.h"

#include "core/arena/block_manager.h"
#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "stand_ins/ui_begin_tutorial.h"

namespace {
constexpr const char* kLogContext = "UIMoneyWnd";
}

void UIMoneyWnd::onEnable() {
    VornEvents::GlobalEvent::Addlistener<float>(VornEvents::GlobalEvents::GET_COIN, this, &UIMoneyWnd::AddGreenCoin);
}

void UIMoneyWnd::onDisable() {
    VornEvents::GlobalEvent::Removelistener<float>(VornEvents::GlobalEvents::GET_COIN, this, &UIMoneyWnd::AddGreenCoin);
}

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
    GameSave::Data().Coin += coins;
    GameSave::Save();
}

void UIMoneyWnd::AddCoin(float addnub) {
    // The credit itself never waits on the bar being shown.
    GameSave::Data().Coin += addnub;
    GameSave::Save();
    eng::startSequence(this, _AddCoin(addnub));
}

void UIMoneyWnd::AddGreenCoin(float addnub) {
    GameSave::Data().USDCoin += addnub;
    GameSave::Save();
    VornUtils::Audio::AudioManager::Instance().Play("gold_get");
    eng::startSequence(this, _AddGreenCoin(addnub));
}

eng::Sequence UIMoneyWnd::_AddCoin(float) {
    co_await eng::wait(kCounterDelay);
    GameSave::SaveData& data = GameSave::Data();
    const BlockManager* arena = BlockManager::Instance;
    if (!data.completTutorial && arena && !arena->isFirstFire) {
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) ui->GetWindow<UIBeginTutorial>();
        // Saved by the next save.
        data.completTutorial = true;
    }
}

eng::Sequence UIMoneyWnd::_AddGreenCoin(float) { co_await eng::wait(kCounterDelay); }
