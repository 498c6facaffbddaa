/*
 * Runs the game in an SDL2 window with an OpenGL context and links SDL to the engine's input,
 * text, clipboard and render layers. open builds the window, context and layout; pumpEvents then
 * translates queued events into engine calls, present swaps buffers and paces the frame, and close
 * undoes open. The layout computed by relayout is shared state: pointer, touch and caret
 * conversions depend on it, so it has to be refreshed when the window size changes. An install
 * function registers the presenter plus start-up and shutdown steps with the application.
 */
#include "engine/app/window_presenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/keyboard.h"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

void* sdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

class WindowPresenter final : public Presenter {
public:
    ~WindowPresenter() override { close(); }

    bool open(const AppOptions& options) override {
        // The requested size fixes the proportion for the whole run; later resizes change only the
        // letterbox around it. 540x960 gives 0.5625.
        aspect_ = static_cast<float>(std::max(1, options.width)) / static_cast<float>(std::max(1, options.height));
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Compositions longer than a short event holds arrive whole; the input method draws its own candidates.
#if SDL_VERSION_ATLEAST(2, 0, 22)
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log::warnf("window", "SDL video does not start: {}", SDL_GetError());
            return false;
        }
        sdlStarted_ = true;
        // Desktop OpenGL 3.3 core is tried first, then OpenGL ES 3.0. A failed attempt leaves
        // window_ and context_ null, so the second starts from nothing.
        if (!createWindow(options, false) && !createWindow(options, true)) {
            close();
            return false;
        }
        // Adaptive vsync where offered, else plain vsync; frame pacing covers the rest.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        relayout();
        input::install();
        connectSystemClipboard();
        lastPresent_ = Clock::now();
        return true;
    }

    bool pumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT: windowEvent(e.window); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Mouse events that SDL made from touches are dropped here, in addition to the
                    // hints set in open; otherwise one tap would count as both a finger and a
                    // click.
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        input::injectMouseButton(e.type == SDL_MOUSEBUTTONDOWN, fromWindow(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input::injectMouseMove(fromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: fingerEvent(e.tfinger, e.type); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Held-key repeats are kept from the game's keys, while the text path below
                    // gets them so that a held Backspace keeps deleting.
                    if (!e.key.repeat) keyEvent(e.key.keysym.sym, e.type == SDL_KEYDOWN);
                    if (e.type == SDL_KEYDOWN) textKey(e.key.keysym);
                    break;
                case SDL_TEXTINPUT: ui::injectText(e.text.text); break;
                case SDL_TEXTEDITING: ui::injectComposition(e.edit.text, e.edit.start); break;
#if SDL_VERSION_ATLEAST(2, 0, 22)
                // The extended event hands over a heap string that the receiver must release with
                // SDL_free, after injectComposition has read it.
                case SDL_TEXTEDITING_EXT:
                    ui::injectComposition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
                    SDL_free(e.editExt.text);
                    break;
#endif
                default: break;
            }
        }
        // Text input (and the on-screen keyboard where there is one) only while a field has focus.
        bool wantText = ui::textInputActive();
        // SDL is told only when the wanted state changes. textInputOn_ starts true, so the first
        // pump without a focused field switches text input off. Clearing lastCaret_ makes the next
        // caret rectangle go out again: its zero width cannot equal a computed one, which is at
        // least 1.
        if (wantText != textInputOn_) {
            textInputOn_ = wantText;
            if (wantText)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
            lastCaret_ = SDL_Rect{};
        }
        if (wantText) placeCandidates();
        return true;
    }

    // The input method's candidate list goes beside the caret of the focused field.
    void placeCandidates() {
        Vec2 mn, mx;
        if (!ui::textInputRect(mn, mx)) return;
        // The inverse of fromWindow. With a scale of 2, fbH_ = 1920 and no letterbox offset, a
        // field whose left edge is 20 and top edge 1880 lands at window point (10, 20). The top
        // edge mx.y gives the rectangle's y because window y grows downward.
        float s = std::max(0.01f, Screen::dpiScale());
        // Screen pixels (origin bottom-left of the letterbox) to window points (origin top-left).
        SDL_Rect r{static_cast<int>(std::floor((mn.x + static_cast<float>(screenX_)) / s)),
                   static_cast<int>(std::floor((static_cast<float>(fbH_) - mx.y - static_cast<float>(screenY_)) / s)),
                   std::max(1, static_cast<int>(std::ceil((mx.x - mn.x) / s))),
                   std::max(1, static_cast<int>(std::ceil((mx.y - mn.y) / s)))};
        if (r.x == lastCaret_.x && r.y == lastCaret_.y && r.w == lastCaret_.w && r.h == lastCaret_.h) return;
        lastCaret_ = r;
        SDL_SetTextInputRect(&r);
    }

    static void connectSystemClipboard() {
        // The lambdas capture nothing, so they do not depend on this object, but they do need
        // SDL's video subsystem; close therefore disconnects them before quitting it.
        ui::connectClipboard(
            [](const std::string& text) {
                if (SDL_SetClipboardText(text.c_str()) != 0)
                    log::warnf("window", "the clipboard does not take the text: {}", SDL_GetError());
            },
            [] {
                char* text = SDL_GetClipboardText();  // empty, never null, on failure
                std::string out = text ? text : "";
                SDL_free(text);
                return out;
            });
    }

    // Editing keys for the focused text field; repeats count, as in any text box.
    static void textKey(const SDL_Keysym& k) {
        // Command is the shortcut key on macOS, Control elsewhere.
        ui::KeyMods mods{(k.mod & KMOD_SHIFT) != 0, (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0};
        switch (k.sym) {
            case SDLK_BACKSPACE: ui::injectKey(ui::Key::Backspace, mods); break;
            case SDLK_DELETE: ui::injectKey(ui::Key::Delete, mods); break;
            case SDLK_LEFT: ui::injectKey(ui::Key::Left, mods); break;
            case SDLK_RIGHT: ui::injectKey(ui::Key::Right, mods); break;
            case SDLK_UP: ui::injectKey(ui::Key::Up, mods); break;
            case SDLK_DOWN: ui::injectKey(ui::Key::Down, mods); break;
            case SDLK_HOME: ui::injectKey(ui::Key::Home, mods); break;
            case SDLK_END: ui::injectKey(ui::Key::End, mods); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: ui::injectKey(ui::Key::Enter, mods); break;
            case SDLK_ESCAPE: ui::injectKey(ui::Key::Escape, mods); break;
            case SDLK_TAB: ui::injectKey(ui::Key::Tab, mods); break;
            // Letters count as shortcuts only with the modifier held; typed letters arrive
            // separately as SDL_TEXTINPUT, so passing them here as well would report them twice.
            case SDLK_a: if (mods.ctrl) ui::injectKey(ui::Key::A, mods); break;
            case SDLK_c: if (mods.ctrl) ui::injectKey(ui::Key::C, mods); break;
            case SDLK_v: if (mods.ctrl) ui::injectKey(ui::Key::V, mods); break;
            case SDLK_x: if (mods.ctrl) ui::injectKey(ui::Key::X, mods); break;
            case SDLK_INSERT: ui::injectKey(ui::Key::Insert, mods); break;
            // Keyboards with keys of their own for the clipboard.
            case SDLK_COPY: ui::injectKey(ui::Key::C, {mods.shift, true}); break;
            case SDLK_CUT: ui::injectKey(ui::Key::X, {mods.shift, true}); break;
            case SDLK_PASTE: ui::injectKey(ui::Key::V, {mods.shift, true}); break;
            default: break;
        }
    }

    void present() override {
        if (!window_) return;
        SDL_GL_SwapWindow(window_);
        // Honour the target frame rate when vsync is off or faster than it;
        // a hidden window does not spin.
        int fps = minimized_ ? 10 : platform::targetFrameRate();
        // While minimized the rate is 10, so the next frame is due 100 ms after lastPresent_; at
        // 60 it is due after 16.7 ms.
        auto next = lastPresent_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        // On time, the schedule moves on from the due moment, so oversleeping does not add up.
        // Late, it restarts from now: at 60 frames per second, a frame due at 16.7 ms but
        // presented at 40 ms puts the next at 56.7 ms instead of rushing to catch up.
        lastPresent_ = std::max(next, now);
    }

    void close() override {
        // Without the window the clipboard is the process's own again.
        if (sdlStarted_) ui::disconnectClipboard();
        // The renderer shuts down while its context still exists, then the context goes, then its
        // window, then SDL. Each handle is cleared after release, so the destructor can call close
        // again and find nothing left to do.
        if (context_) {
            render::shutdown();
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
        if (window_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (sdlStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            sdlStarted_ = false;
        }
    }

private:
    bool createWindow(const AppOptions& o, bool es) {
        // Attributes have to be set before SDL_CreateWindow, which uses them to choose the
        // window's pixel format. The reset keeps settings of a failed attempt out of the next one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("cubemerge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, o.width),
                                   std::max(64, o.height),
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            log::warnf("window", "no window: {}", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        // The order matters: the context must be current before the renderer looks up GL functions
        // through sdlProc. If a step fails, both handles are released and nulled so that open can
        // try the other profile.
        if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 ||
            !render::useOpenGL(&sdlProc, es ? render::ShaderDialect::GlslEs300 : render::ShaderDialect::Glsl330)) {
            log::warnf("window", "no OpenGL {} context: {}", es ? "ES 3.0" : "3.3 core", SDL_GetError());
            if (context_) SDL_GL_DeleteContext(context_);
            context_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        return true;
    }

    // The largest rectangle of the game's proportion centred in the drawable area.
    void relayout() {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // On a high-DPI display the drawable can be larger than the window: 540 points over 1080
        // pixels gives a scale of 2. The minimum of 1 keeps zero sizes out of the layout.
        SDL_GL_GetDrawableSize(window_, &fbW_, &fbH_);
        fbW_ = std::max(1, fbW_);
        fbH_ = std::max(1, fbH_);
        Screen::setDpiScale(static_cast<float>(fbW_) / static_cast<float>(std::max(1, ww)));
        ScreenRect r = fitLetterbox(fbW_, fbH_, aspect_);
        screenX_ = r.x;
        screenY_ = r.y;
        render::setWindowLayout(fbW_, fbH_, r.x, r.y, r.width, r.height);
    }

    // Window points (origin top-left) to screen pixels (origin bottom-left of the letterbox).
    Vec2 fromWindow(int x, int y) const {
        // With a scale of 2, fbH_ = 1920 and no offsets, window point (10, 20) becomes (20, 1880).
        // Points over the letterbox bars are not clamped and come out negative or beyond the
        // game's size.
        float s = Screen::dpiScale();
        return {static_cast<float>(x) * s - static_cast<float>(screenX_),
                static_cast<float>(fbH_) - static_cast<float>(y) * s - static_cast<float>(screenY_)};
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: relayout(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized_ = true;
                setPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // Unpauses only a window that had been minimized or hidden; one that merely lost
                // focus stays paused until focus returns.
                if (minimized_) setPaused(false);
                minimized_ = false;
                relayout();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                minimized_ = false;
                setPaused(false);
                break;
            default: break;
        }
    }

    void setPaused(bool paused) {
        // A finger or button held while focus goes would otherwise never be released.
        if (paused) input::releaseAll();
        runtime().setAppPaused(paused);
    }

    void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type) {
        // SDL finger ids are arbitrary numbers: give each finger a small slot.
        auto it = std::find(fingers_.begin(), fingers_.end(), f.fingerId);
        int slot = it == fingers_.end() ? -1 : static_cast<int>(it - fingers_.begin());
        if (slot < 0) {
            // A move or lift from a finger without a slot has no press to belong to, so it is
            // ignored.
            if (type != SDL_FINGERDOWN) return;
            // Freed slots are reused before the list grows, and the others stay put: with A in 0
            // and B in 1, lifting A lets C take 0 while B remains 1.
            auto freeSlot = std::find(fingers_.begin(), fingers_.end(), kNoFinger);
            if (freeSlot == fingers_.end()) {
                fingers_.push_back(f.fingerId);
                slot = static_cast<int>(fingers_.size()) - 1;
            } else {
                *freeSlot = f.fingerId;
                slot = static_cast<int>(freeSlot - fingers_.begin());
            }
        }
        // SDL reports touches as fractions of the window, so they scale by the drawable size
        // rather than the DPI factor: y = 0.25 with fbH_ = 1920 and no offset gives 1440.
        Vec2 p{f.x * static_cast<float>(fbW_) - static_cast<float>(screenX_),
               static_cast<float>(fbH_) - f.y * static_cast<float>(fbH_) - static_cast<float>(screenY_)};
        input::TouchPhase phase = type == SDL_FINGERDOWN ? input::TouchPhase::Began
                                  : type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                         : input::TouchPhase::Moved;
        input::injectFinger(phase, slot, p);
        // The slot is marked free, not erased, because erasing would shift the indexes of the
        // other fingers.
        if (type == SDL_FINGERUP) fingers_[static_cast<size_t>(slot)] = kNoFinger;
    }

    static void keyEvent(SDL_Keycode k, bool pressed) {
        switch (k) {
            case SDLK_LEFT: input::injectKey(input::Key::Left, pressed); break;
            case SDLK_RIGHT: input::injectKey(input::Key::Right, pressed); break;
            case SDLK_UP: input::injectKey(input::Key::Up, pressed); break;
            case SDLK_DOWN: input::injectKey(input::Key::Down, pressed); break;
            case SDLK_SPACE: input::injectKey(input::Key::Space, pressed); break;
            case SDLK_ESCAPE: input::injectKey(input::Key::Escape, pressed); break;
            default: break;
        }
    }

    static constexpr SDL_FingerID kNoFinger = -1;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    bool minimized_ = false;
    bool textInputOn_ = true;  // SDL starts with text input on
    SDL_Rect lastCaret_{};
    float aspect_ = 9.0f / 16.0f;
    // Drawable size, then the letterbox's offset from the bottom-left corner, all in pixels;
    // relayout sets them together.
    int fbW_ = 1, fbH_ = 1, screenX_ = 0, screenY_ = 0;
    std::vector<SDL_FingerID> fingers_;
    Clock::time_point lastPresent_;
};

}  // namespace

std::unique_ptr<Presenter> makeWindowPresenter() { return std::make_unique<WindowPresenter>(); }

// Has to be called before app.run, and app must outlive the registered callbacks, which hold it by
// reference.
void installWindowPlatform(Application& app) {
    app.setPresenterFactory(&makeWindowPresenter);
    app.onStartup([&app] {
        render::installPhysicsPicking();
        input::install();
        // A headless run has no window and so no relayout; the screen size comes straight from the
        // options.
        if (app.headless()) Screen::setSize(app.options().width, app.options().height);
    });
    app.onShutdown([&app] {
        const std::string& path = app.options().screenshot;
        if (path.empty()) return;
        if (render::saveScreenshot(path)) {
            log::infof("app", "screenshot written to '{}'", path);
        } else {
            // Reported rather than just logged, so that the process exits with kFailedExit.
            app.reportFailure(fmt::format("the screenshot could not be written to '{}'", path));
        }
    });
}

}  // namespace eng
