// The award box window drawn over "Main" offscreen at 540x960: its panel, the
// title and the picture of the free play drawn (the wheel, the slot machine or
// a ticket), the title fitting its box in every language. docs/award_window.png.
#include "cycle_windows_render_fixture.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/language_code.h"
#include "core/props/prop_manager.h"
#include "ui/rewards/award/ui_award_wnd.h"

namespace {

using namespace cycletest;
using VornUtils::I18n::I18N;

class AwardWindowRender : public CycleWindowsRender {
protected:
    static UIAwardWnd* openAward(int play) {
        OpenAwardWindow();
        UIAwardWnd* w = eng::findObjectOfType<UIAwardWnd>();
        if (!w) return nullptr;
        w->awardIndex = play;
        w->frameIndex->index(play);
        stepSeconds(0.6);  // popped in
        return w;
    }
};

TEST_F(AwardWindowRender, ItShowsTheDrawnPlayInItsPanel) {
    build(6);
    UIAwardWnd* w = openAward(1);
    ASSERT_NE(w, nullptr);
    auto f = capture("award_window.png");
    ASSERT_TRUE(f);
    expectPanel(*f, w);
    expectDrawn(*f, {named(w, "Title"), named(w, "Play")});
    EXPECT_FALSE(overlap(rectOf(named(w, "Title")), rectOf(named(w, "Play"))));
    // Each play shows its own picture.
    auto* picture = named(w, "Play")->getComponent<eng::ui::Picture>();
    const eng::ui::SpritePtr slots = picture->sprite();
    w->frameIndex->index(0);
    EXPECT_NE(picture->sprite(), slots);
}

TEST_F(AwardWindowRender, ItsTitleFitsInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(6);
    UIAwardWnd* w = openAward(0);
    ASSERT_NE(w, nullptr);
    auto* title = named(w, "Title")->getComponent<eng::ui::Label>();
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) {
        SCOPED_TRACE(lang.nativeName);
        I18N::Instance().setLanguage(lang.code);
        step(2);
        EXPECT_EQ(title->missingGlyphs(), 0);
        EXPECT_LE(title->textRect().width, title->rectNode()->size().x + 1);
        EXPECT_EQ(title->text().find('$'), std::string::npos) << "localised";
    }
}

}  // namespace
