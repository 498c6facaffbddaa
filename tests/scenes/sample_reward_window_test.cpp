// The sample reward window in all eleven languages: every label shows its
// translation (parameters filled in) on one line inside its box — German and
// Russian, the longest, included.
#include "scenes/sample_reward_window.h"

#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "framework/i18n/i18n_fixture.h"

using namespace VornUtils::I18n;

namespace {

class SampleRewardWindow : public cmtest::I18nTest {};

TEST_F(SampleRewardWindow, EveryLanguageFitsEveryLabel) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    eng::Screen::setSize(1080, 1920);
    eng::ui::Surface* surface = eng::ui::make::surface("Surface");
    I18N& i18n = restart();
    eng::Transform* wnd = cubemerge::BuildSampleRewardWindow(surface->transform(), "12", "2500");
    step();
    const char* labels[] = {"Title", "Level", "Coins", "Great", "Toast", "CollectBtn/Text"};
    for (const LanguageInfo& lang : kOfferedLanguages) {
        i18n.setLanguage(lang.code);  // reaches the labels in this frame
        for (const char* path : labels) {
            SCOPED_TRACE(std::string(lang.nativeName) + " " + path);
            eng::Transform* t = wnd->find(path);
            ASSERT_NE(t, nullptr);
            auto* label = t->gameObject()->getComponent<eng::ui::Label>();
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text().empty());
            EXPECT_EQ(label->text().find('$'), std::string::npos) << label->text();
            EXPECT_EQ(label->text().find('{'), std::string::npos) << label->text();
            EXPECT_LE(label->preferredWidth(), label->rectNode()->size().x) << label->text();
        }
    }
    i18n.setLanguage(LanguageCode::DE);
    EXPECT_EQ(wnd->find("Toast")->gameObject()->getComponent<eng::ui::Label>()->text(), "Du hast 2500 Münzen erhalten!");
    i18n.setLanguage(LanguageCode::RU);
    EXPECT_EQ(wnd->find("Level")->gameObject()->getComponent<eng::ui::Label>()->text(), "Уровень 12");
}

}  // namespace
