// The HUD's target strip drawn over "Main" at 540x960: the tile of the level's
// own row carries the goal mark (a ring and a "goal" banner), the star stays on
// the best tier so far, and the banner's word fits it in every language.
#include "cycle_windows_render_fixture.h"
#include "core/tables/csv_manager.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"

namespace {

using namespace cycletest;

class TargetStrip : public CycleWindowsRender, public ::testing::WithParamInterface<int> {
protected:
    static eng::GameObject* part(eng::Transform* icon, const char* name) {
        eng::Transform* t = icon->find(name);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_P(TargetStrip, TheGoalTileIsTheLevelsOwnRowAndItsMarkIsDrawn) {
    const int level = GetParam();
    build(level);
    // Level 6 is kept as the picture of the strip with its goal.
    auto f = level == 6 ? capture("target_strip_goal.png") : eng::render::captureFrame();
    ASSERT_TRUE(f);
    UIGameWnd* hud = UIGameWnd::Instance();
    ASSERT_NE(hud, nullptr);
    eng::Transform* strip = hud->targetIconGrid->transform();
    const std::string goalNumber = CsvManager::Instance->GetLevelData(level).Nub;
    int goals = 0;
    eng::Transform* goalTile = nullptr;
    for (eng::Transform* icon : strip->children()) {
        eng::GameObject* goal = part(icon, "Goal");
        ASSERT_NE(goal, nullptr) << icon->gameObject()->name();
        if (!goal->activeInHierarchy()) continue;
        ++goals;
        goalTile = icon;
    }
    ASSERT_EQ(goals, 1) << "one goal tile";
    const auto* number = part(goalTile, "Num")->getComponent<eng::ui::Label>();
    EXPECT_EQ(number->text(), goalNumber) << "the goal is the level's target";
    expectDrawn(*f, {part(goalTile, "Goal/Ring"), part(goalTile, "Goal/Flag")});
    // The banner stands clear of the number it marks.
    EXPECT_FALSE(overlap(rectOf(part(goalTile, "Goal/Flag")), rectOf(part(goalTile, "Num"))));
    if (level >= 5) {
        // The star marks the best tier so far, the tile before the goal.
        eng::Transform* best = strip->child(2);
        EXPECT_TRUE(part(best, "Highlight")->activeInHierarchy());
        EXPECT_NE(best, goalTile);
        EXPECT_FALSE(part(goalTile, "Highlight")->activeInHierarchy());
    }

    // The banner's word in every offered language, on one line inside it.
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    auto& i18n = VornUtils::I18n::I18N::Instance();
    auto* caption = part(goalTile, "Goal/Flag/Caption")->getComponent<eng::ui::Label>();
    for (const VornUtils::I18n::LanguageInfo& lang : VornUtils::I18n::kOfferedLanguages) {
        i18n.setLanguage(lang.code);
        step();
        SCOPED_TRACE(lang.nativeName);
        EXPECT_EQ(caption->text(), i18n.GetValue("hud_goal"));
        EXPECT_EQ(caption->text().find('$'), std::string::npos);
        EXPECT_LE(caption->preferredWidth(), caption->rectNode()->size().x) << caption->text();
    }
}

// A first level (goal in the middle, nothing reached yet), a later one, and the shifted ladder.
INSTANTIATE_TEST_SUITE_P(Levels, TargetStrip, ::testing::Values(4, 6, 12));

}  // namespace
