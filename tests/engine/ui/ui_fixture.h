// A clean runtime with a portrait screen and one root surface, plus pointer helpers.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

namespace cmtest {

class UiTest : public RuntimeTest {
protected:
    // The screen gets its size before the surface is made, and the step() runs a frame with both
    // in place. A derived SetUp must call this first, because root() reads the surface.
    void SetUp() override {
        RuntimeTest::SetUp();
        eng::Screen::setSize(1080, 1920);
        surface = eng::ui::make::surface("Surface");
        step();
    }

    eng::Transform* root() const { return surface->transform(); }

    // A plain rectangle picture at a screen-space box (the surface is 1:1 at 1080 × 1920).
    eng::ui::Picture* box(eng::Transform* parent, const std::string& name, eng::Vec2 min, eng::Vec2 size) {
        auto* p = eng::ui::make::picture(parent, name);
        auto* n = p->rectNode();
        // With anchor and pivot both at the minimum corner, the position is that corner: min {100,
        // 200} and size {50, 50} cover 100 to 150 by 200 to 250. Under a parent other than the
        // root, min counts from the parent's corner.
        n->setAnchor({0, 0});
        n->setPivot({0, 0});
        n->setSize(size);
        n->setAnchoredPosition(min);
        return p;
    }

    static void press(eng::Vec2 p) {
        eng::input::injectPointerDown(p);
        step();
    }
    static void move(eng::Vec2 p) {
        eng::input::injectPointerMove(p);
        step();
    }
    static void release(eng::Vec2 p) {
        eng::input::injectPointerUp(p);
        step();
    }
    // Down and up fall in separate steps, so the press is handled before the release arrives.
    static void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }

    eng::ui::Surface* surface = nullptr;
};

// The same, drawn offscreen at `width` × `height` (skipped where no GL
// context can be made); captureFrame() reads what was drawn.
class OffscreenUiTest : public UiTest {
protected:
    // GTEST_SKIP returns from this function only; a test that calls it carries on unless it checks
    // IsSkipped().
    void startOffscreen(int width, int height) {
        std::string why;
        if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
        eng::Screen::setSize(width, height);
    }
    // The base tears down first, while the renderer is still up. This also runs after a skipped
    // start.
    void TearDown() override {
        UiTest::TearDown();
        eng::render::shutdown();
    }
};

// Records which pointer hooks ran on its object, in order.
class PointerProbe : public eng::Component {
public:
    // The log is borrowed and must outlive the probe; several probes can share one to record their
    // order.
    explicit PointerProbe(std::vector<std::string>* log, unsigned mask = eng::PointerMask::All)
        : log_(log), mask_(mask) {}
    unsigned pointerMask() const override { return mask_; }
    void onPointerEnter(eng::PointerEvent&) override { note("enter"); }
    void onPointerExit(eng::PointerEvent&) override { note("exit"); }
    void onPointerDown(eng::PointerEvent&) override { note("down"); }
    void onPointerUp(eng::PointerEvent&) override { note("up"); }
    void onPointerClick(eng::PointerEvent&) override { note("click"); }
    void onBeginDrag(eng::PointerEvent&) override { note("begin-drag"); }
    void onDrag(eng::PointerEvent&) override { note("drag"); }
    void onEndDrag(eng::PointerEvent&) override { note("end-drag"); }
    // dropPressed is set even when the mask keeps "drop" out of the log.
    void onDrop(eng::PointerEvent& e) override {
        note("drop");
        dropPressed = e.pressed;
    }
    eng::Ref<eng::GameObject> dropPressed;

private:
    // Entries read "Name:hook", for example "Coin:down".
    void note(const char* what) {
        if ((mask_ & maskOf(what)) == 0) return;
        log_->push_back(gameObject()->name() + ":" + what);
    }
    static unsigned maskOf(const std::string& w) {
        using namespace eng::PointerMask;
        if (w == "enter") return Enter;
        if (w == "exit") return Exit;
        if (w == "down") return Down;
        if (w == "up") return Up;
        if (w == "click") return Click;
        if (w == "begin-drag") return BeginDrag;
        if (w == "drag") return Drag;
        if (w == "end-drag") return EndDrag;
        // Any other word counts as Drop, so a new hook needs its own line above.
        return Drop;
    }
    std::vector<std::string>* log_;
    unsigned mask_;
};

}  // namespace cmtest
