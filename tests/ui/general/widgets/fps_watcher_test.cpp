/*
 * Checks a frame-rate readout from two sides: its static text and colour functions on chosen
 * rates, then a live component stepped at two speeds. The live test builds its search text with
 * RateText from the shared f_Fps, so a label is found only if it was drawn with the rate held at
 * that moment.
 */
#include "ui/general/fps_watcher.h"

#include "engine/debug/debug_ui.h"
#include "engine/platform/services.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

namespace {

struct RateCase {
    float fps;
    const char* text;
    eng::Color color;
};

TEST(FPSWatcherRate, ColoursAtTheBoundaries) {
    const eng::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
    // Each limit belongs to the lower band: 40.00 is still red and 50.00 still yellow, while 0.01
    // more moves to the next colour.
    const RateCase cases[] = {
        {40.00f, "FPS:40.00", red},    {40.01f, "FPS:40.01", yellow}, {50.00f, "FPS:50.00", yellow},
        {50.01f, "FPS:50.01", green},  {0, "FPS:0.00", red},          {120, "FPS:120.00", green},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FPSWatcher::RateText(c.fps), c.text);
        eng::Color got = FPSWatcher::RateColor(c.fps);
        EXPECT_TRUE(got.r == c.color.r && got.g == c.color.g && got.b == c.color.b) << c.text;
    }
}

class FPSWatcherTest : public cmtest::RuntimeTest {};

TEST_F(FPSWatcherTest, MeasuresRealTimeAndShowsTheLabel) {
    eng::GameObject* go = eng::GameObject::create("Watcher");
    // Kept inactive until both fields are set, because the frame rate is expected right after
    // activation, before any step.
    go->setActive(false);
    auto* w = go->addComponent<FPSWatcher>();
    w->SetTargetFrameRate = true;
    w->targetFrameRate = 30;
    go->setActive(true);
    EXPECT_EQ(eng::platform::targetFrameRate(), 30);
    eng::Time::setTimeScale(0.1f);  // a slowed game still draws 60 frames a second
    step(70);
    EXPECT_NEAR(FPSWatcher::f_Fps, 60, 0.5);
    const auto* label = eng::debug::findLabel(FPSWatcher::RateText(FPSWatcher::f_Fps));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect.x, 10);
    EXPECT_EQ(label->rect.y, 10);
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_EQ(label->color.g, 1);
    EXPECT_EQ(label->color.r, 0);
    // 30 frames a second shows red.
    step(60, 1.0 / 30.0);
    EXPECT_NEAR(FPSWatcher::f_Fps, 30, 0.5);
    // One more frame, so that the label is drawn with the rate just measured.
    step();
    const auto* slow = eng::debug::findLabel(FPSWatcher::RateText(FPSWatcher::f_Fps));
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->color.r, 1);
    EXPECT_EQ(slow->color.g, 0);
    eng::destroy(go);
    step(2);
    for (const auto& item : eng::debug::lastFrame()) EXPECT_EQ(item.text.rfind("FPS:", 0), std::string::npos);
}

}  // namespace
