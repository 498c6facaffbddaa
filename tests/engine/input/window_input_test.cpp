// The window presenter under a display (Xvfb in CI): window events become the
// application's pause and mouse events become pointer input in screen pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/window_presenter.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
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
