// The currency bar at the top of the game: shows the coin and green-coin
// balances and is the one place every reward is credited through. A credit
// changes the save record and saves it at once; a burst of coins flies into
// the bar and the counters roll a second later to the total of that moment.
// Coins show whole with grouping ("12,340"), green coins with two decimals
// ("$0.30"); the record keeps the amounts as they were added.
//
//   if (auto* bar = VornUtils::UIManager::Instance->GetWindow<UIMoneyWnd>()) bar->AddCoin(30);
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_roll_number.h"

class UIMoneyWnd : public eng::Component {
public:
    static constexpr float kCounterDelay = 1.0f;

    eng::Ref<VornUtils::UIImageFlyTo> _grennFly;  // green coins to the green counter
    eng::Ref<VornUtils::UIImageFlyTo> _CoinFly;   // coins to the coin counter
    eng::Ref<VornUtils::UIRollNumber> _uiRollCoinNub;
    eng::Ref<VornUtils::UIRollNumber> _uiRollGreenNub;
    eng::Ref<VornUtils::UIRollNumber> _uiRollUsdNub;  // the green balance again, elsewhere

    std::string typeName() const override { return "UIMoneyWnd"; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    // Credits coins (saved at once) and starts the bar's catch-up.
    void AddCoin(float addnub);
    // Credits green coins (saved at once) and starts the bar's catch-up.
    void AddGreenCoin(float addnub);
    // Handler of the two cash-out buttons, by the pressed button's name:
    // "TXbarBtn" opens the withdrawal window, "GreenTXBtn" the coin cash-out
    // offers, each with "UiTap".
    void OnClickBtn(eng::GameObject* trans);

    // The bar from the window manager, shown; none (logged) when the scene has none.
    static UIMoneyWnd* Get();
    // Credit through the bar when there is one, else straight into the record
    // (logged), so a payout is never lost.
    static void Pay(float coins);
    static void PayGreen(float greenCoins);

private:
    eng::Sequence _AddCoin(float addnub);
    eng::Sequence _AddGreenCoin(float addnub);
};
