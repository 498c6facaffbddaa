#include "ui/rewards/ui_level_up.h"

#include <cmath>
#include <string>

#include "core/record/game_save.h"
#include "core/tables/csv_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/window_close.h"

float UILevelUp::GetAddGrenCoinNumFromList(float coin) {
    const float table = CsvManager::Instance ? CsvManager::Instance->GetCoinAddNum(coin) : 1000.0f;
    const float card = static_cast<float>(CsvManager::CardNeedCoins.front());
    if (coin >= 0.95f * card) return 0.0f;
    if (coin >= 0.9f * card) return 100.0f;
    return table;
}

void UILevelUp::Init(int levelNub, std::function<void()> callback) {
    VornUtils::Audio::AudioManager::Instance().Play("WinSound");
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    else if (UIPopAnimate* pop = uIPopAnimate.get()) pop->PopStart();
    open_ = true;
    reward_ = GetAddGrenCoinNumFromList(GameSave::Data().Coin);
    if (eng::ui::Label* l = LevelNubTxt.get()) l->setText(std::to_string(levelNub + 1));
    if (eng::ui::Label* l = coinNubTxt.get()) l->setText("+" + std::to_string(static_cast<long long>(std::ceil(reward_))));
    closeCallBack = std::move(callback);
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowOpen, gameObject());
}

void UILevelUp::OnClickBtn() {
    if (!open_ || (uIPopAnimate && uIPopAnimate->IsClosing())) return;
    open_ = false;
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose, gameObject());
    if (closeCallBack) closeCallBack();
    rewards::CloseWindow(uIPopAnimate.get(), gameObject());
    VornUtils::Audio::AudioManager::Instance().Play("UiTap");
    UIMoneyWnd::Pay(std::ceil(reward_));
}
