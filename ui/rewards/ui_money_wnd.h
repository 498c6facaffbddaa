// The currency bar at the top of the game: shows the coin and green-coin
// balances and is the one place every reward is credited through. A credit
// changes the save record and saves it at once; the counters catch up a second
// later. This version credits and saves; the counters and coin flights come with
// the full bar.
//
//   if (auto* bar = VornUtils::UIManager::Instance->GetWindow<UIMoneyWnd>()) bar->AddCoin(30);
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

class UIMoneyWnd : public eng::Component {
public:
    static constexpr float kCounterDelay = 1.0f;

    std::string typeName() const override { return "UIMoneyWnd"; }
    void onEnable() override;
    void onDisable() override;

    // Credits coins (saved at once) and starts the bar's catch-up.
    void AddCoin(float addnub);
    // Credits green coins (saved at once) and starts the bar's catch-up.
    void AddGreenCoin(float addnub);

    // The bar from the window manager, shown; none (logged) when the scene has none.
    static UIMoneyWnd* Get();
    // Credits through the bar when there is one, else straight into the record
    // (logged), so a payout is never lost.
    static void Pay(float coins);

private:
    eng::Sequence _AddCoin(float addnub);
    eng::Sequence _AddGreenCoin(float addnub);
};
