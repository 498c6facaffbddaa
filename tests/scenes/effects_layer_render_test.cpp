// Praise banners, flying coins and chips and merge texts drawn over "Main"
// offscreen at 540x960: over the arena and the HUD, under every window (one
// the scene knows and one registered long after it was built), the merge
// texts outlined so they read on the white arena, and the advert loading
// blocker over every window. Each check compares frames of one moment drawn
// with and without the parts in question.
#include "cycle_windows_render_fixture.h"

#include <functional>

#include "engine/ui/opacity_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/picture.h"
#include "framework/singletons/modal_window.h"
#include "scenes/ad_windows.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "services/ads/ui_loading_blocker.h"

namespace {

using namespace cycletest;

float relativeLuminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(Color a, Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float distance(Color a, Color b) { return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}); }

using Frame = std::shared_ptr<eng::Texture2D>;
// Shows (true) or hides (false) one part of the frame.
using Toggle = std::function<void(bool)>;

Frame drawnWith(const std::vector<std::pair<Toggle, bool>>& shown) {
    for (const auto& [toggle, on] : shown) toggle(on);
    Frame f = eng::render::captureFrame();
    for (const auto& [toggle, on] : shown) toggle(true);
    return f;
}

struct Stacking {
    int both = 0;   // pixels where each of the two parts is drawn on its own
    int above = 0;  // of those, pixels that show the upper one when both are drawn
    int below = 0;  // and those that show the lower one
};

// Where upper and lower both draw, which one the frame with both shows.
Stacking stacking(const Toggle& upper, const Toggle& lower) {
    const Frame none = drawnWith({{upper, false}, {lower, false}});
    const Frame onlyUpper = drawnWith({{lower, false}});
    const Frame onlyLower = drawnWith({{upper, false}});
    const Frame both = drawnWith({});
    Stacking s;
    for (int y = 0; y < none->height(); ++y)
        for (int x = 0; x < none->width(); ++x) {
            const Color n = none->getPixel(x, y), u = onlyUpper->getPixel(x, y), l = onlyLower->getPixel(x, y);
            // Both parts change this pixel, and differently from each other.
            if (distance(u, n) < 0.25f || distance(l, n) < 0.25f || distance(u, l) < 0.25f) continue;
            ++s.both;
            const Color b = both->getPixel(x, y);
            // Nearer the upper part alone: it is drawn over; soft edges fall either way.
            (distance(b, u) < distance(b, l) ? s.above : s.below) += 1;
        }
    return s;
}

void expectOver(const Stacking& s) {
    ASSERT_GT(s.both, 100) << "the two overlap";
    EXPECT_GT(s.above, 4 * s.below) << s.above << " of " << s.both << " show the upper part";
}

Toggle alphaOf(eng::ui::OpacityGroup* group) {
    const float alpha = group->alpha();
    return [group, alpha](bool on) { group->setAlpha(on ? alpha : 0.0f); };
}

// Every picture and text under root, shown or hidden together.
Toggle visualsUnder(eng::GameObject* root) {
    std::vector<std::pair<eng::ui::Visual*, float>> visuals;
    for (eng::ui::Visual* v : root->getComponentsInChildren<eng::ui::Visual>()) visuals.emplace_back(v, v->color().a);
    return [visuals](bool on) {
        for (const auto& [v, alpha] : visuals) v->setAlpha(on ? alpha : 0.0f);
    };
}

// A window that no part of the scene knows of: registered after "Main" was
// built and opened the way every window is.
class LateWindow : public eng::Component, public VornUtils::IModalWindow {
public:
    std::string typeName() const override { return "LateWindow"; }
    bool IsAwaitingAnswer() const override { return true; }
};

class EffectsLayer : public CycleWindowsRender {
protected:
    // Prize chips won, a combo of five (a praise from the big ones) and a coin
    // credit, stepped until the praise stands at its place and the coins and
    // chips burst around theirs.
    void praiseAndCoins() {
        hud = UIGameWnd::Instance();
        ASSERT_NE(hud, nullptr);
        bar = VornUtils::UIManager::Instance->GetWindow<UIMoneyWnd>();
        ASSERT_NE(bar, nullptr);
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::OnGetPieces, 2, 5);  // they fly 1 s later
        stepSeconds(0.45);
        VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{0.0f, 0.5f, 0.0f}, 5);
        stepSeconds(0.5);
        bar->AddCoin(10);
        stepSeconds(0.35);  // the combo is over; the praise came up 0.25 s ago
        ASSERT_TRUE(hud->_uiFrameIndex->gameObject()->activeInHierarchy()) << "a praise is shown";
        ASSERT_GT(activeCopies(bar->_CoinFly->gameObject()), 4) << "the coins are out";
        ASSERT_GT(activeCopies(hud->imagePieceFlyTo->gameObject()), 2) << "the chips are out";
    }
    struct Effect {
        const char* name;
        Toggle shown;
    };
    std::vector<Effect> effects() const {
        return {{"praise", visualsUnder(hud->_uiFrameIndex->gameObject())},
                {"coins", visualsUnder(bar->_CoinFly->gameObject())},
                {"chips", visualsUnder(hud->imagePieceFlyTo->gameObject())}};
    }
    // The whole window with its backdrop.
    static Toggle windowOf(eng::GameObject* root) {
        Toggle group = alphaOf(root->getComponent<eng::ui::OpacityGroup>());
        eng::GameObject* darkGo = findBelow(root->transform(), "Dark");
        eng::ui::Picture* dark = darkGo ? darkGo->getComponent<eng::ui::Picture>() : nullptr;
        const float darkAlpha = dark ? dark->alpha() : 0.0f;
        return [group, dark, darkAlpha](bool on) {
            group(on);
            if (dark) dark->setAlpha(on ? darkAlpha : 0.0f);
        };
    }
    static int activeCopies(eng::GameObject* fly) {
        int n = 0;
        for (eng::Transform* c : fly->transform()->children()) n += c->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    UIGameWnd* hud = nullptr;
    UIMoneyWnd* bar = nullptr;
};

TEST_F(EffectsLayer, PraiseAndCoinsDrawOverTheArenaAndTheHud) {
    build(6);
    praiseAndCoins();
    capture("praise_and_coins.png");
    // Over the arena: each changes a good part of the frame (the arena and
    // the sky behind it are all there is under the praise's middle and the burst).
    for (const Effect& e : effects()) {
        SCOPED_TRACE(e.name);
        const Frame with = drawnWith({}), without = drawnWith({{e.shown, false}});
        int changed = 0;
        for (int y = 0; y < with->height(); ++y)
            for (int x = 0; x < with->width(); ++x) changed += distance(with->getPixel(x, y), without->getPixel(x, y)) > 0.2f;
        EXPECT_GT(changed, 500);
    }
    // Over the HUD: the combo counter stands where the praise comes up, and
    // the lose countdown where the coins burst.
    hud->ComboObj->setActive(true);
    // Gold like the praise: drawn blue here, so the two tell apart wherever they overlap.
    for (eng::ui::Visual* v : hud->ComboObj->getComponentsInChildren<eng::ui::Visual>())
        v->setColor({0.1f, 0.3f, 1.0f, 1});
    hud->_loserollNub->gameObject()->setActive(true);
    const Toggle combo = visualsUnder(hud->ComboObj.get());
    // The order is what is looked at, not the word's shape: the praise drawn as a solid tile,
    // so the soft edges of a short word do not decide.
    if (auto* p = hud->_uiFrameIndex->gameObject()->getComponent<eng::ui::Picture>()) p->setSprite(nullptr);
    const Toggle countdown = alphaOf(hud->_loserollNub->gameObject()->addComponent<eng::ui::OpacityGroup>());
    const std::vector<Effect> e = effects();
    for (const auto& [what, upper, lower] : {std::tuple{"praise over the combo", e[0].shown, combo},
                                             std::tuple{"coins over the countdown", e[1].shown, countdown},
                                             std::tuple{"chips over the countdown", e[2].shown, countdown}}) {
        SCOPED_TRACE(what);
        const Stacking s = stacking(upper, lower);
        expectOver(s);
    }
}

TEST_F(EffectsLayer, PraiseAndCoinsDrawUnderAnyWindow) {
    build(6);
    // Registered now, long after the scene was built, as a new window would be.
    eng::templates::add("ui/LateWindow", [] {
        cubemerge::WindowSkeleton w = cubemerge::buildWindowSkeleton("LateWindow");
        w.root->addComponent<LateWindow>();
        w.pop->isAutoEndAnimate = false;
        return w.root;
    });
    VornUtils::UIManager::Instance->mPrefabList.push_back(eng::templates::get("ui/LateWindow"));
    struct Case {
        const char* name;
        std::function<eng::GameObject*()> open;
    };
    const Case cases[] = {
        {"the lose window", [] {
             UILoseWnd* w = window<UILoseWnd>();
             w->Init();
             return w->gameObject();
         }},
        {"a window opened through the manager", [] {
             LateWindow* late = nullptr;
             VornUtils::UIManager::Instance->OpenWindow<LateWindow>([&late](LateWindow* w) { late = w; });
             return late ? late->gameObject() : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* w = c.open();
        ASSERT_NE(w, nullptr);
        stepSeconds(0.6);  // popped in
        praiseAndCoins();
        const Toggle win = windowOf(w);
        for (const Effect& e : effects()) {
            SCOPED_TRACE(e.name);
            const Stacking s = stacking(win, e.shown);
            expectOver(s);
        }
        w->setActive(false);
        stepSeconds(1.5);  // the praise has flown off
    }
}

// The merge texts, gold, over the white arena: an ink outline around them
// stands out from the arena, and the gold from the outline.
TEST_F(EffectsLayer, MergeTextsAreOutlinedOnTheWhiteArena) {
    build(6);
    UIGameWnd* h = UIGameWnd::Instance();
    ASSERT_NE(h, nullptr);
    // A merge near the arena's centre: its label rises over the white floor.
    VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{-2.0f, 0.5f, -3.5f}, 2);
    stepSeconds(0.35);  // grown to full size, not yet fading
    ASSERT_GT(h->GuiTransfom->transform()->childCount(), 0u);
    eng::GameObject* label = h->GuiTransfom->transform()->child(0)->gameObject();
    // The combo counter's "X2" stands over the arena's far side; the test
    // moves it over the floor, where it must read as well.
    eng::ui::RectNode* combo = h->ComboObj->getComponent<eng::ui::RectNode>();
    combo->setAnchoredPosition(combo->anchoredPosition() + eng::Vec2{0, -500});
    step(1);
    capture("merge_texts.png");
    struct Case {
        const char* name;
        eng::ui::Label* text;
    };
    for (const Case& c : {Case{"the floating coin label", label->getComponentInChildren<eng::ui::Label>()},
                          Case{"the combo counter", h->comboNub_Txt.get()}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, nullptr);
        const float alpha = c.text->color().a;
        const Frame with = eng::render::captureFrame();
        c.text->setAlpha(0);
        const Frame bare = eng::render::captureFrame();
        c.text->setAlpha(alpha);
        const ScreenRect r = rectOf(c.text->gameObject());
        // The arena under the text is white, or this test shows nothing.
        const Color under = bare->getPixel((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
        ASSERT_GT(relativeLuminance(under), 0.8f) << "under the text: " << under.r << "," << under.g << "," << under.b;
        // The outline: the pixels the text darkens most; the fill: the gold ones.
        float darkest = 0;
        Color ink{}, inkUnder{}, gold{};
        int golden = 0;
        for (int y = std::max(0, r.y0); y < std::min(with->height(), r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(with->width(), r.x1); ++x) {
                const Color p = with->getPixel(x, y), b = bare->getPixel(x, y);
                const float d = relativeLuminance(b) - relativeLuminance(p);
                if (d > darkest) darkest = d, ink = p, inkUnder = b;
                if (distance(p, cubemerge::parts::kGold) < 0.08f) gold = p, ++golden;
            }
        ASSERT_GT(golden, 40) << "the gold fill is drawn";
        EXPECT_GE(contrast(ink, inkUnder), 3.0f) << "outline " << ink.r << "," << ink.g << "," << ink.b;
        EXPECT_GE(contrast(gold, ink), 3.0f) << "gold on its outline";
    }
}

// The advert loading blocker, made once, shown again over a window opened
// since: it darkens the window's panel and takes the press meant for it.
TEST_F(EffectsLayer, TheLoadingBlockerCoversAWindowOpenedAfterItWasMade) {
    cubemerge::RegisterAdWindows();
    build(6);
    using VornNative::Ads::MediationAdManager;
    MediationAdManager::UpdateLoadingState(true);
    stepSeconds(0.6);
    MediationAdManager::UpdateLoadingState(false);
    stepSeconds(0.6);
    auto* blocker = eng::findObjectOfType<VornNative::Ads::UILoadingBlocker>(true);
    ASSERT_NE(blocker, nullptr);
    ASSERT_FALSE(blocker->gameObject()->activeInHierarchy());
    VornUtils::UIManager::Instance->OpenWindow<UILoseWnd>([](UILoseWnd* w) { w->Init(); });
    stepSeconds(0.6);
    UILoseWnd* lose = eng::findObjectOfType<UILoseWnd>();
    ASSERT_NE(lose, nullptr);
    MediationAdManager::UpdateLoadingState(true);
    stepSeconds(0.6);  // faded in
    ASSERT_TRUE(blocker->gameObject()->activeInHierarchy());

    const ScreenRect panel = rectOf(named(lose, "Content"));
    const int x = (panel.x0 + panel.x1) / 2, y = panel.y1 - 60;  // the panel under its title
    const Toggle shown = alphaOf(blocker->group.get());
    const Frame with = drawnWith({}), without = drawnWith({{shown, false}});
    const float lit = luminance(without->getPixel(x, y)), dimmed = luminance(with->getPixel(x, y));
    EXPECT_LT(dimmed, lit * 0.6f) << "the blocker darkens the panel";
    const ScreenRect button = rectOf(lose->gameObject()->transform()->find("Content")->find("Ad_ContinueBtn")->gameObject());
    eng::GameObject* hit = eng::ui::raycastTop({(button.x0 + button.x1) / 2.0f, (button.y0 + button.y1) / 2.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->isChildOf(blocker->transform())) << "the press goes to " << hit->name();
    MediationAdManager::UpdateLoadingState(false);
}

}  // namespace
