// The generic reward window (coins, chips) and the sign-in window drawn over
// "Main" offscreen at 540x960: each main part is drawn where its layout puts
// it, the bars are filled as far as the held and the promised amounts reach,
// and every text fits its box in all eleven languages. With CM_UPDATE_DOCS
// set the pictures replace the ones in docs/.
#include "cycle_windows_render_fixture.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"
#include "ui/rewards/reward_popups/ui_get_reward.h"
#include "ui/rewards/window_close.h"

namespace {

using namespace cycletest;
using VornUtils::I18n::I18N;

class RewardPopupsRender : public CycleWindowsRender {
protected:
    static UIGetReward* openReward(int index, int num, int chipIndex, bool isNoAds) {
        VornUtils::UIManager::Instance->OpenWindow<UIGetReward>(
            [=](UIGetReward* w) { w->Init(index, num, chipIndex, [] {}, [] {}, isNoAds); });
        step();
        return eng::findObjectOfType<UIGetReward>();
    }
    static UIGetDailyReward* openDaily(int day, int type, int id, int amount) {
        VornUtils::UIManager::Instance->OpenWindow<UIGetDailyReward>(
            [=](UIGetDailyReward* w) { w->Init(day, type, id, amount, {}); });
        step();
        return eng::findObjectOfType<UIGetDailyReward>();
    }
    // A shown label's text, at the size it is drawn, inside its box (a button's caption: inside the button).
    static void expectFits(eng::ui::Label* l) {
        ASSERT_NE(l, nullptr);
        if (!l->gameObject()->activeInHierarchy()) return;
        SCOPED_TRACE(l->gameObject()->name() + ": " + l->text());
        EXPECT_FALSE(l->text().empty());
        EXPECT_EQ(l->text().find('{'), std::string::npos);
        const eng::ui::RectNode* box = l->rectNode();
        if (eng::Transform* up = l->transform()->parent(); up && box->size().x <= 0)
            box = up->gameObject()->getComponent<eng::ui::RectNode>();
        // Measured at the size drawn (a best fit may have shrunk it).
        const int size = l->fontSize(), drawn = l->shownSize();
        l->setFontSize(drawn);
        const float width = l->preferredWidth();
        l->setFontSize(size);
        EXPECT_LE(width, box->size().x + 1);
        EXPECT_GE(drawn, size * 6 / 10) << "still large enough to read";
    }
    static void expectAllFit(const eng::Component* window) {
        for (eng::ui::Label* l : window->gameObject()->getComponentsInChildren<eng::ui::Label>()) expectFits(l);
    }
    // The bar's colour at a share of its width, below its text.
    static Color barAt(const eng::Texture2D& f, const eng::GameObject* bar, float share) {
        const ScreenRect r = rectOf(bar);
        return f.getPixel(r.x0 + static_cast<int>(share * static_cast<float>(r.x1 - r.x0)), r.y0 + (r.y1 - r.y0) / 4);
    }
    static bool yellowish(Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.45f && c.r > c.g; }
    static bool greenish(Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
    static void expectApart(const std::vector<const eng::GameObject*>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(rectOf(parts[i]), rectOf(parts[j]))) << parts[i]->name() << " / " << parts[j]->name();
    }
};

TEST_F(RewardPopupsRender, CoinModeShowsTheCoinTheBarsAndBothClaims) {
    build(6);
    GameSave::Data().Coin = 125000;  // a quarter of the first card
    UIGetReward* w = openReward(0, 125000, -1, false);
    ASSERT_NE(w, nullptr);
    stepSeconds(4.2);  // the claim without a video has faded in
    auto f = capture("get_reward_coins.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    eng::GameObject* bar = named(w, "Bar");
    expectDrawn(*f, {named(w, "Title"), named(w, "Coin"), named(w, "Num"), bar, w->AwardIconIndex->gameObject(),
                     w->getBtn->gameObject(), w->noBtn->gameObject()});
    expectApart({named(w, "Title"), named(w, "Coin"), named(w, "Num"), bar, w->getBtn->gameObject(),
                 w->noBtn->gameObject()});
    // Held: the first quarter yellow; promised: green to the half; the rest empty.
    EXPECT_TRUE(yellowish(barAt(*f, bar, 0.12f)));
    EXPECT_TRUE(greenish(barAt(*f, bar, 0.40f)));
    EXPECT_FALSE(yellowish(barAt(*f, bar, 0.80f)) || greenish(barAt(*f, bar, 0.80f)));
}

TEST_F(RewardPopupsRender, ChipModeShowsThePrizeItsLineAndTheBars) {
    build(6);
    GameSave::Data().prizeChipNum[0] = 10;  // of 40
    UIGetReward* w = openReward(1, 10, 0, true);
    ASSERT_NE(w, nullptr);
    stepSeconds(0.8);
    auto f = capture("get_reward_chips.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    eng::GameObject* bar = named(w, "Bar");
    expectDrawn(*f, {named(w, "Title"), named(w, "Prize0"), w->chipBg.get(), w->chipNumText->gameObject(), bar,
                     w->AwardIconIndex->gameObject()});
    EXPECT_FALSE(w->getBtn->gameObject()->activeInHierarchy());
    expectApart({named(w, "Title"), w->chipBg.get(), w->chipNumText->gameObject(), bar});
    EXPECT_TRUE(yellowish(barAt(*f, bar, 0.12f)));
    EXPECT_TRUE(greenish(barAt(*f, bar, 0.40f)));
    EXPECT_FALSE(yellowish(barAt(*f, bar, 0.80f)) || greenish(barAt(*f, bar, 0.80f)));
}

TEST_F(RewardPopupsRender, TheSignInWindowShowsItsDayTheChipsAndItsButton) {
    build(6);
    UIGetDailyReward* w = openDaily(0, 1, 2, 10);
    ASSERT_NE(w, nullptr);
    stepSeconds(0.8);
    auto f = capture("daily_reward.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    expectDrawn(*f, {w->titleTx->gameObject(), named(w, "Prize2"), w->chipBg.get(), w->chipNumText->gameObject(),
                     w->buttonGet->gameObject()});
    expectApart({w->titleTx->gameObject(), w->chipBg.get(), w->chipNumText->gameObject(),
                 w->AwardIconIndex->gameObject(), w->buttonGet->gameObject()});
}

TEST_F(RewardPopupsRender, EveryTextFitsItsBoxInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(6);
    GameSave::Data().Coin = 499999;
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        I18N::Instance().setLanguage(lang.code);
        // The longest prize name, the widest amounts and the last sign-in day.
        for (auto [index, num, chip, auto_] : {std::tuple{0, 10000, -1, false}, std::tuple{1, 3, 4, true}}) {
            UIGetReward* w = openReward(index, num, chip, auto_);
            ASSERT_NE(w, nullptr);
            step(3);
            expectAllFit(w);
            w->ClickNoBtn();
            stepSeconds(0.6);
        }
        UIGetDailyReward* d = openDaily(6, 1, 4, 10);
        ASSERT_NE(d, nullptr);
        step(3);
        expectAllFit(d);
        d->OnClickGetBtn();
        stepSeconds(0.6);
    }
}

}  // namespace
