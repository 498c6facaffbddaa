/*
 * Hands out a ticket's prize through the reward window, whose callbacks do the granting, or
 * directly when there is no window manager. The callbacks hold copies of code and amount, so they
 * do not depend on the ticket that asked.
 */
#include "ui/rewards/ticket/ticket_payout.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "ui/rewards/reward_popups/reward_grants.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"

namespace rewards {

void OpenTicketReward(int code, int amount) {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) {
        // No window to claim in: the prize is paid all the same, and nothing is left to resume the game.
        eng::log::warnf("UITicket", "no window manager; prize {} paid at once", code);
        if (code == 9) PayMinigameCoins(static_cast<float>(amount));
        else GrantChips(code, amount);
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnWindowClose,
                                            static_cast<eng::GameObject*>(nullptr));
        return;
    }
    if (code == 9) {
        const float coins = static_cast<float>(amount);
        ui->OpenWindow<UIGetReward>([coins, amount](UIGetReward* w) {
            // For an amount of 500 the first callback pays 1000 and the second 500; one of them is
            // meant for each answer.
            w->Init(0, amount, -1, [coins] { PayMinigameCoins(2 * coins); }, [coins] { PayMinigameCoins(coins); },
                    false);
        });
        return;
    }
    ui->OpenWindow<UIGetReward>([code, amount](UIGetReward* w) {
        // A chip has one outcome, so the second callback is null and nothing is doubled.
        w->Init(1, amount, code, [code, amount] { GrantChips(code, amount); }, nullptr, true);
    });
}

}  // namespace rewards
