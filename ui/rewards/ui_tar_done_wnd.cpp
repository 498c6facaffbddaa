/*
 * Carries a won level over to its reward. Init counts the win, empties the arena, closes a loss
 * still on screen and starts HandOver, which waits, clears isInWining and opens UILevelDone from
 * the closing callback.
 */
#include "ui/rewards/ui_tar_done_wnd.h"

#include "core/arena/block_manager.h"
#include "core/level/game_manager.h"
#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "framework/audio/audio_manager.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/cycle_stats.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_lose_wnd.h"
#include "ui/rewards/window_close.h"

void UITarDoneWnd::Init() {
    ++openings_;
    ++rewards::CycleStats::Get().levelsWon;
    if (!gameObject()->activeSelf()) gameObject()->setActive(true);
    if (VornUtils::UISwitchChild* look = switchChild.get()) look->index(1);
    if (BlockManager* arena = BlockManager::Instance) {
        arena->ResetData();
    } else {
        eng::log::warn("UITarDoneWnd", "no BlockManager in the scene; the arena is not emptied");
    }
    eng::startSequence(this, HandOver(openings_));
    // A loss still on screen is over: the level was won.
    if (UILoseWnd* lose = eng::findObjectOfType<UILoseWnd>(); lose && lose->IsOpen()) lose->CloseForWin();
    const int level = GameSave::Data().Level;
    // True for levels 11, 15, 19 and so on: at 15, (15 - 10) % 4 is 1.
    if (level > 10 && (level - 10) % 4 == 1) {
        // Lit by the one rule: some task open and not yet paid.
        if (UIGameWnd* hud = UIGameWnd::Instance()) hud->OnFreshPoint();
    }
    VornUtils::Audio::AudioManager::Instance().Play("getAward");
}

eng::Sequence UITarDoneWnd::HandOver(int opening) {
    co_await eng::wait(kHandOverSeconds);
    // A second Init during the wait leaves two sequences running; only the one with the newest
    // number hands over, so the reward opens once.
    if (opening != openings_) co_return;
    if (GameManager::Instance) GameManager::Instance->isInWining = false;
    rewards::CloseWindow(popani.get(), gameObject(), [] {
        if (VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get()) {
            ui->OpenWindow<UILevelDone>([](UILevelDone* reward) { reward->Init(true); });
        } else {
            // Only logged: the window has closed by now and nothing else here opens the reward.
            eng::log::error("UITarDoneWnd", "no window manager in the scene; the next level cannot begin");
        }
    });
}
