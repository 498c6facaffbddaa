// A single-line text input. Clicking selects it (focus) and puts the caret
// under the pointer; dragging selects. While selected it takes keys and typed
// text (ui::injectKey / injectText; the window forwards SDL text input):
// arrows, Home/End (with Shift to select), Backspace, Delete, Ctrl+A/C/X/V
// and Ctrl+Insert / Shift+Insert / Shift+Delete, Enter submits and leaves,
// Escape restores the text from before and leaves. An input method's
// composition (ui::injectComposition) shows underlined at the caret, over the
// selection, without being part of the text until it is committed as typed
// text; while one is open the keys belong to the input method.
// Each typed character is checked against the content type; the character
// limit (in characters, 0 = none) caps the text. Long text scrolls sideways
// inside the label's parent, which should clip (RectClip).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/visual.h"

namespace eng::ui {

class Label;
class TextField;

enum class ContentType { Standard, EmailAddress, IntegerNumber, DecimalNumber, Alphanumeric, Password };

// Draws the caret and the selection of its field (a child of the field's label).
class CaretVisual : public Visual {
public:
    CaretVisual() { raycastTarget = false; }
    std::string typeName() const override { return "CaretVisual"; }
    TextField* field = nullptr;

protected:
    void build(Geometry& g, const BuildContext& ctx) override;
};

class TextField : public Control, public KeyboardTarget {
public:
    ~TextField() override;
    std::string typeName() const override { return "TextField"; }
    unsigned pointerMask() const override;
    void onCreate() override;
    void onUpdate() override;
    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onSelectionChanged(bool selected) override;
    void onKey(Key key, KeyMods mods) override;
    void onText(const std::string& utf8) override;
    void onComposition(const std::string& utf8, int cursor) override;
    bool wantsTextInput() const override { return !readOnly; }
    bool caretRect(Vec2& min, Vec2& max) const override;

    // The text, UTF-8.
    std::string text() const;
    void setText(const std::string& utf8);
    void setTextWithoutNotify(const std::string& utf8);

    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);  // 0: none; cuts longer text

    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    Color selectionColor{0.65f, 0.8f, 1.0f, 0.75f};
    float caretWidth = 3;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it on

    void setTextLabel(Label* l);
    Label* textLabel() const;
    // Shown while the text is empty.
    void setPlaceholder(Visual* v);
    Visual* placeholder() const;

    bool focused() const { return focused_; }
    // Caret and selection anchor, in characters.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void setCaretPosition(int index, bool extendSelection = false);
    void selectAll();
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // The input method's text being composed (empty when none).
    std::string composition() const;

    int addChangeHandler(std::function<void(const std::string&)> h);
    int addSubmitHandler(std::function<void(const std::string&)> h);
    int addEndEditHandler(std::function<void(const std::string&)> h);
    void removeHandler(int id);

    // The character c as it may be inserted at index, or 0 when refused.
    char32_t validate(char32_t c, int index) const;

private:
    friend class CaretVisual;
    using Handlers = std::vector<std::pair<int, std::function<void(const std::string&)>>>;
    void insert(const std::u32string& chars);
    void copySelection(bool cut);
    void paste();
    void deleteSelection();
    void changed(bool notify);
    void refreshLabel();
    void scrollToCaret();
    void fire(Handlers& hs, const char* what);
    uint32_t byteOf(int index) const;
    int indexOfByte(uint32_t byte) const;
    int indexAtScreen(Vec2 screen) const;

    std::u32string text_;
    std::u32string textAtFocus_;
    int caret_ = 0, anchor_ = 0;
    int limit_ = 0;
    bool focused_ = false;
    float blinkClock_ = 0;
    float scroll_ = 0;
    std::vector<uint32_t> byteOfIndex_;  // into the shown text
    std::u32string composition_;
    int compositionCursor_ = 0;            // characters into the composition
    uint32_t compositionFrom_ = 0, compositionTo_ = 0;  // its bytes in the shown text
    Ref<Label> label_;
    Ref<Visual> placeholder_;
    Ref<CaretVisual> caretVisual_;
    Handlers change_, submit_, endEdit_;
    int nextId_ = 1;
};

}  // namespace eng::ui
