// The one-shot button effects.
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"
#include "ui/general/preset_tween.h"

namespace {

using Type = PresetTween::TweenType;

// Plays PresetTween's one-shot effects on a picture scaled to 2 and checks alpha halfway, then
// alpha, scale and rotation at the end. SetUp builds the surface, picture and effect that both
// tests share. The table test puts scale, rotation and alpha back before each run, so one case's
// end state can't leak into the next. The other test destroys the object just after starting and
// expects no active tween.
class Preset : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(540, 960);
        eng::ui::Surface* surface = eng::ui::make::surface("UIRoot");
        image = eng::ui::make::picture(surface->transform(), "Btn");
        image->transform()->setLocalScale({2, 2, 2});
        effect = image->gameObject()->addComponent<PresetTween>();
        step();
    }
    eng::ui::Picture* image = nullptr;
    PresetTween* effect = nullptr;
};

// For FadeInOut the middle alpha is 1 minus power: 0.6 gives 0.4, while 3 would give -2 and is
// held at 0.
struct EffectCase {
    Type type;
    float power;
    float midAlpha;   // halfway through
    float endAlpha;
    float endScale;
};

TEST_F(Preset, EachEffectRunsOnceAndEndsWhereItShould) {
    const EffectCase cases[] = {
        {Type::PunchScale, 1, 1, 1, 2},
        {Type::PunchRotate, 1, 1, 1, 2},
        {Type::FadeInOut, 0.6f, 0.4f, 1, 2},
        {Type::FadeInOut, 3, 0, 1, 2},  // clamped to fully transparent
        {Type::FadeWave, 0.5f, 1, 0, 1.5f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        image->transform()->setLocalScale({2, 2, 2});
        image->transform()->setLocalRotation(eng::Quat::identity());
        image->setAlpha(1);
        effect->type = c.type;
        effect->power = c.power;
        double t0 = eng::Time::time();
        effect->RunTween();
        EXPECT_TRUE(effect->isTween);
        stepSeconds(0.15);
        EXPECT_NEAR(image->alpha(), c.midAlpha, 0.02f);
        effect->RunTween();  // ignored: the run in progress keeps its timing
        // Counted from the first start, about 0.17 s after the middle check. Had the second
        // RunTween restarted the effect, it would still be running here and isTween would be true.
        stepSeconds(t0 + 0.32 - eng::Time::time());
        EXPECT_FALSE(effect->isTween);
        EXPECT_NEAR(image->alpha(), c.endAlpha, 1e-4f);
        EXPECT_NEAR(image->transform()->localScale().x, c.endScale, 1e-4f);
        EXPECT_NEAR(image->transform()->localRotation().w, 1, 1e-5f);
    }
}

TEST_F(Preset, DestroyingTheObjectEndsItsEffect) {
    effect->RunTween();
    eng::destroy(image->gameObject());
    step(30);
    EXPECT_EQ(eng::tween::activeCount(), 0);
}

}  // namespace
