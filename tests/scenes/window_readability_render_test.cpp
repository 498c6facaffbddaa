// Windows read while they open, and the lose countdown reads over the pile,
// drawn over "Main" offscreen at 540x960. Each check compares the frame with
// the same frame drawn without the part in question (captureFrame draws the
// scene as it stands, so both see the same state).
#include "cycle_windows_render_fixture.h"

#include <fmt/format.h>

#include <functional>

#include "core/arena/block_ctrl.h"
#include "ui/rewards/ui_level_up.h"
#include "ui/rewards/ui_tar_level_wnd.h"
#include "ui/rewards/window_close.h"

namespace {

using namespace cycletest;

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
float relativeLuminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(Color a, Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float colourDistance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

ScreenRect clipped(ScreenRect r, const eng::Texture2D& f) {
    return {std::max(0, r.x0), std::max(0, r.y0), std::min(f.width(), r.x1), std::min(f.height(), r.y1)};
}

// Pixels of r that differ from the reference by more than `by` in luminance.
int standingOut(const eng::Texture2D& f, const eng::Texture2D& ref, ScreenRect r, float by) {
    int n = 0;
    r = clipped(r, f);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            n += std::fabs(luminance(f.getPixel(x, y)) - luminance(ref.getPixel(x, y))) > by ? 1 : 0;
    return n;
}

class WindowReadability : public CycleWindowsRender {
protected:
    // A cube held at `at`, settled (it counts for the zone).
    static void rest(int tier, eng::Vec3 at) {
        eng::GameObject* go = BlockManager::TakeBlock(static_cast<PoolType>(tier));
        ASSERT_NE(go, nullptr);
        go->transform()->setParent(BlockManager::Instance->BlockContent->transform(), true);
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        c->ResetData();
        c->FreeMagent();
        c->blockrigidbody->setKinematic(true);
        c->transform()->setPosition(at);
        c->isFistCollision = true;
    }
    // The frame with and without the whole window (its backdrop left out of
    // both): whatever differs was drawn by the window.
    static std::pair<std::shared_ptr<eng::Texture2D>, std::shared_ptr<eng::Texture2D>> withAndWithout(
        eng::Component* window) {
        eng::ui::OpacityGroup* group = window->gameObject()->getComponent<eng::ui::OpacityGroup>();
        eng::ui::Picture* dark = named(window, "Dark")->getComponent<eng::ui::Picture>();
        const float groupAlpha = group->alpha(), darkAlpha = dark->alpha();
        dark->setAlpha(0);
        auto with = eng::render::captureFrame();
        group->setAlpha(0);
        auto without = eng::render::captureFrame();
        group->setAlpha(groupAlpha);
        dark->setAlpha(darkAlpha);
        return {with, without};
    }
    // Contrast of a label's ink with what lies under it, within `area`: the
    // ink is the pixel the text darkens most, compared with the same frame
    // drawn without the label.
    static float inkContrast(eng::ui::Label* label, const eng::GameObject* area) {
        auto f = eng::render::captureFrame();
        const float alpha = label->color().a;
        label->setAlpha(0);
        auto bare = eng::render::captureFrame();
        label->setAlpha(alpha);
        EXPECT_TRUE(f && bare);
        if (!f || !bare) return 0;
        const ScreenRect r = clipped(rectOf(area), *f);
        float best = 0;
        Color ink{}, under{};
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const float d = relativeLuminance(bare->getPixel(x, y)) - relativeLuminance(f->getPixel(x, y));
                if (d > best) best = d, ink = f->getPixel(x, y), under = bare->getPixel(x, y);
            }
        EXPECT_GT(best, 0.0f) << "the text is drawn";
        const float ratio = contrast(ink, under);
        RecordProperty(area->name() + "_contrast", fmt::format("{:.2f}", ratio));
        return ratio;
    }
    // Over `frames` frames from now, sampled every fifth, nothing of the
    // window lands outside its panel's rectangle as it is scaled then.
    void expectInsideItsPanel(eng::Component* window, int frames) {
        const eng::GameObject* panel = named(window, "Content");
        ASSERT_NE(panel, nullptr);
        for (int frame = 1; frame <= frames && window->gameObject()->activeInHierarchy(); frame += 5) {
            SCOPED_TRACE(fmt::format("frame {}", frame));
            auto [with, without] = withAndWithout(window);
            ASSERT_TRUE(with && without);
            ScreenRect p = rectOf(panel);
            p = {p.x0 - 3, p.y0 - 3, p.x1 + 3, p.y1 + 3};
            int outside = 0;
            for (int y = 0; y < with->height(); ++y)
                for (int x = 0; x < with->width(); ++x) {
                    if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) continue;
                    outside += colourDistance(with->getPixel(x, y), without->getPixel(x, y)) > 0.05f ? 1 : 0;
                }
            EXPECT_EQ(outside, 0) << "pixels drawn outside the panel at " << p.x0 << "," << p.y0 << " - " << p.x1
                                  << "," << p.y1;
            step(5);
        }
    }
};

TEST_F(WindowReadability, TheStartOverButtonIsNotShownEmptyBeforeItsLabel) {
    build(6);
    UILoseWnd* w = window<UILoseWnd>();
    w->Init();
    stepSeconds(1.0);
    auto f = capture("lose_window_opening.png");
    ASSERT_TRUE(f);
    const ScreenRect button = clipped(rectOf(w->overagainBtn->gameObject()), *f);
    // The panel beside the button, at its height.
    const Color panel = f->getPixel(button.x0 - 20, (button.y0 + button.y1) / 2);
    float worst = 0;
    for (int y = button.y0; y < button.y1; y += 2)
        for (int x = button.x0; x < button.x1; x += 2) worst = std::max(worst, colourDistance(f->getPixel(x, y), panel));
    EXPECT_LT(worst, 0.05f) << "the start-over button is drawn at 1 s while its label is not";
}

TEST_F(WindowReadability, TheDeclineOfTheCoinBonusReadsOnThePanelOnceShown) {
    build(6);
    UILevelDone* w = window<UILevelDone>();
    for (int i = 0; i < 200; ++i) {
        w->Init(false);
        if (!w->numTex->text().starts_with("+$")) break;
        w->gameObject()->setActive(false);
    }
    ASSERT_FALSE(w->numTex->text().starts_with("+$")) << "the coin form";
    stepSeconds(3.2);  // its delay and fade are over
    eng::ui::Label* label = rewards::ButtonLabel(w->doubleGetNoBtn->gameObject());
    ASSERT_NE(label, nullptr);
    EXPECT_GE(inkContrast(label, w->doubleGetNoBtn->gameObject()), 4.5f);
}

TEST_F(WindowReadability, TheLoseWindowsNoVideoLineReadsOnThePanel) {
    build(6);
    UILoseWnd* w = window<UILoseWnd>();
    w->Init();
    stepSeconds(4.2);  // popped in at 3 s
    ASSERT_TRUE(w->thanskBtn->activeInHierarchy());
    eng::ui::Label* label = w->thanskBtn->getComponentInChildren<eng::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(inkContrast(label, w->thanskBtn.get()), 7.0f);
}

TEST_F(WindowReadability, TheLoseCountdownsDigitsReadOverAPile) {
    build(6);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) rest(2 + (i + j) % 5, {-2.4f + 1.2f * i, 0.5f + 1.1f * j, -1.0f + 0.6f * j});
    rest(3, {6.5f, 0.5f, 0.0f});  // outside the zone: the countdown runs
    stepSeconds(1.0);
    UIGameWnd* hud = UIGameWnd::Instance();
    ASSERT_NE(hud, nullptr);
    eng::ui::Label* label = hud->_loserollNub->textLabel.get();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->text(), "14") << "the seconds left, not a roll behind them";
    auto f = capture("lose_countdown.png");
    ASSERT_TRUE(f);
    label->setAlpha(0);
    auto bare = eng::render::captureFrame();
    label->setAlpha(1);
    ASSERT_TRUE(bare);
    // The text is centred in its box: one digit each side of the middle, each
    // standing out from the cubes under it.
    const ScreenRect r = rectOf(label->gameObject());
    const int mid = (r.x0 + r.x1) / 2;
    const int left = standingOut(*f, *bare, {r.x0, r.y0, mid, r.y1}, 0.3f);
    const int right = standingOut(*f, *bare, {mid, r.y0, r.x1, r.y1}, 0.3f);
    EXPECT_GT(left, 500) << "the first digit";
    EXPECT_GT(right, 500) << "the second digit";
    // Drawn over the pile: the cubes are under its box.
    EXPECT_GT(spread(*bare, r), 0.3f);
}

// Each window of the level cycle, through its pop-in, standing, and its
// pop-out until it is gone.
TEST_F(WindowReadability, NoPartDrawsOutsideItsPanelWhilePopping) {
    build(6);
    struct Case {
        const char* name;
        std::function<eng::Component*()> open;
    };
    const Case cases[] = {
        {"lose", [] {
             UILoseWnd* w = window<UILoseWnd>();
             w->Init();
             return w;
         }},
        {"level complete", [] {
             UILevelDone* w = window<UILevelDone>();
             w->Init(true);
             return w;
         }},
        {"bonus", [] {
             UILevelDone* w = window<UILevelDone>();
             w->Init(false);
             return w;
         }},
        {"target reached", [] {
             UITarDoneWnd* w = window<UITarDoneWnd>();
             w->Init();
             return w;
         }},
        {"level start", [] {
             UITarLevelWnd* w = VornUtils::UIManager::Instance->GetWindow<UITarLevelWnd>(std::string("UITarLevelWnd"));
             return w;
         }},
        {"level up", [] {
             UILevelUp* w = VornUtils::UIManager::Instance->GetWindow<UILevelUp>(std::string("UILevelUp"));
             if (w) w->Init(3, [] {});
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Component* w = c.open();
        ASSERT_NE(w, nullptr);
        {
            SCOPED_TRACE("popping in");
            expectInsideItsPanel(w, 36);
        }
        UIPopAnimate* pop = w->gameObject()->getComponent<UIPopAnimate>();
        ASSERT_NE(pop, nullptr);
        pop->PopEnd([] {});
        {
            SCOPED_TRACE("popping out");
            expectInsideItsPanel(w, 36);
        }
        stepSeconds(0.5);
        EXPECT_FALSE(w->gameObject()->activeInHierarchy()) << "closed";
        if (w->gameObject()->activeInHierarchy()) w->gameObject()->setActive(false);
        step(2);
    }
}

}  // namespace
