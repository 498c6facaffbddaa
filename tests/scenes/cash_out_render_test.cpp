// The two cash-out windows drawn over "Main" offscreen at 540x960: the offer
// grid with its bars and buttons and the notice rising, the withdrawal cards,
// the account form and the warning; every text fits its box in all eleven
// languages. With CM_UPDATE_DOCS set the pictures replace the ones in docs/.
#include <algorithm>
#include <cctype>

#include "cycle_windows_render_fixture.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "ui/redeem/ui_coin_tx_wnd.h"
#include "ui/redeem/ui_with_crash_wnd.h"
#include "ui/rewards/ui_money_wnd.h"

namespace {

using namespace cycletest;
using VornUtils::I18n::I18N;

// Opens the cash-out windows and holds the checks the tests share. Layout checks work on screen
// rectangles and pixels of a captured frame; text checks measure the labels themselves and need no
// picture.
class CashOutRender : public CycleWindowsRender {
protected:
    // The steps after opening let the window finish appearing before it is looked up by type. The
    // lookup can come back null, so callers assert on the result before using it.
    static UICoinTxWnd* openCoinTx() {
        VornUtils::UIManager::Instance->OpenWindow<UICoinTxWnd>([](UICoinTxWnd* w) { w->Init(); });
        stepSeconds(0.8);
        return eng::findObjectOfType<UICoinTxWnd>();
    }
    static UIWithCrashWnd* openWithdraw() {
        VornUtils::UIManager::Instance->OpenWindow<UIWithCrashWnd>([](UIWithCrashWnd* w) { w->Init(); });
        stepSeconds(0.8);
        return eng::findObjectOfType<UIWithCrashWnd>();
    }
    // A null label fails, but an inactive or empty one passes unmeasured: a panel has to be open
    // before its texts are really checked.
    static void expectFits(eng::ui::Label* l) {
        ASSERT_NE(l, nullptr);
        if (!l->gameObject()->activeInHierarchy() || l->text().empty()) return;
        SCOPED_TRACE(l->gameObject()->name() + ": " + l->text());
        EXPECT_EQ(l->text().find('{'), std::string::npos);
        const std::string& t = l->text();
        // A '$' followed by a letter is taken for a key left untranslated, while an amount such as
        // \"$5\" passes. The cast matters because isalpha is undefined for negative char values,
        // which UTF-8 bytes can be.
        EXPECT_FALSE(t.size() > 1 && t[0] == '$' && std::isalpha(static_cast<unsigned char>(t[1]))) << "localised";
        const eng::ui::RectNode* box = l->rectNode();
        // A label with no width of its own is measured against its parent's box instead.
        if (eng::Transform* up = l->transform()->parent(); up && box->size().x <= 0)
            box = up->gameObject()->getComponent<eng::ui::RectNode>();
        // The text may be drawn smaller than its nominal font size, so it is measured at the shown
        // size. That means setting the font size for a moment; it must be put back, or the label
        // would keep the smaller size.
        const int size = l->fontSize(), drawn = l->shownSize();
        l->setFontSize(drawn);
        const float width = l->preferredWidth();
        const float height = l->preferredHeight();
        l->setFontSize(size);
        // Wrapped text breaks at the box's width, so only its height can overflow; a single line
        // is held to the width instead.
        if (l->wrap()) {
            EXPECT_LE(height, box->size().y + 1);
        } else {
            EXPECT_LE(width, box->size().x + 1);
        }
        // Shrinking to fit may not go below 45% of the nominal size. The division is whole-number:
        // a nominal 50 allows 22.
        EXPECT_GE(drawn, size * 45 / 100) << "still large enough to read";
    }
    static void expectAllFit(const eng::Component* window) {
        for (eng::ui::Label* l : window->gameObject()->getComponentsInChildren<eng::ui::Label>()) expectFits(l);
    }
    // Samples a bar at a share of its width, a fifth of the way up from its lower edge. For a bar
    // from x 100 to 200 and y 50 to 60, a share of 0.5 reads pixel (150, 52).
    static Color fillAt(const eng::Texture2D& f, const eng::GameObject* bar, float share) {
        const ScreenRect r = rectOf(bar);
        return f.getPixel(r.x0 + static_cast<int>(share * static_cast<float>(r.x1 - r.x0)), r.y0 + (r.y1 - r.y0) / 5);
    }
    static bool yellowish(Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.45f && c.r > c.g; }
    // One pixel of slack on each side absorbs rounding to whole pixels.
    static void expectInside(const eng::GameObject* part, const eng::GameObject* panel) {
        const ScreenRect a = rectOf(part), p = rectOf(panel);
        EXPECT_TRUE(a.x0 >= p.x0 - 1 && a.x1 <= p.x1 + 1 && a.y0 >= p.y0 - 1 && a.y1 <= p.y1 + 1) << part->name();
    }
    // Compares each pair once, so a part is never tested against itself; three parts make three
    // comparisons.
    static void expectApart(const std::vector<const eng::GameObject*>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(rectOf(parts[i]), rectOf(parts[j]))) << parts[i]->name() << " / " << parts[j]->name();
    }
    // The grid's entries: drawn, inside the panel, apart, in rows of `columns` left to right, top to bottom.
    static void expectGrid(const eng::Texture2D& f, const eng::GameObject* grid, const eng::GameObject* panel,
                           int columns, bool columnMajor) {
        std::vector<const eng::GameObject*> items;
        for (eng::Transform* t : grid->transform()->children()) items.push_back(t->gameObject());
        expectDrawn(f, items);
        expectApart(items);
        for (const eng::GameObject* it : items) expectInside(it, panel);
        // The item count should be a multiple of the columns. Filling by column also needs at
        // least one full row, since rows is then a divisor.
        const int rows = static_cast<int>(items.size()) / columns;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            // Item 3 shows the difference: filled by column with 3 rows it is column 1, row 0;
            // filled by row with 3 columns it is column 0, row 1.
            const int col = columnMajor ? i / rows : i % columns, row = columnMajor ? i % rows : i / columns;
            const ScreenRect r = rectOf(items[static_cast<std::size_t>(i)]);
            for (int j = 0; j < static_cast<int>(items.size()); ++j) {
                const int c2 = columnMajor ? j / rows : j % columns, r2 = columnMajor ? j % rows : j / columns;
                const ScreenRect o = rectOf(items[static_cast<std::size_t>(j)]);
                // Only later columns and rows are compared; the opposite order is covered when i
                // and j trade places. Items sharing a column or row are left to the overlap check.
                if (c2 > col) {
                    EXPECT_GT(o.x0, r.x0) << i << " left of " << j;
                }
                if (r2 > row) {
                    EXPECT_LT(o.y0, r.y0) << i << " above " << j;  // y grows upward
                }
            }
        }
    }
};

TEST_F(CashOutRender, TheBarsCashOutButtonsLookPressable) {
    build(6);
    auto f = eng::render::captureFrame();
    ASSERT_TRUE(f);
    UIMoneyWnd* bar = eng::findObjectOfType<UIMoneyWnd>();
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"TXbarBtn", "GreenTXBtn"}) {
        SCOPED_TRACE(name);
        const eng::GameObject* b = named(bar, name);
        expectDrawn(*f, {b});
        // In colour, as the other live buttons are; a greyed one reads as disabled.
        const ScreenRect r = rectOf(b);
        int coloured = 0, samples = 0;
        // The inset keeps the samples off the button's edges. A button too small to give any
        // sample fails below, as 0 is not greater than 0.
        for (int y = r.y0 + 4; y < r.y1 - 4; y += 3)
            for (int x = r.x0 + 6; x < r.x1 - 6; x += 4, ++samples) {
                const Color c = f->getPixel(x, y);
                // The gap between the strongest and weakest channel measures colour: any pure grey
                // gives 0, however bright.
                coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
            }
        EXPECT_GT(coloured, samples * 2 / 5) << coloured << " of " << samples;
    }
}

TEST_F(CashOutRender, TheOffersShowTheirGridBarsButtonsAndTheNoticeRising) {
    build(6);
    // Balances are set before the window opens, so that its bars are built from them.
    GameSave::Data().USDCoin = 1200;
    GameSave::Data().Coin = 250000;
    UICoinTxWnd* w = openCoinTx();
    ASSERT_NE(w, nullptr);
    // The resting place has to be read before the notice is shown, because the last check measures
    // how far it has risen from there.
    const eng::Vec3 rest = w->ReedomFaildTex->transform()->localPosition();
    w->ShowReedomFaild();
    stepSeconds(0.65);
    auto f = capture("cash_out_offers.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    const eng::GameObject* panel = named(w, "Content");
    expectGrid(*f, w->itemGrid.get(), panel, 2, true);
    expectDrawn(*f, {named(w, "Title"), named(w, "QBtn"), named(w, "logBtn"), w->backBtn->gameObject(),
                     w->ReedomFaildTex.get()});
    for (int i = 0; i < UICoinTxWnd::kOffers; ++i) {
        SCOPED_TRACE(i);
        eng::GameObject* item = w->itemGrid->transform()->child(i)->gameObject();
        // The search starts at this item, since every offer has a child called \"Bar\".
        eng::GameObject* bar = named(item->getComponent<eng::ui::Picture>(), "Bar");
        expectDrawn(*f, {bar, w->exchangeBtnList[i]->gameObject(), w->txNumTextList[i]->gameObject()});
        expectApart({bar, w->exchangeBtnList[i]->gameObject(), w->txNumTextList[i]->gameObject()});
        // Green offers are past their need: full. Coin offer 3 is half way.
        if (i < 3) {
            EXPECT_TRUE(yellowish(fillAt(*f, bar, 0.92f)));
        }
        if (i == 3) {
            // The two samples lie on either side of the expected end of the fill at 0.5, so a bar
            // that is empty or full fails one of them.
            EXPECT_TRUE(yellowish(fillAt(*f, bar, 0.2f)));
            EXPECT_FALSE(yellowish(fillAt(*f, bar, 0.8f)));
        }
    }
    expectApart({named(w, "Title"), named(w, "QBtn"), named(w, "logBtn")});
    EXPECT_GT(w->ReedomFaildTex->transform()->localPosition().y, rest.y + 20) << "rising";
}

TEST_F(CashOutRender, TheWithdrawalShowsItsCardsAndTheAccountForm) {
    build(6);
    GameSave::Data().Coin = 500000;
    UIWithCrashWnd* w = openWithdraw();
    ASSERT_NE(w, nullptr);
    auto cards = capture("withdraw_cards.png");
    ASSERT_TRUE(cards);
    expectPanel(*cards, w);
    const eng::GameObject* panel = named(w, "Content");
    // Unlike the offers, the cards run row by row, three to a row.
    expectGrid(*cards, w->itemContent.get(), panel, 3, false);
    expectDrawn(*cards, {named(w, "Title"), named(w, "Account"), named(w, "inputAccontBtn"), named(w, "RedeemBtn"),
                         named(w, "MainBackBtn")});
    // One card is enough here to compare with the title and buttons above and below; the cards
    // were compared with each other in the grid check.
    expectApart({named(w, "Title"), named(w, "Account"), w->itemContent->transform()->child(0)->gameObject(),
                 named(w, "RedeemBtn"), named(w, "MainBackBtn")});
    // Card 0 needs 500000: full; card 8 needs 2000000: a quarter.
    eng::GameObject* first = named(w->itemContent->transform()->child(0)->gameObject()->getComponent<eng::ui::Picture>(), "Bar");
    eng::GameObject* last = named(w->itemContent->transform()->child(8)->gameObject()->getComponent<eng::ui::Picture>(), "Bar");
    EXPECT_TRUE(yellowish(fillAt(*cards, first, 0.92f)));
    // A quarter fill ends at 0.25, between the samples at 0.15 and 0.6.
    EXPECT_TRUE(yellowish(fillAt(*cards, last, 0.15f)));
    EXPECT_FALSE(yellowish(fillAt(*cards, last, 0.6f)));

    // The click goes straight to the window's handler, with no pointer involved. The cards were
    // captured first because the form opens over them.
    w->OnClick(named(w, "inputAccontBtn"));
    stepSeconds(0.8);
    auto form = capture("withdraw_account_form.png");
    ASSERT_TRUE(form);
    const eng::GameObject* formPanel = named(w->AccountContPopAni.get(), "Content");
    std::vector<const eng::GameObject*> parts{w->fistNameInput->gameObject(), w->lastNameInput->gameObject(),
                                              w->emailInput->gameObject(), w->confrim_Btn->gameObject(),
                                              named(w->AccountContPopAni.get(), "AccountCloseBtn")};
    expectDrawn(*form, parts);
    expectApart(parts);
    for (const eng::GameObject* p : parts) expectInside(p, formPanel);
}

TEST_F(CashOutRender, TheWarningSaysWhatIsMissing) {
    build(6);
    GameSave::Data().IsDonePayPalAccount = true;
    GameSave::Data().USDCoin = 120;
    UIWithCrashWnd* w = openWithdraw();
    ASSERT_NE(w, nullptr);
    w->OnClickCashBtn(0);
    stepSeconds(0.8);
    auto f = capture("withdraw_warning.png");
    ASSERT_TRUE(f);
    const eng::GameObject* warnPanel = named(w->WaringContPopAni.get(), "Content");
    std::vector<const eng::GameObject*> parts{w->WaringDetalTxt->gameObject(),
                                              named(w->WaringContPopAni.get(), "CloseWarningBtn")};
    expectDrawn(*f, parts);
    expectApart(parts);
    for (const eng::GameObject* p : parts) expectInside(p, warnPanel);
    // 499880 is card 0's 500000 less the 120 held. The digits must stand unbroken in the text: a
    // thousands separator would fail the search.
    EXPECT_NE(w->WaringDetalTxt->text().find("499880"), std::string::npos);
}

TEST_F(CashOutRender, EveryTextFitsItsBoxInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(6);
    // Long amounts make the texts wide: 1999999 has seven digits and is one short of what card 8
    // needs.
    GameSave::Data().Coin = 1999999;
    GameSave::Data().USDCoin = 999.99f;
    GameSave::Data().IsDonePayPalAccount = true;
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        // The language changes before either window opens, so both are opened and measured in it.
        I18N::Instance().setLanguage(lang.code);
        UICoinTxWnd* c = openCoinTx();
        ASSERT_NE(c, nullptr);
        c->ShowReedomFaild();
        // Both panels are opened together, without waiting for one to close, because only active
        // labels are measured.
        for (const char* panel : {"QBtn", "logBtn"}) c->OnClick(named(c, panel));
        step(3);
        expectAllFit(c);
        // Hidden before the next window opens, so that its labels do not stay on screen behind it.
        c->gameObject()->setActive(false);
        UIWithCrashWnd* w = openWithdraw();
        ASSERT_NE(w, nullptr);
        w->ShowReedomFaild();
        w->OnClickCashBtn(4);
        for (const char* panel : {"QBtn", "logBtn", "inputAccontBtn"}) w->OnClick(named(w, panel));
        // The confirmation warning is switched on directly, so its text is measured without going
        // through the form.
        w->confrimWaring->setActive(true);
        step(3);
        expectAllFit(w);
        w->gameObject()->setActive(false);
        step();
    }
}

}  // namespace
