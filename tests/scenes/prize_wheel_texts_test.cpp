// The prize wheel's captions in all eleven languages: translated, drawn with
// every glyph, on one line inside their boxes at a size that still reads.
#include "sample_reward_fixture.h"
#include "scenes/prize_wheel_window.h"
#include "scenes/window_parts.h"
#include "ui/rewards/wheel/ui_prize.h"

using namespace VornUtils::I18n;

namespace {

// Instantiates the wheel's registered template directly under the fixture's manager and reuses
// that one instance for every offered language. Each pass switches the language, steps, then
// checks the title and spin caption against the translation table and their laid-out size.
class PrizeWheelTexts : public cmtest::SampleRewardTest {};

TEST_F(PrizeWheelTexts, TheTitleAndTheSpinCaptionFitInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    cubemerge::RegisterPrizeWheel();
    eng::GameObject* root = eng::instantiate(eng::templates::get(cubemerge::kPrizeWheelPath), manager->transform());
    // Nothing opens this window through the manager, so the test activates it itself and steps
    // before looking up its parts.
    root->setActive(true);
    step();
    auto* wheel = root->getComponent<UIPrize>();
    ASSERT_NE(wheel, nullptr);
    eng::ui::Label* title = root->transform()->find("Content/Title")->gameObject()->getComponent<eng::ui::Label>();
    eng::ui::Label* spin = cubemerge::parts::captionOf(wheel->startBtn.get());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(spin, nullptr);
    for (const LanguageInfo& lang : kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        i18n->setLanguage(lang.code);
        step();
        for (auto [label, key] : {std::pair{title, "wheel_title"}, std::pair{spin, "wheel_spin"}}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(label->text(), i18n->GetValue(key));
            EXPECT_EQ(label->missingGlyphs(), 0);
            // The half unit of slack keeps a fractional overshoot from counting as a spill.
            EXPECT_LE(label->textRect().width, label->rectNode()->size().x + 0.5f) << "inside its box";
            EXPECT_LE(label->textRect().height, label->rectNode()->size().y + 0.5f);
            // At a font size of 50 the limit is about 30: drawn at 31 it passes, at 29 it fails.
            EXPECT_GE(label->shownSize(), label->fontSize() * 0.6f) << "shrunk no further than reads at a glance";
        }
    }
}

}  // namespace
