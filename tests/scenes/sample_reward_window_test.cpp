// The sample reward window: its show after the pop-in (stars one by one, then
// coins, counter and toast), Collect, and every label in all eleven languages
// on one line inside its box.
#include "sample_reward_fixture.h"

using namespace VornUtils::I18n;
using cmtest::SampleRewardTest;

namespace {

// Drives the reward window by game time and checks its state between events, without rendering.
// One test follows a whole show, one interrupts it with Collect and shows the window again, and
// one switches languages on an open window and measures its labels.
class SampleRewardWindow : public SampleRewardTest {
protected:
    // Only a star whose tint is exactly white counts, so one still changing colour is not yet lit.
    int litStars(UISampleReward* w) const {
        int n = 0;
        for (eng::Transform* s : w->stars->transform()->children())
            if (s->gameObject()->getComponent<eng::ui::Picture>()->color() == eng::Color::white()) ++n;
        return n;
    }
};

TEST_F(SampleRewardWindow, StarsLightOneByOneThenCoinsFlyAndTheCounterLands) {
    UISampleReward* w = open(12, 3, 2500);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(label(w, "Content/Level")->text(), "Level 12");
    // The badge index wraps at nine: level 12 gives 3.
    EXPECT_EQ(w->badge->index(), 12 % 9);
    EXPECT_EQ(label(w, "Content/Counter")->text(), "0");
    const double t0 = eng::Time::time();
    // Steps to a moment measured from t0, not from the previous call, so frame rounding does not
    // add up over the checks. Calls must go forward in time.
    auto at = [&](double s) { stepSeconds(t0 + s - eng::Time::time()); };
    at(UISampleReward::kFirstStar - 0.05);
    EXPECT_EQ(litStars(w), 0);
    at(UISampleReward::kFirstStar + 0.05);
    EXPECT_EQ(litStars(w), 1);
    at(UISampleReward::kFirstStar + UISampleReward::kStarGap + 0.05);
    EXPECT_EQ(litStars(w), 2);
    at(UISampleReward::kCoinsAt - 0.05);
    EXPECT_EQ(litStars(w), 3);
    EXPECT_EQ(w->coinFly->InFlight(), 0);
    EXPECT_TRUE(shownToasts().empty());

    at(UISampleReward::kCoinsAt + 0.6);
    // At this moment every coin image is in the air at once, while the counter is still between
    // its ends.
    EXPECT_EQ(w->coinFly->InFlight(), UISampleReward::kCoinImages);
    const float midway = w->counter->value;
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 2500);
    ASSERT_EQ(shownToasts().size(), 1u);
    EXPECT_EQ(shownToasts()[0]->getComponentInChildren<eng::ui::Label>()->text(),
              "You got 2500 coins!");

    at(UISampleReward::kCoinsAt + 4);
    EXPECT_EQ(w->coinFly->InFlight(), 0);
    EXPECT_FLOAT_EQ(w->counter->value, 2500);
    EXPECT_EQ(label(w, "Content/Counter")->text(), "2,500");
    EXPECT_EQ(litStars(w), 3);
}

TEST_F(SampleRewardWindow, CollectMidShowClosesItAndPutsEveryCoinBack) {
    UISampleReward* w = open(4, 5, 800);
    stepSeconds(UISampleReward::kCoinsAt + 0.6);
    ASSERT_GT(w->coinFly->InFlight(), 0);
    w->collect->click();
    stepSeconds(1);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->coinFly->InFlight(), 0);
    // An empty flight is not enough: each borrowed image must also be back in the pool, or later
    // shows would run with fewer to reuse.
    EXPECT_EQ(w->coinFly->bhvEasyPool->LentCount(), 0);
    // Shown again: the show starts over from no stars and a zero counter.
    UISampleReward* again = open(5, 1, 100);
    // The manager hands back the same instance, so leftovers of the interrupted show would be
    // visible here. The next two checks run before any step, which means Show itself must reset
    // the stars and counter.
    EXPECT_EQ(again, w);
    EXPECT_EQ(litStars(w), 0);
    EXPECT_EQ(label(w, "Content/Counter")->text(), "0");
    stepSeconds(UISampleReward::kCoinsAt + 3);
    EXPECT_EQ(litStars(w), 1);
    EXPECT_EQ(label(w, "Content/Counter")->text(), "100");
}

TEST_F(SampleRewardWindow, EveryLanguageFitsEveryLabel) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    UISampleReward* w = open();
    // A bare label used for measuring the toast's text without raising a toast. With wrapping off,
    // its preferred width is that of the whole line.
    eng::ui::Label* probe = eng::ui::make::label(manager->transform(), "Probe", "", 46);
    probe->setWrap(false);
    step();
    const char* labels[] = {"Content/Title", "Content/Level", "Content/Coins", "Content/Great",
                            "Content/CollectBtn/Text"};
    for (const LanguageInfo& lang : kOfferedLanguages) {
        i18n->setLanguage(lang.code);  // reaches the labels in this frame
        for (const char* path : labels) {
            SCOPED_TRACE(std::string(lang.nativeName) + " " + path);
            eng::ui::Label* l = label(w, path);
            ASSERT_NE(l, nullptr);
            EXPECT_FALSE(l->text().empty());
            // A remaining '$' or '{' would mean that a placeholder was never filled in.
            EXPECT_EQ(l->text().find('$'), std::string::npos) << l->text();
            EXPECT_EQ(l->text().find('{'), std::string::npos) << l->text();
            EXPECT_LE(l->preferredWidth(), l->rectNode()->size().x) << l->text();
        }
        // The toast's text on one line in its 760-wide item, at its size.
        probe->setText(i18n->GetValue("got_coins", std::vector<std::string>{"2500"}));
        EXPECT_LE(probe->preferredWidth(), 760) << lang.nativeName << ": " << probe->text();
    }
    // The window has been open since the start with the default level 12, so this shows that a
    // language switch keeps the number as well as translating the word.
    i18n->setLanguage(LanguageCode::RU);
    EXPECT_EQ(label(w, "Content/Level")->text(), "Уровень 12");
}

}  // namespace
