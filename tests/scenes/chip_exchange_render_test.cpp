// The chip exchange drawn over "Main" offscreen at 540x960, opened as the
// sign-in: its four grids, bars and buttons where the layout puts them, the
// day marks, a greyed free chip and the task buttons' looks, and every text
// inside its box in all eleven languages. With CM_UPDATE_DOCS set the
// picture replaces docs/chip_exchange.png.
#include "cycle_windows_render_fixture.h"
#include "engine/platform/datetime.h"
#include "engine/ui/font.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "ui/redeem/ui_chip_exchange_wnd.h"
#include "ui/rewards/reward_popups/ui_get_daily_reward.h"

namespace {

using namespace cycletest;
using VornUtils::I18n::I18N;

class ChipExchangeRender : public CycleWindowsRender {
protected:
    void TearDown() override {
        eng::platform::setClockOverride(std::nullopt);
        CycleWindowsRender::TearDown();
    }
    static UIChipExchangeWnd* openExchange(bool isSign) {
        VornUtils::UIManager::Instance->OpenWindow<UIChipExchangeWnd>([=](UIChipExchangeWnd* w) { w->Init(isSign); });
        step();
        return eng::findObjectOfType<UIChipExchangeWnd>();
    }
    static std::vector<const eng::GameObject*> entries(const eng::Ref<eng::GameObject>& grid) {
        std::vector<const eng::GameObject*> out;
        for (eng::Transform* t : grid->transform()->children()) out.push_back(t->gameObject());
        return out;
    }
    // The box around every entry of a grid.
    static ScreenRect boxOf(const std::vector<const eng::GameObject*>& parts) {
        ScreenRect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const eng::GameObject* go : parts) {
            const ScreenRect r = rectOf(go);
            box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1), std::max(box.y1, r.y1)};
        }
        return box;
    }
    static Color centreOf(const eng::Texture2D& f, const eng::GameObject* go) {
        const ScreenRect r = rectOf(go);
        return f.getPixel((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    }
    static eng::GameObject* part(const eng::GameObject* entry, std::string_view name) {
        return findBelow(const_cast<eng::GameObject*>(entry)->transform(), name);
    }
    static float saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
    static bool greenish(Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
    static bool yellowish(Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.45f && c.r > c.g; }
    // A shown label's text, at the size it is drawn, inside its box.
    static void expectFits(eng::ui::Label* l) {
        if (!l->gameObject()->activeInHierarchy() || l->text().empty()) return;
        SCOPED_TRACE(l->gameObject()->name() + ": " + l->text());
        EXPECT_EQ(l->text().find('{'), std::string::npos);
        const int size = l->fontSize(), drawn = l->shownSize();
        l->setFontSize(drawn);
        const float width = l->preferredWidth();
        l->setFontSize(size);
        EXPECT_LE(width, l->rectNode()->size().x + 1);
        EXPECT_GE(drawn, size * 45 / 100) << "shrunk no further than the helpers allow";
    }
};

TEST_F(ChipExchangeRender, OpenedAsTheSignInItsGridsBarsAndButtonsAreWhereTheyShouldBe) {
    const eng::DateTime today{2027, 1, 4, 12, 0, 0, 0};
    eng::platform::setClockOverride(today);
    GameSave::SaveData& d = GameSave::Data();
    d.signDays = 3;
    d.lastSignDate = today.addDays(-1).toText();
    d.prizeChipNum[4] = 45;  // half of the watch's 90
    d.IsGetChipAryy[1] = 1;  // prize 2's free chip taken today
    d.lastGetChipTime = today.toText();
    d.taskRecordArry[0] = true;
    build(16);  // tasks 0 and 1 open, 0 paid
    UIChipExchangeWnd* w = openExchange(true);
    ASSERT_NE(w, nullptr);
    stepSeconds(0.8);
    auto* gift = eng::findObjectOfType<UIGetDailyReward>();
    ASSERT_NE(gift, nullptr) << "day 4 comes in the sign-in window";
    gift->OnClickGetBtn();
    stepSeconds(0.8);
    auto f = capture("chip_exchange.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    const ScreenRect panel = rectOf(named(w, "Content"));

    const std::vector<const eng::GameObject*> days = entries(w->DailyClaimGrid), prizes = entries(w->MyPrizeGrid),
                                              free = entries(w->BibblePuzzleGrid), tasks = entries(w->taskGrid);
    ASSERT_EQ(days.size(), 7u);
    ASSERT_EQ(prizes.size(), 9u);
    ASSERT_EQ(free.size(), 6u);
    ASSERT_EQ(tasks.size(), 11u);
    expectDrawn(*f, {named(w, "Title"), w->backBtn->gameObject()});
    for (const auto* grid : {&days, &prizes, &free, &tasks}) {
        expectDrawn(*f, *grid);
        for (std::size_t i = 0; i < grid->size(); ++i) {
            EXPECT_TRUE(inside(rectOf((*grid)[i]), panel)) << (*grid)[i]->name();
            for (std::size_t j = i + 1; j < grid->size(); ++j)
                EXPECT_FALSE(overlap(rectOf((*grid)[i]), rectOf((*grid)[j]))) << (*grid)[i]->name();
        }
    }
    // Top to bottom (screen y counts from the bottom): the days, the prizes, the free chips, the tasks.
    const ScreenRect title = rectOf(named(w, "Title"));
    const ScreenRect rows[] = {boxOf(days), boxOf(prizes), boxOf(free), boxOf(tasks)};
    EXPECT_GE(title.y0, rows[0].y1);
    for (int i = 0; i + 1 < 4; ++i) EXPECT_GE(rows[i].y0, rows[i + 1].y1) << "grid " << i;
    EXPECT_FALSE(overlap(rectOf(w->backBtn->gameObject()), title));

    // Days 1-4 wear the green mark, day 5 onward its prize.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(greenish(centreOf(*f, part(days[static_cast<std::size_t>(day)], "Icon"))), day < 4) << day + 1;
    // The watch's bar is half full: yellow at a quarter, not at three quarters.
    const ScreenRect bar = rectOf(part(prizes[4], "Progress"));
    const int barY = bar.y0 + (bar.y1 - bar.y0) / 4;
    EXPECT_TRUE(yellowish(f->getPixel(bar.x0 + (bar.x1 - bar.x0) / 4, barY)));
    EXPECT_FALSE(yellowish(f->getPixel(bar.x0 + 3 * (bar.x1 - bar.x0) / 4, barY)));
    EXPECT_FALSE(yellowish(f->getPixel(bar.x0 + (bar.x1 - bar.x0) / 4,
                                       rectOf(part(prizes[1], "Progress")).y0 + (bar.y1 - bar.y0) / 4)))
        << "an empty bar";
    // The free chip taken today is grey; the others keep their colours.
    EXPECT_LT(saturation(centreOf(*f, part(free[1], "Picture"))), 0.06f);
    EXPECT_GT(saturation(centreOf(*f, part(free[0], "Picture"))), 0.2f);
    // Task 1 waits for its claim (green); task 0 is paid and task 2 not open yet (grey).
    const ScreenRect claim1 = rectOf(part(tasks[1], "Claim"));
    EXPECT_TRUE(greenish(f->getPixel(claim1.x0 + (claim1.x1 - claim1.x0) / 6, (claim1.y0 + claim1.y1) / 2)));
    for (int i : {0, 2}) {
        const ScreenRect r = rectOf(part(tasks[static_cast<std::size_t>(i)], "Claim"));
        EXPECT_LT(saturation(f->getPixel(r.x0 + (r.x1 - r.x0) / 6, (r.y0 + r.y1) / 2)), 0.12f) << "task " << i;
    }
}

TEST_F(ChipExchangeRender, EveryTextFitsItsBoxInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(60);  // every task open, the longest goal numbers
    GameSave::Data().prizeChipNum.assign(9, 999);
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        I18N::Instance().setLanguage(lang.code);
        UIChipExchangeWnd* w = openExchange(false);
        ASSERT_NE(w, nullptr);
        step(3);
        for (eng::ui::Label* l : w->gameObject()->getComponentsInChildren<eng::ui::Label>(true)) expectFits(l);
        w->ClickCloseBtn();
        stepSeconds(0.6);
    }
}

}  // namespace
