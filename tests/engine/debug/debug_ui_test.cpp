// The debug interface: panels build ImGui frames headless, what they draw is
// recorded and can be pressed by caption, and debug windows keep the pointer
// from the game's interface and 3D scene.
#include <stdexcept>

#include "engine/debug/debug_ui.h"
#include "engine/debug/imgui_backend.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

// Fixes the screen at 540 x 960, which the coordinates in these tests depend on, and skips every
// test when there is no system font to draw with.
class DebugUiTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::setSize(540, 960);
        if (!ui::Font::system()) GTEST_SKIP() << "no system font";
    }
    // The simulated interstitial: a full-screen window with one big button.
    void addAdvertPanel() {
        // The lambda keeps a pointer to the fixture and reads the flag on every frame, so clearing
        // advertShown is enough to make the window go while the panel stays registered.
        debug::addPanel([this] {
            if (!advertShown) return;
            float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            if (debug::beginWindow("窗口", {0, 0, w, h}, {}, 0)) {
                // On the 540 x 960 screen the button starts at (54, 96) and measures 486 x 864, so
                // it reaches the right and bottom edges and covers the screen centre.
                if (debug::button("开始", {w * 0.1f, h * 0.1f, w * 0.9f, h * 0.9f}, 32)) advertShown = false;
            }
            // Called whatever beginWindow returned, as ImGui needs for its own Begin and End
            // pairs.
            debug::endWindow();
        });
    }
    bool advertShown = true;
};

TEST_F(DebugUiTest, APanelsButtonIsRecordedAndPressedByItsCaption) {
    addAdvertPanel();
    step();
    const debug::DrawnItem* b = debug::findButton("开始");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->window, "窗口");
    EXPECT_NEAR(b->rect.x, 54, 0.5f);
    EXPECT_NEAR(b->rect.y, 96, 0.5f);
    EXPECT_NEAR(b->rect.width, 486, 0.5f);
    EXPECT_EQ(b->fontSize, 32);
    ASSERT_TRUE(debug::clickButton("开始"));
    // The flag changes only when the panel runs and its button call reports the press, so frames
    // must pass before it is checked.
    step(2);
    EXPECT_FALSE(advertShown);
    // The frame that took the press still drew the button; only a later one is without it.
    step();
    EXPECT_EQ(debug::findButton("开始"), nullptr);  // the window is gone with the flag
    EXPECT_FALSE(debug::clickButton("开始"));
}

TEST_F(DebugUiTest, AnOpenDebugWindowKeepsThePointerFromTheGame) {
    auto* surface = ui::make::surface("Hud");
    int clicks = 0;
    ui::PushButton* under = ui::make::button(surface->transform(), "Under", "Under");
    under->gameObject()->getComponent<ui::RectNode>()->setSize({400, 400});
    under->addClickHandler([&clicks] { ++clicks; });
    GameObject* cube = GameObject::create("Cube");
    int cubeDowns = 0;
    // Counts presses that reach the 3D scene, and asks for Down events only.
    struct Probe : Component {
        int* downs = nullptr;
        unsigned pointerMask() const override { return PointerMask::Down; }
        void onPointerDown(PointerEvent&) override { ++*downs; }
    };
    cube->addComponent<Probe>()->downs = &cubeDowns;
    // Picks the cube for every point, so only a blocked pointer can keep cubeDowns at zero.
    input::setPicker([cube](Vec2) { return cube; });
    addAdvertPanel();
    step();
    Vec2 centre{270, 480};
    EXPECT_TRUE(ui::pointerOverUi(centre));
    input::injectPointerDown(centre);
    input::injectPointerUp(centre);
    step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cubeDowns, 0);
    EXPECT_FALSE(advertShown);  // the advert's button took that tap
    step();
    // The same tap again with the window gone. It now reaches the button underneath, which shows
    // that the window, and not a misplaced button, stopped the first one.
    input::injectPointerDown(centre);
    input::injectPointerUp(centre);
    step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DebugUiTest, ALabelWithoutWindowDrawsButLetsThePointerThrough) {
    Color yellow{1, 0.92f, 0.016f, 1};
    debug::addPanel([yellow] { debug::label("FPS:50.00", {10, 10, 100, 30}, 40, yellow); });
    step();
    const debug::DrawnItem* l = debug::findLabel("FPS:50.00");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->color, yellow);
    EXPECT_EQ(l->window, "");
    Vec2 at = l->screenCentre();
    // Debug rectangles count y from the top but screen points count it from the bottom: the
    // label's middle is 10 + 30 / 2 = 25 from the top, so 935.
    EXPECT_NEAR(at.y, 960 - 25, 0.01f);
    EXPECT_FALSE(debug::coversPoint(at));
    // Its glyphs reach the interface's draw list over everything else (a
    // window sized to its text shows from its second frame).
    step();
    ui::DrawList d;
    ui::buildDrawList(d);
    ASSERT_FALSE(d.batches.empty());
    EXPECT_EQ(d.batches.back().texture->name(), "debug font atlas");
    // A glyph is a quad of two triangles, so nine characters give about 18; more than 8 means that
    // real text was drawn and not just a background.
    EXPECT_GT(d.triangleCount(), 8u);
}

TEST_F(DebugUiTest, CharactersOutsideTheFirstAtlasAreAddedForTheNextFrame) {
    EXPECT_FALSE(debug::detail::atlasHasGlyph(U'窗'));
    addAdvertPanel();
    step();
    step();
    // The first two characters come from the window title and the button caption. The letter A is
    // in neither, so the atlas must hold more than the newly requested glyphs.
    EXPECT_TRUE(debug::detail::atlasHasGlyph(U'窗'));
    EXPECT_TRUE(debug::detail::atlasHasGlyph(U'始'));
    EXPECT_TRUE(debug::detail::atlasHasGlyph(U'A'));
}

TEST_F(DebugUiTest, APanelThatThrowsIsLoggedAndTheOthersStillDraw) {
    debug::addPanel([] {
        // Throws with its window still open, so the frame has to be put back in order before the
        // next panel can draw.
        debug::beginWindow("Broken", {0, 0, 100, 100});
        throw std::runtime_error("panel failure");
    });
    debug::addPanel([] { debug::button("Still here", {0, 200, 200, 60}); });
    step();
    // A second frame shows that the failure left nothing behind that breaks later ones.
    step();
    EXPECT_TRUE(log::contains("panel failure", log::Level::Error));
    EXPECT_TRUE(debug::findButton("Still here"));
}

TEST_F(DebugUiTest, APanelGoesWithItsOwner) {
    GameObject* owner = GameObject::create("Counter");
    struct Holder : Component {};
    Holder* h = owner->addComponent<Holder>();
    // The panel is tied to the component, so destroying the object that holds it must remove the
    // panel as well.
    debug::addPanel(h, [] { debug::label("owned", {0, 0, 100, 30}); });
    step();
    EXPECT_TRUE(debug::findLabel("owned"));
    destroy(owner);
    step(2);
    EXPECT_FALSE(debug::findLabel("owned"));
}

TEST_F(DebugUiTest, HiddenDebugInterfaceDrawsAndClaimsNothing) {
    addAdvertPanel();
    // The panel stays registered and its flag is still set, so only the visibility switch can
    // empty the frame. The point tested is one the window would cover.
    debug::setVisible(false);
    step();
    EXPECT_TRUE(debug::lastFrame().empty());
    EXPECT_FALSE(debug::coversPoint({270, 480}));
}

TEST_F(DebugUiTest, TheButtonShowsOnScreenWhenDrawn) {
    std::string why;
    if (!render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    debug::addPanel([] { debug::label("HELLO", {20, 20, 400, 80}, 48, {1, 0, 0, 1}); });
    step(3);
    auto frame = render::captureFrame();
    // Shut down before the assertion, which would otherwise leave the test with the renderer still
    // open.
    render::shutdown();
    ASSERT_TRUE(frame);
    int red = 0;
    // Pixel rows count from the bottom, so the label's 20 to 100 from the top are rows 860 to 939.
    for (int y = 960 - 100; y < 960 - 20; ++y)
        for (int x = 20; x < 420; ++x) {
            Color c = frame->getPixel(x, y);
            // The loose limits accept blended glyph edges as red. Letters fill only part of the
            // 400 x 80 area, so 200 pixels are enough to prove that the text is there.
            if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++red;
        }
    EXPECT_GT(red, 200);
}

}  // namespace
