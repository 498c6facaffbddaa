// The currency bar: coins and green coins with their rolling numbers and the cash-out buttons.
#include "scenes/level_cycle_windows.h"

#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "scenes/window_parts.h"
#include "ui/rewards/ui_money_wnd.h"

namespace cubemerge {

using namespace parts;

// Builds the bar as a detached tree with no parent and returns its root. The UIMoneyWnd component
// is added early, but its fields are filled piece by piece as the widgets they refer to are made.
eng::GameObject* buildMoneyBar() {
    eng::ui::RectNode* rootNode = make::node(nullptr, "UIMoneyWnd");
    rootNode->stretchToParent();
    eng::GameObject* root = rootNode->gameObject();
    // Kept inactive until the end, so the window does not go live while its rollers and flights
    // are still unset.
    root->setActive(false);
    Transform* t = root->transform();
    auto* bar = root->addComponent<UIMoneyWnd>();

    // The coin side hangs from the top left corner and the green side mirrors it from the top
    // right, with x offsets of 250 and -250.
    auto* coinPill = image(t, "CoinBar", "ui/bar_bg", {0, 1}, {250, -80}, {420, 96});
    auto* coinIcon = image(coinPill->transform(), "CoinIcon", "ui/coin", {0, 0.5f}, {40, 0}, {96, 96});
    auto* coinText = text(coinPill->transform(), "CoinNub", "0", 46, Color::white(), {0.5f, 0.5f}, {30, 0}, {300, 80});
    bar->_uiRollCoinNub = roller(coinText, VALUE_TYPE::THOUSAND_SEPARATOR);

    auto* greenPill = image(t, "GreenBar", "ui/bar_bg", {1, 1}, {-250, -80}, {420, 96});
    auto* greenIcon = image(greenPill->transform(), "GreenIcon", "ui/green_coin", {0, 0.5f}, {40, 0}, {96, 96});
    auto* greenText = text(greenPill->transform(), "GreenNub", "$0.00", 46, Color::white(), {0.5f, 0.5f}, {30, 0},
                           {300, 80});
    bar->_uiRollGreenNub = roller(greenText, VALUE_TYPE::FIXED_2, "${{0}}");

    // The cash-out buttons: "TXbarBtn" the withdrawal window, "GreenTXBtn" the offers.
    auto* cashOut = button(t, "TXbarBtn", "$bar_cash_out", "ui/button_green", {1, 1},
                           {-250, -175}, {300, 76}, 34);
    // A child of the cash-out button, so the amount moves and hides with it.
    auto* usdText = text(cashOut->transform(), "UsdNub", "$0.00", 30, Color::white(), {0.5f, 0},
                         {0, -22}, {300, 40});
    bar->_uiRollUsdNub = roller(usdText, VALUE_TYPE::FIXED_2, "${{0}}");
    button(t, "GreenTXBtn", "$bar_exchange", "ui/button_orange", {0, 1}, {250, -175},
           {300, 76}, 34);
    // Each handler copies this reference and checks it on a press, so a click that comes after the
    // window is gone does nothing.
    eng::Ref<UIMoneyWnd> ref(bar);
    for (const char* name : {"TXbarBtn", "GreenTXBtn"}) {
        // The result of find is used unchecked: these names must match the buttons created above.
        // Both share OnClickBtn, which receives the pressed object to tell them apart.
        auto* b = t->find(name)->gameObject()->getComponent<eng::ui::PushButton>();
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UIMoneyWnd* w = ref.get()) w->OnClickBtn(&pressed); });
    }
    // The flights take the two icons as arguments, so they have to be made after the pills.
    bar->_CoinFly = overHud(flyTo(t, "CoinFly", kFlyCoin, coinIcon->gameObject(), 8));
    bar->_grennFly = overHud(flyTo(t, "GreenFly", kFlyGreenCoin, greenIcon->gameObject(), 8));
    root->setActive(true);
    return root;
}

}  // namespace cubemerge
