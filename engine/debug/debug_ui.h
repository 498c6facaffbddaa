// The immediate-mode debug interface, on Dear ImGui: panels registered here
// build windows, buttons and labels every frame (after the frame's updates);
// what they build is drawn over the game by the interface's overlay and also
// recorded, so tests and tools can see what was drawn and press a button by
// its caption. It works the same headless: ImGui needs no GPU to build frames.
//
// Rectangles are in screen pixels with the origin top-left (y down), the way
// immediate-mode layouts are usually written; inside a window they are
// relative to the window's top-left corner. A button or label outside any
// window gets a bare window of its own. Points over a debug window (one that
// takes input) belong to it: the game's interface and 3D scene ignore them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {
class Component;
}

namespace eng::debug {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct WindowOptions {
    bool titleBar = true;
    bool background = true;
    bool movable = true;     // dragged by its title bar or empty area
    bool takesInput = true;  // false: the pointer passes through
};

// Registers a panel; with an owner, it goes when the owner is destroyed.
int addPanel(std::function<void()> build);
int addPanel(Component* owner, std::function<void()> build);
void removePanel(int id);

// Inside a panel. beginWindow returns whether its contents show; call endWindow either way.
bool beginWindow(const std::string& title, GuiRect rect, WindowOptions options = {}, int id = 0);
void endWindow();
// True on the frame the button is clicked.
bool button(const std::string& caption, GuiRect rect, float fontSize = 20);
void label(const std::string& text, GuiRect rect, float fontSize = 20, Color color = Color::white());

struct DrawnItem {
    enum class Kind { Window, Button, Label };
    Kind kind = Kind::Label;
    std::string text;    // caption, label text or window title
    std::string window;  // title of the enclosing window ("" for bare items)
    GuiRect rect;        // absolute, top-left origin
    float fontSize = 0;
    Color color;
    bool clicked = false;
    // The centre in screen coordinates (origin bottom-left), for pointer injection.
    Vec2 screenCentre() const;
};

// What the last built frame drew, in drawing order.
const std::vector<DrawnItem>& lastFrame();
const DrawnItem* findButton(const std::string& caption);
const DrawnItem* findLabel(const std::string& text);
// Presses and releases the pointer over the button (down this frame, up the
// next, through the input layer): false when no such button was drawn.
bool clickButton(const std::string& caption);
// Whether a debug window that takes input covers the screen point (origin bottom-left).
bool coversPoint(Vec2 screenPos);

void setVisible(bool visible);
bool visible();
// Adds the debug frame to the current runtime (panels do it themselves).
void install();

}  // namespace eng::debug
