// The sample reward window drawn offscreen at 540x960 after its pop-in, in
// English, Simplified Chinese and Thai, mid-show: the counter rolling, coins
// in flight, three of five stars lit, the toast up and the ticker scrolling.
// Its parts are where the layout puts them, and before the coins every label
// is drawn whole inside its box (Thai marks stacked). With CM_UPDATE_DOCS set the
// pictures replace docs/widgets_<lang>.png. Skips without a GL context.
#include <algorithm>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "sample_reward_fixture.h"
#include "support/doc_picture.h"

namespace {

using eng::Color;
using VornUtils::I18n::LanguageCode;
namespace L = cubemerge::sample_reward_layout;

constexpr Color kSky{0.6f, 0.75f, 0.95f, 1};
constexpr float kScale = 0.5f;  // 1080x1920 surface units on a 540x960 screen

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Screen pixel (from the bottom-left) of a point given from the panel's centre.
eng::Vec2 onScreen(eng::Vec2 p) { return {270 + p.x * kScale, 480 + p.y * kScale}; }

struct Box {
    int x0, y0, x1, y1;  // inclusive pixel bounds
};
Box boxAround(eng::Vec2 centre, eng::Vec2 size) {
    const eng::Vec2 c = onScreen(centre);
    const float hw = size.x * kScale / 2, hh = size.y * kScale / 2;
    return {static_cast<int>(c.x - hw), static_cast<int>(c.y - hh), static_cast<int>(c.x + hw) - 1,
            static_cast<int>(c.y + hh) - 1};
}

bool tickerInk(Color c) { return c.r > 0.45f && c.r - c.b > 0.2f; }

struct Case {
    LanguageCode lang;
    const char* doc;
};

class SampleRewardRender : public cmtest::SampleRewardTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        SampleRewardTest::SetUp();
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>()->backgroundColor = kSky;
    }
    void TearDown() override {
        SampleRewardTest::TearDown();
        eng::render::shutdown();
    }
    std::shared_ptr<eng::Texture2D> capture(const std::string& docName) {
        auto frame = eng::render::captureFrame();
        if (frame) cmtest::keepPicture(*frame, docName);
        return frame;
    }
};

TEST_P(SampleRewardRender, MidShowEveryPartIsWhereTheLayoutPutsIt) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    eng::random::seed(7);
    i18n->setLanguage(GetParam().lang);
    step();
    auto before = eng::render::captureFrame();
    ASSERT_TRUE(before);
    UISampleReward* w = open(12, 3, 2500);
    ASSERT_NE(w, nullptr);
    stepSeconds(UISampleReward::kCoinsAt + 0.95);
    ASSERT_GT(w->coinFly->InFlight(), 0);
    ASSERT_TRUE(w->counter->isScrolling);
    auto f = capture(GetParam().doc);
    ASSERT_TRUE(f);

    // The backdrop darkens the scene by its opacity, away from the panel.
    const float dark = w->gameObject()->getComponent<UIPopAnimate>()->darkImage->alpha();
    EXPECT_GT(dark, 0.5f);
    for (auto [x, y] : {std::pair{8, 8}, {531, 8}, {8, 600}, {531, 300}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const float seen = luminance(f->getPixel(x, y)), was = luminance(before->getPixel(x, y));
        EXPECT_NEAR(seen, was * (1 - dark), 0.03f);
    }

    // The title's ink is centred in its rectangle and stays inside it.
    {
        const Box b = boxAround(L::kTitlePos, L::kTitleSize);
        const float face = luminance(f->getPixel(b.x0 + 2, b.y0 + 2));
        EXPECT_GT(face, 0.85f) << "the panel's light face behind the title";
        int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1, ink = 0;
        // A margin around it, short of the panel's edge above and the level line below.
        for (int y = b.y0 - 8; y <= b.y1 + 8; ++y)
            for (int x = b.x0 - 20; x <= b.x1 + 20; ++x) {
                if (luminance(f->getPixel(x, y)) > face - 0.3f) continue;
                if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) {
                    ADD_FAILURE() << "title ink outside its rectangle at " << x << "," << y;
                    continue;
                }
                ++ink;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        ASSERT_GT(ink, 60) << "the title is drawn";
        EXPECT_NEAR((x0 + x1) / 2.0, (b.x0 + b.x1) / 2.0, 2.5);
        EXPECT_NEAR((y0 + y1) / 2.0, (b.y0 + b.y1) / 2.0, 5);
    }

    // Three of the five stars lit (gold), the other two dimmed.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const eng::Vec2 p = onScreen({L::kStarGap * static_cast<float>(i - 2), L::kStarsY});
        const Color c = f->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        if (i < 3) {
            EXPECT_GT(c.r, 0.8f);
            EXPECT_GT(c.g, 0.55f);
            EXPECT_LT(c.b, 0.6f);
        } else {
            EXPECT_LT(luminance(c), 0.4f);
        }
    }

    // The toast: its dark item at its place, the panel's face just outside it.
    {
        const Box t = boxAround({0, 200}, {760, 150});
        const int mid = (t.y0 + t.y1) / 2;
        for (int x : {t.x0 + 8, t.x1 - 8}) EXPECT_LT(luminance(f->getPixel(x, mid)), 0.35f) << x;
        for (int x : {t.x0 - 6, t.x1 + 6}) EXPECT_GT(luminance(f->getPixel(x, mid)), 0.8f) << x;
        EXPECT_GT(luminance(f->getPixel(270, t.y1 + 6)), 0.8f);
        EXPECT_GT(luminance(f->getPixel(270, t.y0 - 6)), 0.8f);
        int white = 0;
        for (int x = t.x0; x <= t.x1; ++x)
            if (luminance(f->getPixel(x, mid)) > 0.85f) ++white;
        EXPECT_GT(white, 4) << "its text";
    }

    // The ticker: ink inside its strip and none outside, where it scrolls out.
    {
        const float cy = 960 - L::kTickerFromTop * kScale;
        const Box s{270 - 250, static_cast<int>(cy - 20), 270 + 249, static_cast<int>(cy + 19)};
        int inside = 0, outside = 0;
        for (int y = s.y0 - 12; y <= s.y1 + 12; ++y)
            for (int x = 0; x < 540; ++x) {
                if (!tickerInk(f->getPixel(x, y))) continue;
                if (x >= s.x0 && x <= s.x1 && y >= s.y0 && y <= s.y1) ++inside;
                else ++outside;
            }
        EXPECT_GT(inside, 30);
        EXPECT_EQ(outside, 0);
    }
}

struct Ink {
    int count = 0, x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
    bool touchesEdge = false;
};

// Pixels of a label's box darker (or, light, lighter) than the face behind
// it, sampled inset pixels in from the box's left edge at mid height.
Ink inkIn(const eng::Texture2D& f, const Box& b, int inset, bool light) {
    Ink ink;
    const float face = luminance(f.getPixel(b.x0 + inset, (b.y0 + b.y1) / 2));
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const float d = luminance(f.getPixel(x, y)) - face;
            if ((light ? d : -d) < 0.25f) continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            if (x == b.x0 || x == b.x1 || y == b.y0 || y == b.y1) ink.touchesEdge = true;
        }
    return ink;
}

TEST_P(SampleRewardRender, BeforeTheCoinsEveryLabelIsDrawnWholeInItsBox) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    i18n->setLanguage(GetParam().lang);
    UISampleReward* w = open(12, 3, 2500);
    ASSERT_NE(w, nullptr);
    stepSeconds(UISampleReward::kCoinsAt - 0.1);
    auto f = eng::render::captureFrame();
    ASSERT_TRUE(f);
    struct LabelCase {
        const char* name;
        eng::Vec2 pos, size;
        int fontSize, inset;
        bool light = false;
    };
    const LabelCase labels[] = {
        {"Title", L::kTitlePos, L::kTitleSize, 72, 4},      {"Level", L::kLevelPos, L::kLevelSize, 44, 4},
        {"Coins", L::kCaptionPos, L::kCaptionSize, 36, 4},  {"Great", L::kGreatPos, L::kGreatSize, 60, 4},
        {"Collect", L::kCollectPos, {280, 80}, 44, 6, true},  // white, inside the button's rim
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.name);
        const Box b = boxAround(c.pos, c.size);
        const Ink ink = inkIn(*f, b, c.inset, c.light);
        EXPECT_GT(ink.count, 40) << "blank";
        EXPECT_FALSE(ink.touchesEdge) << "clipped or spilling out of its box: ink " << ink.x0 << ".." << ink.x1
                                      << " x " << ink.y0 << ".." << ink.y1 << " in " << b.x0 << ".." << b.x1 << " x "
                                      << b.y0 << ".." << b.y1;
        const float em = static_cast<float>(c.fontSize) * kScale;
        // A full-width closing mark keeps its blank right half in the advance.
        const double offCentre = GetParam().lang == LanguageCode::ZH ? 3 + 0.4 * em : 3;
        EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, (b.x0 + b.x1) / 2.0, offCentre);
        if (GetParam().lang == LanguageCode::TH && c.name == std::string("Great")) {
            // Its tone mark stands on the upper vowel, not in the vowel's place,
            // so the ink rises a whole em (a line of bare consonants is ~0.6).
            EXPECT_GT(static_cast<float>(ink.y1 - ink.y0 + 1), 0.9f * em);
        }
        EXPECT_LT(static_cast<float>(ink.y1 - ink.y0 + 1), 1.6f * em);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleRewardRender,
                         ::testing::Values(Case{LanguageCode::EN, "widgets_en.png"},
                                           Case{LanguageCode::ZH, "widgets_zh.png"},
                                           Case{LanguageCode::TH, "widgets_th.png"}),
                         [](const auto& info) { return std::string(info.param.doc).substr(8, 2); });

}  // namespace
