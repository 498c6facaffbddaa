/*
 * Closes the start window on its button and begins the level through GameRoot, which is taken from
 * the assigned reference or else searched for in the scene.
 */
#include "ui/rewards/ui_tar_level_wnd.h"

#include "core/level/game_root.h"
#include "core/tables/csv_manager.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "framework/audio/audio_manager.h"
#include "ui/rewards/window_close.h"

void UITarLevelWnd::onDisable() {
    // An empty list is set on every disable, so no earlier selection is carried into the next
    // showing.
    if (VornUtils::UIDisplayList* list = particList.get()) list->SetDisplay(std::vector<int>{});
}

GameRoot* UITarLevelWnd::Root() {
    GameRoot* root = gameRoot.get();
    return root ? root : eng::findObjectOfType<GameRoot>();
}

void UITarLevelWnd::OnClickBtn(eng::GameObject* trans) {
    if (!trans) return;
    VornUtils::Audio::AudioManager::Instance().Play("btn_click");
    if (trans->name() != "Begin_Btn") return;
    if (popAnimate && popAnimate->IsClosing()) return;
    rewards::CloseWindow(popAnimate.get(), gameObject());
    TapToStart();
}

void UITarLevelWnd::TapToStart() {
    // Nothing in this class clears the flag again, so later calls do not begin the level twice.
    if (hasTouchStart) return;
    hasTouchStart = true;
    if (GameRoot* root = Root()) {
        root->GameLevelBegin();
    } else {
        eng::log::error("UITarLevelWnd", "no GameRoot in the scene; the level does not begin");
    }
}

void UITarLevelWnd::GameInit() {
    if (GameRoot* root = Root()) root->Init();
}

float UITarLevelWnd::GetAddGrenCoinNumFromList(float usdCoin) {
    // Without a CsvManager the amount is 0.
    return CsvManager::Instance ? CsvManager::Instance->GetGreenCoinAddNum(usdCoin) : 0.0f;
}
