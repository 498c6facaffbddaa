/*
 * Runs the registered panels once per frame in the Late phase and records what they draw. runFrame
 * opens an ImGui frame, calls each panel's build function, closes windows left open and then
 * publishes the recorded items for lookups and simulated clicks. The drawing calls work only while
 * that frame is open, and they share one State that tracks the current window and its position.
 * Rectangles here have y down while pointer and screen points have y up, so code that crosses
 * between them flips y with the screen height.
 */
#include "engine/debug/debug_ui.h"

#include <cfloat>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/debug/imgui_backend.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"

namespace eng::debug {

namespace {

struct Panel {
    int id;
    // Tells a panel that had an owner from one that never did; a null owner reference alone could
    // mean either.
    bool owned;
    Ref<Component> owner;
    std::function<void()> build;
};

struct State {
    Runtime* installedOn = nullptr;
    std::vector<Panel> panels;
    int nextId = 1;
    // building collects the current frame's items and replaces last when the frame ends, so
    // lookups see a whole frame and not a partial one.
    std::vector<DrawnItem> building, last;
    int windowDepth = 0;
    std::string window;  // title of the open window
    GuiRect windowRect;
    int bareCount = 0, itemCount = 0;
    bool visible = true;
    std::vector<GuiRect> inputWindows;  // last frame's windows that take the pointer
};

State& st() {
    // The State is allocated once and not deleted, so references to it stay valid until the
    // process ends.
    static auto* s = [] {
        auto* created = new State();
        // The reset assigns a fresh State in place, which keeps the address captured here valid,
        // and drops the ImGui context so that window positions do not carry over.
        registerReset(created, [created] {
            *created = State{};
            detail::shutdownImGui();
        });
        return created;
    }();
    return *s;
}

float screenHeight() { return static_cast<float>(Screen::height()); }

void record(DrawnItem::Kind kind, const std::string& text, GuiRect rect, float size, Color color, bool clicked) {
    State& s = st();
    DrawnItem d;
    d.kind = kind;
    d.text = text;
    d.window = kind == DrawnItem::Kind::Window ? "" : s.window;
    d.rect = rect;
    d.fontSize = size;
    d.color = color;
    d.clicked = clicked;
    s.building.push_back(std::move(d));
}

// Items outside any window get a bare window the size of the item.
struct BareWindow {
    bool opened = false;
    GuiRect local;
    BareWindow(GuiRect rect, bool takesInput) : local(rect) {
        State& s = st();
        // Inside an open window the item keeps its window-relative rectangle and no extra window
        // is made.
        if (s.windowDepth > 0) return;
        // ImGui tells windows apart by name, so each bare item in a frame needs its own number.
        std::string name = "##bare" + std::to_string(s.bareCount++);
        detail::beginBareWindow(name, rect.x, rect.y, rect.width, rect.height, takesInput);
        s.windowRect = rect;
        s.window.clear();
        ++s.windowDepth;
        opened = true;
        local = {0, 0, rect.width, rect.height};
    }
    ~BareWindow() {
        if (!opened) return;
        detail::endWindow();
        --st().windowDepth;
    }
};

void runFrame() {
    State& s = st();
    s.building.clear();
    // With nothing to show, the old items and window areas are cleared too; otherwise lookups
    // would find buttons that are gone and coversPoint would still claim the pointer.
    if (!s.visible || s.panels.empty()) {
        s.last.clear();
        s.inputWindows.clear();
        detail::clearDrawData();
        return;
    }
    float w = static_cast<float>(Screen::width()), h = screenHeight();
    const input::PointerState& p = input::pointer();
    // A touch pointer exists only while held or on its release frame. The release frame must
    // count, because ImGui registers a click when the press ends over the button.
    bool present = !p.isTouch || p.held || p.up;
    Vec2 mouse = present ? Vec2{p.position.x, h - p.position.y} : Vec2{-FLT_MAX, -FLT_MAX};
    // ImGui needs a positive time step, so a paused or zero-length frame still reports a
    // millisecond.
    if (!detail::beginFrame(w, h, std::max(Time::unscaledDeltaTime(), 1e-3f), mouse, p.held)) return;
    s.bareCount = s.itemCount = 0;
    // Iterates a copy because a build function may add or remove panels. One added during the loop
    // first runs next frame; one removed during it may still run in this one.
    auto panels = s.panels;
    for (Panel& panel : panels) {
        if (panel.owned && !panel.owner) {
            removePanel(panel.id);
            continue;
        }
        int depth = s.windowDepth;
        Runtime::guardedSystem("debug panel", panel.build);
        // A panel that threw or forgot endWindow leaves windows open: close them.
        while (s.windowDepth > depth) endWindow();
    }
    s.inputWindows.clear();
    detail::endFrame([&s](float x, float y, float ww, float hh) { s.inputWindows.push_back({x, y, ww, hh}); });
    s.last = std::move(s.building);
    s.building.clear();
}

}  // namespace

// With a screen height of 600, the rectangle {10, 20, 100, 40} has its centre at (60, 40) from the
// top, which becomes (60, 560).
Vec2 DrawnItem::screenCentre() const {
    return {rect.x + rect.width * 0.5f, screenHeight() - (rect.y + rect.height * 0.5f)};
}

void install() {
    State& s = st();
    Runtime& rt = runtime();
    // Makes repeated calls on the same runtime harmless, so addPanel can call this each time.
    if (s.installedOn == &rt) return;
    s.installedOn = &rt;
    ui::install();
    rt.addSystem(Phase::Late, "debug interface", [] { runFrame(); });
    ui::addOverlayLayer(1000, [](ui::DrawList& list) { detail::appendDrawData(list); });
    ui::addPointerClaim([](Vec2 p) { return coversPoint(p); });
}

int addPanel(std::function<void()> build) {
    install();
    State& s = st();
    s.panels.push_back({s.nextId, false, nullptr, std::move(build)});
    return s.nextId++;
}

int addPanel(Component* owner, std::function<void()> build) {
    install();
    State& s = st();
    // A null owner makes an unowned panel, which stays until removePanel or a reset.
    s.panels.push_back({s.nextId, owner != nullptr, owner, std::move(build)});
    return s.nextId++;
}

void removePanel(int id) { std::erase_if(st().panels, [id](const Panel& p) { return p.id == id; }); }

bool beginWindow(const std::string& title, GuiRect rect, WindowOptions o, int id) {
    State& s = st();
    if (!detail::inFrame()) {
        log::warn("debug", "beginWindow outside a debug panel");
        return false;
    }
    // Characters new to the font atlas are added when the next frame begins, so they can be
    // missing from this one.
    detail::noteText(title);
    GuiRect actual = rect;
    // ImGui hides what follows ## but uses it for identity, so id separates windows that share a
    // title: "Stats" with id 2 becomes "Stats##dbg2".
    bool open = detail::beginWindow(title + "##dbg" + std::to_string(id), rect.x, rect.y, rect.width, rect.height,
                                    o.titleBar, o.background, o.movable, o.takesInput, actual.x, actual.y, actual.width,
                                    actual.height);
    // Counts the window even when its contents are hidden, because ImGui wants an End for each
    // Begin.
    ++s.windowDepth;
    s.window = title;
    s.windowRect = actual;
    record(DrawnItem::Kind::Window, title, actual, 0, Color::white(), false);
    return open;
}

void endWindow() {
    State& s = st();
    // Ignores an unmatched call, which keeps ImGui's own window stack balanced.
    if (s.windowDepth <= 0) return;
    detail::endWindow();
    --s.windowDepth;
    s.window.clear();
}

bool button(const std::string& caption, GuiRect rect, float fontSize) {
    State& s = st();
    if (!detail::inFrame()) return false;
    detail::noteText(caption);
    BareWindow bare(rect, true);
    GuiRect local = bare.local;
    // The running count keeps two buttons with the same caption apart.
    bool clicked = detail::button(caption, s.itemCount++, local.x, local.y, local.width, local.height, fontSize);
    // For a bare item local starts at (0, 0) and windowRect is the item's own rectangle, so the
    // same sum works in both cases.
    GuiRect abs{s.windowRect.x + local.x, s.windowRect.y + local.y, local.width, local.height};
    record(DrawnItem::Kind::Button, caption, abs, fontSize, Color::white(), clicked);
    return clicked;
}

void label(const std::string& text, GuiRect rect, float fontSize, Color color) {
    State& s = st();
    if (!detail::inFrame()) return;
    detail::noteText(text);
    BareWindow bare(rect, false);
    GuiRect local = bare.local;
    detail::label(text, local.x, local.y, local.width, local.height, fontSize, color);
    GuiRect abs{s.windowRect.x + local.x, s.windowRect.y + local.y, local.width, local.height};
    record(DrawnItem::Kind::Label, text, abs, fontSize, color, false);
}

const std::vector<DrawnItem>& lastFrame() { return st().last; }

// Returns the first match in drawing order. The pointer refers into the last frame's list, so it
// must not be kept past the next debug frame.
const DrawnItem* findButton(const std::string& caption) {
    for (const DrawnItem& d : st().last)
        if (d.kind == DrawnItem::Kind::Button && d.text == caption) return &d;
    return nullptr;
}

const DrawnItem* findLabel(const std::string& text) {
    for (const DrawnItem& d : st().last)
        if (d.kind == DrawnItem::Kind::Label && d.text == text) return &d;
    return nullptr;
}

bool clickButton(const std::string& caption) {
    const DrawnItem* b = findButton(caption);
    if (!b) return false;
    Vec2 at = b->screenCentre();
    // The input layer applies one press change per frame: down now, up next frame.
    input::injectPointerDown(at);
    input::injectPointerUp(at);
    return true;
}

// Tests the windows of the last finished frame, since this frame's positions are not known until
// its panels have run.
bool coversPoint(Vec2 screen) {
    Vec2 gui{screen.x, screenHeight() - screen.y};
    for (const GuiRect& r : st().inputWindows)
        if (r.contains(gui)) return true;
    return false;
}

void setVisible(bool v) { st().visible = v; }
bool visible() { return st().visible; }

}  // namespace eng::debug
