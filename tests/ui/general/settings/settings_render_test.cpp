// The settings window drawn offscreen over "Main" at 540x960: each switch
// shows its on or off picture and its icon greys out when off; every
// language's name in the opened drop-down draws with no missing glyph.
// docs/settings_window.png shows the window with music off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/render_system.h"
#include "engine/ui/conversions.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/rect_node.h"
#include "framework/audio/audio_manager.h"
#include "framework/i18n/language_code.h"
#include "support/doc_picture.h"
#include "ui/general/settings/settings_fixture.h"

namespace settingstest {
namespace {

// Judges the drawn settings window by pixel statistics instead of stored pictures. boxOf turns an
// object's rectangle into pixel bounds, and mean, saturation and spread reduce a captured frame
// inside those bounds to one value that the tests hold against thresholds. Both tests build
// "Main", open the window and capture a frame before measuring, so whatever they want to see must
// be set up before the capture.
struct Box {
    int x0, y0, x1, y1;
};

// Needs an object with a RectNode. Two opposite corners are converted and then sorted, so the box
// holds even if the conversion flips an axis. Low edges round up and high edges are cut down,
// which keeps partly covered pixels out: 10.2 to 20.8 becomes 11 to 20, and the loops stop before
// 20, so pixels 11 to 19 are read.
Box boxOf(const eng::GameObject* go) {
    const auto* n = go->getComponent<eng::ui::RectNode>();
    const auto r = n->rect();
    const eng::Vec2 a = eng::ui::localToScreen(*n, {r.x, r.y});
    const eng::Vec2 b = eng::ui::localToScreen(*n, {r.x + r.width, r.y + r.height});
    return {static_cast<int>(std::ceil(std::min(a.x, b.x))), static_cast<int>(std::ceil(std::min(a.y, b.y))),
            static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
}

eng::Color mean(const eng::Texture2D& f, Box b) {
    eng::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const eng::Color c = f.getPixel(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
        }
    // An empty box would divide by zero; it gives the all-zero sum instead.
    return n ? eng::Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum;
}

// The sum of the three channel differences, from 0 to 3; alpha is left out. A limit of 0.15 is
// reached by 0.05 in each channel.
float distance(eng::Color a, eng::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The most colourful pixel: 0 for greys, near 1 for a pure colour.
float saturation(const eng::Texture2D& f, Box b) {
    // A single coloured pixel is enough to raise the result: (0.9, 0.5, 0.4) gives 0.5. An empty
    // box stays at 0.
    float most = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const eng::Color c = f.getPixel(x, y);
            most = std::max(most, std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
        }
    return most;
}

// Contrast within the box: the brightest minus the darkest channel sum, at most 3. An empty box
// gives -3, which fails the "drawn" check rather than passing it.
float spread(const eng::Texture2D& f, Box b) {
    float lo = 3, hi = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const eng::Color c = f.getPixel(x, y);
            const float l = c.r + c.g + c.b;
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
    return hi - lo;
}

class SettingsRender : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    }
    // The scene goes first, while the GL context still exists. GoogleTest also calls this after a
    // skip in SetUp.
    void TearDown() override {
        SettingsTest::TearDown();
        eng::render::shutdown();
    }
};

TEST_F(SettingsRender, EachSwitchShowsItsOnOrOffPictureAndAnOffIconIsGrey) {
    // Set before the build, so the window opens with music already off and no press is needed.
    VornUtils::Audio::AudioManager::Instance().SetMusicOpen(false, true);
    build(6);
    open();
    auto f = eng::render::captureFrame();
    ASSERT_TRUE(f);
    cmtest::keepPicture(*f, "settings_window.png");
    const eng::Color offToggle = mean(*f, boxOf(part("Music")));
    const eng::Color onSound = mean(*f, boxOf(part("Sound")));
    const eng::Color onVibration = mean(*f, boxOf(part("Vibration")));
    EXPECT_LT(distance(onSound, onVibration), 0.03f) << "both on show one picture";
    EXPECT_GT(distance(offToggle, onSound), 0.15f) << "off shows the other";
    // The cream panel itself has a little colour (0.1).
    EXPECT_LT(saturation(*f, boxOf(part("MusicIcon"))), 0.15f) << "greyed out";
    for (const char* icon : {"SoundIcon", "VibrationIcon"}) {
        SCOPED_TRACE(icon);
        EXPECT_GT(saturation(*f, boxOf(part(icon))), 0.35f) << "in its colours";
    }
}

TEST_F(SettingsRender, EveryLanguagesNameInTheDropDownDrawsWithNoMissingGlyph) {
    build(6);
    open();
    eng::ui::ChoiceBox* box = settings()->dropdown.get();
    press(box);
    ASSERT_TRUE(box->expanded());
    // Gives the opened list a frame before the capture.
    step();
    auto f = eng::render::captureFrame();
    ASSERT_TRUE(f);
    int items = 0;
    // A std::function because the lambda calls itself to walk the whole tree under the list.
    std::function<void(eng::Transform*)> visit = [&](eng::Transform* t) {
        for (eng::Transform* c : t->children()) {
            if (c->gameObject()->name().rfind("Item ", 0) == 0) {
                auto* label = c->gameObject()->getComponentInChildren<eng::ui::Label>();
                // Inside the lambda a failed ASSERT leaves only this call of visit, not the test.
                ASSERT_NE(label, nullptr);
                SCOPED_TRACE(label->text());
                // Shaped as the label shapes it: its face (with fallback) at its size.
                eng::ui::TextLayoutSettings s;
                s.font = label->font() ? label->font() : eng::ui::Font::system();
                s.pixelSize = label->fontSize();
                // No wrapping and a very wide box keep the name on one line, so the layout holds
                // the whole name.
                s.wrap = false;
                s.box = {1e5f, 200};
                const eng::ui::TextLayout layout = eng::ui::layoutText(label->text(), s);
                EXPECT_FALSE(layout.glyphs.empty());
                // Glyph 0 is the font's "not defined" glyph.
                for (const auto& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << "a missing glyph";
                EXPECT_LE(label->preferredWidth(), label->rectNode()->rect().width) << "inside its item";
                EXPECT_GT(spread(*f, boxOf(label->gameObject())), 0.3f) << "drawn";
                ++items;
            }
            visit(c);
        }
    };
    visit(box->listObject()->transform());
    // Without this count, a list with no matching items would pass with nothing checked.
    EXPECT_EQ(items, static_cast<int>(VornUtils::I18n::kOfferedLanguages.size()));
}

}  // namespace
}  // namespace settingstest
