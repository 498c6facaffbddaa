// Keys and text for the focused text field. The window forwards key presses
// (with Shift and Ctrl), committed text and an input method's composition
// (SDL text input); tests inject them. All are queued and delivered at the
// start of the next frame, after the pointer, to the selected object's
// components that take keys.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"

namespace eng::ui {

enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A, C, V, X, Insert };

struct KeyMods {
    bool shift = false;
    bool ctrl = false;  // Control, or Command where that is the platform's shortcut key
};

void injectKey(Key key, KeyMods mods = {});
// UTF-8 text as typed (one or more characters), or as an input method commits it.
void injectText(const std::string& utf8);
// The text an input method is composing (not yet part of the field's text),
// with its cursor in characters (-1: at its end). Empty ends the composition.
void injectComposition(const std::string& utf8, int cursor = -1);
// A text field has focus: the window should have text input on.
bool textInputActive();

// Where the focused field's caret (or composition) is, in screen pixels: the
// window puts the input method's candidate list beside it. False without one.
bool textInputRect(Vec2& min, Vec2& max);

// Text copied and pasted by text fields: the system clipboard once the window
// connects it, an in-process one otherwise (headless runs, tests).
void setClipboardText(const std::string& text);
std::string clipboardText();
void connectClipboard(std::function<void(const std::string&)> set, std::function<std::string()> get);
void disconnectClipboard();

// A component that takes keys while its object is selected.
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;
    virtual void onKey(Key key, KeyMods mods) = 0;
    virtual void onText(const std::string& utf8) = 0;
    virtual void onComposition(const std::string& /*utf8*/, int /*cursor*/) {}
    virtual bool wantsTextInput() const { return true; }
    // The caret's box in screen pixels, for the input method's candidate list.
    virtual bool caretRect(Vec2& /*min*/, Vec2& /*max*/) const { return false; }
};

namespace detail {
void processKeyboard();
void resetKeyboard();
}  // namespace detail

}  // namespace eng::ui
