// The coin cash-out offers and the withdrawal form in "Main", answered by pointer.
#include <gtest/gtest.h>

#include "cash_out_fixture.h"
#include "core/level/game_root.h"
#include "engine/ui/picture.h"
#include "framework/i18n/i18n.h"

namespace cashouttest {
namespace {

// Passes a null object through as null, so callers can chain it to a lookup.
eng::ui::Label* labelOf(eng::GameObject* go) { return go ? go->getComponentInChildren<eng::ui::Label>(true) : nullptr; }

// A currency bar button, which of the two windows it opens, and whether the game must be paused
// once that window is up.
struct BarButton {
    const char* name;
    bool isCoinTx;
    bool pauses;
};

class BarButtons : public CashOutTest, public ::testing::WithParamInterface<BarButton> {};

TEST_P(BarButtons, OpenTheirWindowWithATapAndTakeNothing) {
    const BarButton& c = GetParam();
    {
        build(6);
        GameSave::Data().Coin = 12345;
        GameSave::Data().USDCoin = 67;
        eng::ui::PushButton* b = buttonBelow(window<UIMoneyWnd>(), c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->interactable());
        // Clears earlier sounds, so the count of one below belongs to this press alone.
        eng::audio::clearRecording();
        press(b);
        stepSeconds(0.8);
        EXPECT_EQ(eng::audio::recordedPlays("UiTap"), 1);
        // The cast on the first branch gives both branches the common type Component*, which the
        // conditional expression needs.
        eng::Component* w = c.isCoinTx ? static_cast<eng::Component*>(eng::findObjectOfType<UICoinTxWnd>(true))
                                       : eng::findObjectOfType<UIWithCrashWnd>(true);
        ASSERT_TRUE(shown(w));
        // A cast across from the component side to the window interface. It gives null if the
        // window does not implement IModalWindow.
        EXPECT_EQ(VornUtils::UIManager::Instance->TopModalWindow(), dynamic_cast<VornUtils::IModalWindow*>(w));
        EXPECT_EQ(GameRoot::IsGamePaused, c.pauses);
        EXPECT_FLOAT_EQ(GameSave::Data().Coin, 12345);
        EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, 67);

        // Its back button closes it and resumes the game.
        GameRoot::IsGamePaused = true;
        // The coin window opens without pausing, so the flag was set by hand just before. Without
        // that, the check for a resumed game would pass there even if the back button did nothing.
        press(buttonBelow(w, "MainBackBtn"));
        stepSeconds(0.8);
        EXPECT_FALSE(shown(w));
        EXPECT_FALSE(GameRoot::IsGamePaused);
    }
}

INSTANTIATE_TEST_SUITE_P(Bar, BarButtons,
                         ::testing::Values(BarButton{"GreenTXBtn", true, false}, BarButton{"TXbarBtn", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashOutTest, OffersShowPayoutsAndBalancesWithTheBarFullAtTheNeed) {
    build(6);
    GameSave::Data().USDCoin = 1200;
    GameSave::Data().Coin = 250000;
    UICoinTxWnd* w = openCoinTx();
    ASSERT_NE(w, nullptr);
    const char* payouts[] = {"$ 300.00", "$ 500.00", "$ 1000.00", "$ 300", "$ 500", "$ 1000"};
    struct Bar {
        const char* text;
        float fill;
    };
    // The first three offers are measured against USDCoin and the last three against Coin. The
    // fill is balance divided by need, held at 1: 1200/300 would be 4 and shows 1, while
    // 250000/800000 is 0.3125. The text keeps the true balance even when the bar is full.
    const Bar bars[] = {{"1200/300", 1}, {"1200/500", 1}, {"1200/1000", 1},
                        {"250000/500000", 0.5f}, {"250000/800000", 0.3125f}, {"250000/1500000", 1.0f / 6}};
    ASSERT_EQ(w->txNumTextList.size(), 6u);
    eng::Transform* grid = w->itemGrid->transform();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->txNumTextList[i]->text(), payouts[i]);
        // The fill picture is two levels below the card, and the balance text is a child of the
        // fill. Moving either in the layout breaks these lookups.
        eng::Transform* fill = grid->child(i)->child(0)->child(0);
        EXPECT_NEAR(fill->gameObject()->getComponent<eng::ui::Picture>()->fillAmount(), bars[i].fill, 1e-5);
        EXPECT_EQ(fill->child(0)->gameObject()->getComponent<eng::ui::Label>()->text(), bars[i].text);
    }
}

TEST_F(CashOutTest, ExchangeShowsTheNoticeRisingAndFadingAndASecondPressRestartsIt) {
    build(6);
    // Both balances exceed the needs of the two offers pressed below (300 and 800000), so the
    // unchanged amounts at the end are not due to a lack of funds.
    GameSave::Data().USDCoin = 5000;
    GameSave::Data().Coin = 2000000;
    UICoinTxWnd* w = openCoinTx();
    ASSERT_NE(w, nullptr);
    eng::GameObject* notice = w->ReedomFaildTex.get();
    const eng::Vec3 rest = notice->transform()->localPosition();
    EXPECT_FALSE(notice->activeSelf());

    press(w->exchangeBtnList[0].get());
    EXPECT_TRUE(notice->activeSelf());
    stepSeconds(0.6);
    // Pressed again while rising: it starts again from its place.
    press(w->exchangeBtnList[4].get());
    EXPECT_NEAR(notice->transform()->localPosition().y, rest.y, 1.0f);
    // About 1.1 s after the first press but only 0.5 s after the second. An end callback left over
    // from the first run would have hidden the notice by now.
    stepSeconds(0.5);
    EXPECT_TRUE(notice->activeSelf()) << "the first run's end does not hide the second";
    stepSeconds(0.6);
    EXPECT_FALSE(notice->activeSelf()) << "gone within 1 s of the press";
    // The notice stays at the top of its rise when hidden, so each new press has to put it back at
    // its resting place first.
    EXPECT_NEAR(notice->transform()->localPosition().y, rest.y + 200, 1.0f);
    EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, 5000);
    EXPECT_FLOAT_EQ(GameSave::Data().Coin, 2000000);
    EXPECT_TRUE(shown(w)) << "the window stays";
}

TEST_F(CashOutTest, EverySidePanelCanBeLeftAndAReopeningStartsOnTheMainPanel) {
    build(6);
    // The names of the buttons that open and close a side panel; both windows use the same names.
    struct Panel {
        const char* open;
        const char* close;
    };
    for (bool coinTx : {true, false}) {
        SCOPED_TRACE(coinTx ? "coin cash-out" : "withdrawal");
        eng::Component* w = coinTx ? static_cast<eng::Component*>(openCoinTx()) : openWithdraw();
        const Panel panels[] = {{"QBtn", "IsthonCloseBtn"}, {"logBtn", "RecordCloseBtn"}};
        for (const Panel& p : panels) {
            SCOPED_TRACE(p.open);
            pressAndSettle(buttonBelow(w, p.open));
            eng::ui::PushButton* close = buttonBelow(w, p.close);
            ASSERT_TRUE(shown(close));
            pressAndSettle(close);
            EXPECT_FALSE(shown(close));
        }
        // Left on a side panel, the next opening is on the main panel.
        pressAndSettle(buttonBelow(w, "logBtn"));
        // Switches the window off directly, without its back button, so the record panel is still
        // open and resetting it falls to the next opening.
        w->gameObject()->setActive(false);
        step();
        // Presses the bar button again instead of looking the window up anew, so the checks below
        // also prove that the same window object is reused.
        pressAndSettle(buttonBelow(window<UIMoneyWnd>(), coinTx ? "GreenTXBtn" : "TXbarBtn"));
        EXPECT_TRUE(shown(w));
        EXPECT_FALSE(shown(buttonBelow(w, "RecordCloseBtn")));
        EXPECT_TRUE(shown(buttonBelow(w, "MainBackBtn")));
        // Closes this window before the next pass of the loop needs the bar for the other one.
        pressAndSettle(buttonBelow(w, "MainBackBtn"));
    }
}

TEST_F(CashOutTest, ConfirmTakesPressesOnlyWhileAllThreeFieldsHoldText) {
    build(6);
    UIWithCrashWnd* w = openWithdraw();
    pressAndSettle(buttonBelow(w, "inputAccontBtn"));
    eng::ui::PushButton* confirm = w->confrim_Btn.get();
    EXPECT_FALSE(confirm->interactable());
    EXPECT_EQ(w->emailInput->contentType, eng::ui::ContentType::EmailAddress);
    EXPECT_EQ(w->emailInput->characterLimit(), 254);
    EXPECT_GT(w->fistNameInput->characterLimit(), 0);
    // The address has no dot after the @, so it will be refused, yet the button is enabled: while
    // typing only the presence of text counts, and the address is judged on the press.
    fillForm(w, "Ada", "Lovelace", "ada@example");
    EXPECT_TRUE(confirm->interactable());
    // A refused address shows the warning; clearing any field disables and hides it.
    for (eng::ui::TextField* cleared : {w->fistNameInput.get(), w->lastNameInput.get(), w->emailInput.get()}) {
        SCOPED_TRACE(cleared->gameObject()->name());
        // Filled again on each pass, because the previous one left a field empty and the button
        // disabled.
        fillForm(w, "Ada", "Lovelace", "ada@example");
        press(confirm);
        EXPECT_TRUE(w->confrimWaring->activeSelf());
        // Empty text makes typeInto select everything and delete it without typing anything, as a
        // player clearing the field would.
        typeInto(cleared, "");
        EXPECT_FALSE(confirm->interactable());
        EXPECT_FALSE(w->confrimWaring->activeSelf());
    }
}

TEST_F(CashOutTest, ARefusedAddressSavesNothingAndAGoodOneSavesTheThreeFields) {
    build(6);
    UIWithCrashWnd* w = openWithdraw();
    pressAndSettle(buttonBelow(w, "inputAccontBtn"));
    // A domain without a dot is refused, although all three fields hold text.
    fillForm(w, "Test", "Player", "player@localhost");
    press(w->confrim_Btn.get());
    stepSeconds(0.8);
    EXPECT_TRUE(w->confrimWaring->activeSelf());
    EXPECT_TRUE(panelShown(w->AccountContPopAni)) << "the form stays open";
    // The names were acceptable, but nothing may be stored in part: either all three fields are
    // saved or none.
    EXPECT_FALSE(GameSave::Data().IsDonePayPalAccount);
    EXPECT_EQ(GameSave::Data().emailStr, "");
    EXPECT_EQ(GameSave::Data().fistName, "");

    // Only the address is typed again; the names must still be in the form after the refusal.
    typeInto(w->emailInput.get(), "player@example.com");
    press(w->confrim_Btn.get());
    stepSeconds(0.8);
    EXPECT_FALSE(panelShown(w->AccountContPopAni));
    const GameSave::SaveData& d = GameSave::Data();
    EXPECT_TRUE(d.IsDonePayPalAccount);
    EXPECT_EQ(d.fistName, "Test");
    EXPECT_EQ(d.lastName, "Player");
    EXPECT_EQ(d.emailStr, "player@example.com");
    // The two names are joined by two spaces.
    EXPECT_EQ(w->payPayID_Txt->text(), "Test  Player");

    // Reopened, the form holds the saved account; its close keeps it unchanged.
    pressAndSettle(buttonBelow(w, "inputAccontBtn"));
    EXPECT_EQ(w->emailInput->text(), "player@example.com");
    EXPECT_EQ(w->fistNameInput->text(), "Test");
    EXPECT_TRUE(w->confrim_Btn->interactable());
    // An edit that is closed without confirming must not reach the save data.
    typeInto(w->fistNameInput.get(), "Someone");
    pressAndSettle(buttonBelow(w, "AccountCloseBtn"));
    EXPECT_FALSE(panelShown(w->AccountContPopAni));
    EXPECT_EQ(GameSave::Data().fistName, "Test");
}

// One press on a card's cash button: the account state and balances before it, and which of the
// three answers must follow, the account form, a warning with the missing amount, or the notice.
struct CashCase {
    const char* name;
    bool account;
    float green, coins;
    int card;
    const char* expectText;  // in the warning; empty: no warning
    bool form, notice;
};

class CashRequests : public CashOutTest, public ::testing::WithParamInterface<CashCase> {};

// An account is asked for first. With one, a balance below the card's need gives the warning, and
// a sufficient one gives only the notice. The request is counted in each case, and neither balance
// changes.
TEST_P(CashRequests, InformAndNeverTakeCurrency) {
    const CashCase& c = GetParam();
    {
        build(6);
        GameSave::SaveData& d = GameSave::Data();
        d.IsDonePayPalAccount = c.account;
        d.USDCoin = c.green;
        d.Coin = c.coins;
        UIWithCrashWnd* w = openWithdraw();
        ASSERT_NE(w, nullptr);
        // Only the difference is checked, so the test does not depend on the counter's starting
        // value.
        const int before = stats().cashOutRequests;
        eng::GameObject* card = w->itemContent->transform()->child(c.card)->gameObject();
        press(buttonBelow(card->getComponent<eng::ui::Picture>(), "CashBtn"));
        stepSeconds(0.6);
        EXPECT_EQ(stats().cashOutRequests, before + 1);
        EXPECT_EQ(panelShown(w->AccountContPopAni), c.form);
        EXPECT_EQ(w->ReedomFaildTex->activeSelf(), c.notice);
        const bool warned = std::string(c.expectText).size() > 0;
        EXPECT_EQ(panelShown(w->WaringContPopAni), warned);
        if (warned) {
            const std::string text = w->WaringDetalTxt->text();
            EXPECT_NE(text.find(c.expectText), std::string::npos) << text;
            // Looks for a minus sign anywhere in the message, so a translation containing a hyphen
            // would fail here too.
            EXPECT_EQ(text.find('-'), std::string::npos) << "never negative";
            // The first four cards use the PayPal wording and the later ones the other text. The
            // whole message must equal the translated template with the amount filled in.
            const bool paypal = c.card < 4;
            EXPECT_EQ(text, VornUtils::I18n::I18N::Instance().GetValue(
                                paypal ? "redeem_waring_paypal" : "redeem_waring_Aamazon",
                                std::vector<std::string>{c.expectText}));
            // Its close leaves the window open and the game paused.
            press(buttonBelow(w, "CloseWarningBtn"));
            stepSeconds(0.8);
            EXPECT_FALSE(panelShown(w->WaringContPopAni));
            EXPECT_TRUE(shown(w));
            EXPECT_TRUE(GameRoot::IsGamePaused);
        }
        EXPECT_FLOAT_EQ(GameSave::Data().USDCoin, c.green);
        EXPECT_FLOAT_EQ(GameSave::Data().Coin, c.coins);
    }
}

// The amount is need minus balance. Card 0 needs 500000 green coins, so 120 leaves 499880; card 3
// needs 1000000 and ignores the 900000 coins. Card 4 needs 1000000 coins, so 250000 leaves 750000.
// Card 8 needs 2000000, and 1999999.5 leaves 0.5, which shows that fractions are not rounded away.
// The last two cases hold more than the need, where the difference would be negative.
INSTANTIATE_TEST_SUITE_P(
    Cards, CashRequests,
    ::testing::Values(CashCase{"NoAccountOpensTheForm", false, 120, 0, 0, "", true, false},
                      CashCase{"Card0AgainstGreenCoins", true, 120, 0, 0, "499880", false, false},
                      CashCase{"Card3AgainstGreenCoins", true, 120, 900000, 3, "999880", false, false},
                      CashCase{"Card4AgainstCoins", true, 120, 250000, 4, "750000", false, false},
                      CashCase{"Card8AgainstCoins", true, 0, 1999999.5f, 8, "0.5", false, false},
                      CashCase{"NothingMissingShowsTheNotice", true, 600000, 0, 0, "", false, true},
                      CashCase{"CoinsBeyondTheNeedShowTheNotice", true, 0, 3000000, 8, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CashOutTest, TheRedeemButtonOnlyShowsTheNoticeAndTheGuideSwapsItsMasks) {
    build(6);
    UIWithCrashWnd* w = openWithdraw();
    press(buttonBelow(w, "RedeemBtn"));
    EXPECT_TRUE(w->ReedomFaildTex->activeSelf());
    EXPECT_FALSE(w->maskBg->activeSelf());
    // Both objects are switched on by hand, so that CloseMaskBg has something to hide and the
    // checks below cannot pass by default.
    w->maskBg->setActive(true);
    w->content->setActive(true);
    w->CloseMaskBg();
    EXPECT_FALSE(w->maskBg->activeSelf());
    EXPECT_FALSE(w->content->activeSelf());
    EXPECT_TRUE(w->maskBg2->activeSelf());
    // The third child of a card carries its prize name, taken from the entry with the card's own
    // index.
    EXPECT_EQ(labelOf(w->itemContent->transform()->child(4)->child(2)->gameObject())->text(),
              DataManager::Instance().prizeNameAryy[4]);
}

}  // namespace
}  // namespace cashouttest
