// The window presenter under a display (Xvfb in CI): window events become the
// application's pause, mouse events become pointer input in screen pixels,
// text events and the system clipboard reach text fields, and the
// letterboxed screen bounds what is drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/window_presenter.h"
#include "engine/input/input.h"
#include "engine/render/gl_api.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

bool g_videoStarted = false;

}  // namespace

// SDL's video start-up leaves allocations in D-Bus and the X/GL driver that no
// call frees; leak checking (sanitizer builds) is off once a window was opened.
extern "C" int __lsan_is_turned_off() { return g_videoStarted ? 1 : 0; }

namespace {

struct PauseProbe : Component {
    std::vector<bool> calls;
    void onAppPause(bool paused) override { calls.push_back(paused); }
};

// Windows of tests running side by side on one display trade focus: only the
// events a test pushes itself (window id 0) get through.
int onlyPushedEvents(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_WINDOWEVENT: return e->window.windowID == 0;
        case SDL_MOUSEMOTION: return e->motion.windowID == 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
        default: return 1;
    }
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

}  // namespace

class WindowInputTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        presenter_ = makeWindowPresenter();
        AppOptions o;
        o.width = 270;
        o.height = 480;
        g_videoStarted = true;
        if (!presenter_->open(o)) GTEST_SKIP() << "no window with an OpenGL context could be opened";
        presenter_->pumpEvents();  // the window's own start-up events
        SDL_SetEventFilter(&onlyPushedEvents, nullptr);
        runtime().setAppPaused(false);
        step();
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        if (presenter_) presenter_->close();
        RuntimeTest::TearDown();
    }
    std::unique_ptr<Presenter> presenter_;
};

TEST_F(WindowInputTest, OpensAPortraitScreenThatDraws) {
    EXPECT_TRUE(render::drawsPixels());
    EXPECT_EQ(Screen::width() * 16, Screen::height() * 9);
    presenter_->present();
}

TEST_F(WindowInputTest, FocusLossPausesAndFocusGainResumes) {
    auto* probe = GameObject::create("Probe")->addComponent<PauseProbe>();
    step();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(presenter_->pumpEvents());
    EXPECT_TRUE(runtime().appPaused());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    presenter_->pumpEvents();
    EXPECT_FALSE(runtime().appPaused());
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    presenter_->pumpEvents();
    EXPECT_TRUE(runtime().appPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true}));
}

TEST_F(WindowInputTest, MouseArrivesInScreenPixelsFromTheBottomLeft) {
    float s = Screen::dpiScale();
    pushMouse(SDL_MOUSEMOTION, 10, 20);
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    presenter_->pumpEvents();
    step();
    EXPECT_TRUE(input::pointer().down);
    EXPECT_FLOAT_EQ(input::pointer().position.x, 10 * s);
    EXPECT_FLOAT_EQ(input::pointer().position.y, static_cast<float>(Screen::height()) - 20 * s);
    pushMouse(SDL_MOUSEBUTTONUP, 10, 20);
    presenter_->pumpEvents();
    step();
    EXPECT_TRUE(input::pointer().up);
}

TEST_F(WindowInputTest, QuitEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(presenter_->pumpEvents());
}

// A window of another shape letterboxes the screen: the interface, clipped
// or not, never draws into the bars.
TEST_F(WindowInputTest, InterfaceStaysInsideTheLetterboxedScreen) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_TRUE(window);
    int fbW = 0, fbH = 0;
    SDL_GL_GetDrawableSize(window, &fbW, &fbH);
    // Bars on every side, as a window of another shape gets on one axis.
    ScreenRect screen{30, 50, fbW - 60, fbH - 100};
    render::setWindowLayout(fbW, fbH, screen.x, screen.y, screen.width, screen.height);

    ui::Surface* s = ui::make::surface("Surface");
    s->scaleMode = ui::ScaleMode::ConstantPixelSize;
    auto flood = [](Transform* parent, const char* name, Vec2 min, Vec2 size) {
        ui::Picture* p = ui::make::picture(parent, name);
        p->rectNode()->setAnchor({0, 0});
        p->rectNode()->setPivot({0, 0});
        p->rectNode()->setSize(size);
        p->rectNode()->setAnchoredPosition(min);
        p->setColor(Color::red());
        return p;
    };
    // One picture past every edge, and a clip that reaches past the left and right edges.
    flood(s->transform(), "Past the edges", {-500, -500}, {3000, 3000});
    ui::RectNode* clip = ui::make::node(s->transform(), "Wide clip");
    clip->setAnchor({0, 0});
    clip->setPivot({0, 0});
    clip->setSize({static_cast<float>(Screen::width()) + 400, 40});
    clip->setAnchoredPosition({-200, 10});
    clip->gameObject()->addComponent<ui::RectClip>();
    flood(clip->transform(), "Clipped", {0, 0}, {3000, 40});
    step(2);
    render::renderFrame();

    std::vector<uint8_t> pixels(static_cast<size_t>(fbW) * static_cast<size_t>(fbH) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, fbW, fbH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto red = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(fbW) + static_cast<size_t>(x)) * 4];
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    };
    for (int y = 0; y < fbH; y += 3)
        for (int x = 0; x < fbW; ++x) {
            bool inside = x >= screen.x && x < screen.x + screen.width && y >= screen.y && y < screen.y + screen.height;
            ASSERT_EQ(red(x, y), inside) << "framebuffer pixel " << x << "," << y;
        }
}

// SDL's text events reach the focused field: an input method's composition,
// the committed text, and the shortcuts through the system clipboard.
TEST_F(WindowInputTest, TextFieldsTakeCompositionsAndTheSystemClipboard) {
    ui::make::surface("Surface");
    ui::TextField* field = ui::make::textField(GameObject::find("Surface")->transform(), "Name", "Your name");
    step();
    ui::setSelectedObject(field->gameObject());
    step();
    ASSERT_TRUE(field->focused());
    presenter_->pumpEvents();  // text input switches on
    auto push = [&](const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
        presenter_->pumpEvents();
        step();
    };
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "にほん", sizeof edit.edit.text);
    edit.edit.start = 3;
    push(edit);
    EXPECT_EQ(field->composition(), "にほん");
    EXPECT_EQ(field->text(), "");
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    SDL_strlcpy(commit.text.text, "日本", sizeof commit.text.text);
    push(commit);
    edit.edit.text[0] = '\0';
    edit.edit.start = 0;
    push(edit);
    EXPECT_EQ(field->text(), "日本");
    EXPECT_EQ(field->composition(), "");

    auto shortcut = [&](SDL_Keycode k, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        push(e);
    };
    ASSERT_EQ(SDL_SetClipboardText("語"), 0) << SDL_GetError();
    shortcut(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(field->text(), "日本語");
    shortcut(SDLK_a, KMOD_LCTRL);
    shortcut(SDLK_INSERT, KMOD_LCTRL);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "日本語");
    SDL_free(clip);
}
