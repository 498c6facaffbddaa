// Keys and text for the focused text field. The window forwards key presses
// (with Shift and Ctrl) and composed text (SDL text input); tests inject them.
// Both are queued and delivered at the start of the next frame, after the
// pointer, to the selected object's components that take keys.
#pragma once

#include <string>

namespace eng::ui {

enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A, C, V, X };

struct KeyMods {
    bool shift = false;
    bool ctrl = false;
};

void injectKey(Key key, KeyMods mods = {});
// UTF-8 text as typed (one or more characters).
void injectText(const std::string& utf8);
// A text field has focus: the window should have text input on.
bool textInputActive();

// Text copied and pasted by text fields; the window may connect the system clipboard.
void setClipboardText(const std::string& text);
std::string clipboardText();

// A component that takes keys while its object is selected.
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;
    virtual void onKey(Key key, KeyMods mods) = 0;
    virtual void onText(const std::string& utf8) = 0;
    virtual bool wantsTextInput() const { return true; }
};

namespace detail {
void processKeyboard();
void resetKeyboard();
}  // namespace detail

}  // namespace eng::ui
