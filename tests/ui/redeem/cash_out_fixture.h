// The two cash-out windows in the real "Main": opened from the currency bar by
// pointer, typed into as a player types (a press focuses a field, then text).
#pragma once

#include <string>

#include "engine/ui/keyboard.h"
#include "engine/ui/text_field.h"
#include "ui/redeem/ui_coin_tx_wnd.h"
#include "ui/redeem/ui_with_crash_wnd.h"
#include "ui/rewards/cycle_fixture.h"

namespace cashouttest {

class CashOutTest : public cycletest::CycleTest {
protected:
    static eng::ui::PushButton* buttonBelow(eng::Component* root, const char* name) {
        eng::GameObject* go = findBelow(root->transform(), name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->getComponent<eng::ui::PushButton>() : nullptr;
    }
    // Presses a bar button and lets the window pop in.
    template <class W>
    W* openFromBar(const char* name) {
        press(buttonBelow(window<UIMoneyWnd>(), name));
        stepSeconds(0.8);
        W* w = eng::findObjectOfType<W>(true);
        EXPECT_TRUE(shown(w)) << name;
        return w;
    }
    UICoinTxWnd* openCoinTx() { return openFromBar<UICoinTxWnd>("GreenTXBtn"); }
    UIWithCrashWnd* openWithdraw() { return openFromBar<UIWithCrashWnd>("TXbarBtn"); }

    // Press and step until a side panel's opening has ended.
    static void pressAndSettle(const eng::Component* b) {
        press(b);
        stepSeconds(0.8);
    }
    // Focuses the field by a press, replaces its text by typing.
    static void typeInto(eng::ui::TextField* field, const std::string& text) {
        press(field);
        eng::ui::injectKey(eng::ui::Key::A, {false, true});
        eng::ui::injectKey(eng::ui::Key::Backspace);
        if (!text.empty()) eng::ui::injectText(text);
        step(2);
    }
    static void fillForm(UIWithCrashWnd* w, const std::string& first, const std::string& last,
                         const std::string& email) {
        typeInto(w->fistNameInput.get(), first);
        typeInto(w->lastNameInput.get(), last);
        typeInto(w->emailInput.get(), email);
    }
    static bool panelShown(const eng::Ref<UIPopAnimate>& p) { return p && p->gameObject()->activeInHierarchy(); }
};

}  // namespace cashouttest
