// The loading screen's and the settings window's texts in all eleven
// languages: each localised label shows its translation, on one line, inside
// its box (a button's caption inside its button).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/font.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/i18n_text.h"
#include "scenes/loading_scene.h"
#include "scenes/settings_window.h"
#include "ui/general/settings/settings_fixture.h"

namespace settingstest {
namespace {

using VornUtils::I18n::I18N;
using VornUtils::I18n::kOfferedLanguages;

void localisedLabels(eng::Transform* t, std::vector<eng::ui::Label*>& out) {
    if (auto* l = t->gameObject()->getComponent<eng::ui::Label>())
        if (t->gameObject()->getComponent<VornUtils::I18n::I18NText>()) out.push_back(l);
    for (eng::Transform* c : t->children()) localisedLabels(c, out);
}

class Texts : public SettingsTest {};

TEST_F(Texts, EveryLabelOfTheLoadingScreenAndTheSettingsFitsInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    cubemerge::RegisterMainScene();
    cubemerge::BuildLoadingScene();
    cubemerge::RegisterSettingsWindow();
    eng::GameObject* settings = eng::instantiate(eng::templates::get(cubemerge::kSettingsWindowPath));
    settings->setActive(true);
    step();
    std::vector<eng::ui::Label*> labels;
    for (eng::GameObject* root : {eng::GameObject::find("LoadingRoot"), settings}) {
        ASSERT_NE(root, nullptr);
        localisedLabels(root->transform(), labels);
    }
    ASSERT_GE(labels.size(), 8u) << "two documents twice, the title and three switches";
    for (const auto& lang : kOfferedLanguages) {
        I18N::Instance().setLanguage(lang.code);
        step();
        for (eng::ui::Label* l : labels) {
            SCOPED_TRACE(std::string(lang.nativeName) + ": " + l->gameObject()->name() + " " + l->text());
            EXPECT_FALSE(l->text().empty());
            EXPECT_EQ(l->text().find('$'), std::string::npos);
            // On one line inside its box (a button's caption: the button less its padding), at the size
            // drawn, and a best fit has not shrunk it past reading.
            EXPECT_LE(l->textRect().width, l->rectNode()->rect().width + 0.5f);
            EXPECT_LE(l->textRect().height, l->rectNode()->rect().height + 0.5f);
            EXPECT_GE(l->shownSize(), l->fontSize() * 6 / 10) << "still large enough to read";
        }
    }
}

}  // namespace
}  // namespace settingstest
