// The advert overlay and the loading blocker in all eleven languages: every
// label has its translation on one line inside its box, and the countdown says
// what it counts (the reward, or the advert's end).
#include "sample_reward_fixture.h"
#include "scenes/ad_windows.h"
#include "services/ads/ui_ad_overlay.h"

using namespace VornUtils::I18n;

namespace {

using VornNative::Ads::AdKind;
using VornNative::Ads::UIAdOverlay;

class AdTexts : public cmtest::SampleRewardTest {
protected:
    void SetUp() override {
        SampleRewardTest::SetUp();
        cubemerge::RegisterAdWindows();
        overlay = eng::instantiate(eng::templates::get(UIAdOverlay::TemplatePath))->getComponent<UIAdOverlay>();
        blocker = eng::instantiate(eng::templates::get("ui/UILoadingBlocker"));
        step();
    }
    void TearDown() override {
        if (overlay && overlay->IsOpen()) overlay->Close();
        SampleRewardTest::TearDown();
    }
    static eng::ui::Label* labelAt(eng::GameObject* root, const char* path) {
        eng::Transform* t = root->transform()->find(path);
        return t ? t->gameObject()->getComponentInChildren<eng::ui::Label>(true) : nullptr;
    }
    static void expectFits(eng::ui::Label* l) {
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->text().empty());
        EXPECT_EQ(l->text().find('$'), std::string::npos) << l->text();
        EXPECT_EQ(l->text().find('{'), std::string::npos) << l->text();
        // Laid on one line inside its box (a button's caption inside the button), at the size it is shown.
        EXPECT_LE(l->textRect().width, l->rectNode()->rect().width + 0.5f) << l->text();
        EXPECT_GT(l->textRect().width, 0.0f) << l->text();
        EXPECT_LE(l->textRect().height, l->rectNode()->rect().height + 0.5f) << l->text();
    }

    UIAdOverlay* overlay = nullptr;
    eng::GameObject* blocker = nullptr;
};

TEST_F(AdTexts, EveryLanguageSaysWhatTheCountdownCountsAndFitsEveryLabel) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    for (const LanguageInfo& lang : kOfferedLanguages) {
        i18n->setLanguage(lang.code);
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
            const bool rewarded = kind == AdKind::Rewarded;
            SCOPED_TRACE(std::string(lang.nativeName) + (rewarded ? " rewarded" : " plain"));
            overlay->Open(kind, 5.0, false, [](bool) {});
            step();
            EXPECT_EQ(overlay->title->text(), i18n->GetValue(rewarded ? "ad_title_rewarded" : "ad_title"));
            EXPECT_EQ(overlay->countdown->text(),
                      i18n->GetValue(rewarded ? "ad_reward_in" : "ad_ends_in", std::vector<std::string>{"5"}));
            EXPECT_NE(overlay->countdown->text().find('5'), std::string::npos);
            for (eng::ui::Label* l : {overlay->title.get(), overlay->countdown.get(),
                                      labelAt(overlay->gameObject(), "CloseBtn")})
                expectFits(l);
            overlay->Close();
        }
        expectFits(labelAt(blocker, "Caption"));
    }
    // A countdown at its end: the rewarded one says the reward is earned, the plain one is blank.
    i18n->setLanguage(LanguageCode::DE);
    // An advert stops game time: its countdown runs on frames of real time.
    overlay->Open(AdKind::Rewarded, 0.5, false, [](bool) {});
    step(36);
    EXPECT_EQ(overlay->countdown->text(), "Belohnung erhalten");
    overlay->Close();
    overlay->Open(AdKind::Interstitial, 0.5, false, [](bool) {});
    EXPECT_EQ(overlay->countdown->text(), "Werbung endet in 1 s");
    step(36);
    EXPECT_EQ(overlay->countdown->text(), "");
}

}  // namespace
