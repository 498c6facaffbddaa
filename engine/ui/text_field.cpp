/*
 * Keeps the edited text as code points and mirrors it into a Label as UTF-8, with a byte table
 * that translates between caret indices and bytes of the shown text. Keys, typed text and pastes
 * edit text_ and the caret, then call changed(), which rebuilds label and table in refreshLabel()
 * before the change handlers run. An open composition lives beside the text until onText() commits
 * it. The caret visual reads this state when it draws, so it must be marked dirty when the state
 * moves.
 */
#include "engine/ui/text_field.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/conversions.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text_layout.h"

namespace eng::ui {

namespace {

bool isAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isEmailSymbol(char32_t c) {
    static const std::u32string symbols = U"!#$%&'*+-/=?^_`{|}~";
    return symbols.find(c) != std::u32string::npos;
}

}  // namespace

// Draws one of three things, in this order: the open composition, the selection, or the blinking
// caret. The composition goes first because the selection still exists in the field then, though
// the label no longer shows its characters.
void CaretVisual::build(Geometry& g, const BuildContext&) {
    if (!field || !field->focused_) return;
    Label* label = field->textLabel();
    if (!label) return;
    if (!field->composition_.empty()) {
        // The composition is underlined, with the input method's cursor in it.
        for (const Rect& r : label->selectionRects(field->compositionFrom_, field->compositionTo_)) {
            float thickness = std::max(2.0f, r.height * 0.06f), y = r.y + r.height * 0.06f;
            g.addQuad({r.x, y}, {r.xMax(), y + thickness}, {0, 0}, {1, 1}, field->caretColor);
        }
        // The composition's cursor counts characters but caretAt() takes bytes, so the characters
        // before it are encoded as the label shows them. After two kanji of three bytes that is 6;
        // in a password field it is 2.
        std::string before;
        for (int i = 0; i < field->compositionCursor_; ++i)
            appendUtf8(before, field->contentType == ContentType::Password ? U'*' : field->composition_[static_cast<size_t>(i)]);
        Label::Caret c = label->caretAt(field->compositionFrom_ + static_cast<uint32_t>(before.size()));
        float h = field->caretWidth * 0.5f;
        g.addQuad({c.position.x - h, c.bottom}, {c.position.x + h, c.top}, {0, 0}, {1, 1}, field->caretColor);
        return;
    }
    if (field->hasSelection()) {
        for (const Rect& r : label->selectionRects(field->byteOf(field->anchor_), field->byteOf(field->caret_)))
            g.addQuad(r.min(), r.max(), {0, 0}, {1, 1}, field->selectionColor);
        return;
    }
    // The product counts blink periods, and the caret shows in the first half of each. At a rate
    // of 0.85 a period lasts about 1.18 s; setting blinkClock_ to 0 makes the caret visible at
    // once.
    if (field->caretBlinkRate > 0 && std::fmod(field->blinkClock_ * field->caretBlinkRate, 1.0f) >= 0.5f) return;
    Label::Caret c = label->caretAt(field->byteOf(field->caret_));
    float h = field->caretWidth * 0.5f;
    g.addQuad({c.position.x - h, c.bottom}, {c.position.x + h, c.top}, {0, 0}, {1, 1}, field->caretColor);
}

TextField::~TextField() = default;

unsigned TextField::pointerMask() const { return Control::pointerMask() | PointerMask::Drag; }

void TextField::onCreate() {
    Control::onCreate();
    refreshLabel();
}

// The caret visual is a child object of the label, so a new label gets a new one and the old
// object is destroyed. With null the text is still kept and edited, without a picture.
void TextField::setTextLabel(Label* l) {
    label_ = l;
    if (caretVisual_) {
        destroy(caretVisual_->gameObject());
        caretVisual_.reset();
    }
    if (l) {
        l->setWrap(false);
        GameObject* go = GameObject::create("Caret");
        go->transform()->setParent(l->transform(), false);
        auto* node = go->addComponent<RectNode>();
        // build() draws at positions the label reports in its own space, so the caret's rectangle
        // must have the same origin: the same pivot, and the same size by stretching.
        node->setPivot(l->rectNode() ? l->rectNode()->pivot() : Vec2{0.5f, 0.5f});
        node->stretchToParent();
        auto* cv = go->addComponent<CaretVisual>();
        cv->field = this;
        caretVisual_ = cv;
    }
    refreshLabel();
}

Label* TextField::textLabel() const { return label_.get(); }

void TextField::setPlaceholder(Visual* v) {
    placeholder_ = v;
    refreshLabel();
}

Visual* TextField::placeholder() const { return placeholder_.get(); }

std::string TextField::text() const { return encodeUtf8(text_); }

// Text set by code is cut to the limit but does not pass validate(). The comparison follows the
// cut: with a limit of 3 and "abc" held, setting "abcd" calls no handler.
void TextField::setText(const std::string& utf8) {
    std::u32string t = decodeUtf8(utf8);
    if (limit_ > 0 && t.size() > static_cast<size_t>(limit_)) t.resize(static_cast<size_t>(limit_));
    if (t == text_) return;
    text_ = std::move(t);
    caret_ = anchor_ = std::min(caret_, static_cast<int>(text_.size()));
    changed(true);
}

void TextField::setTextWithoutNotify(const std::string& utf8) {
    std::u32string t = decodeUtf8(utf8);
    if (limit_ > 0 && t.size() > static_cast<size_t>(limit_)) t.resize(static_cast<size_t>(limit_));
    text_ = std::move(t);
    caret_ = anchor_ = std::min(caret_, static_cast<int>(text_.size()));
    changed(false);
}

void TextField::setCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    if (limit_ > 0 && text_.size() > static_cast<size_t>(limit_)) {
        text_.resize(static_cast<size_t>(limit_));
        caret_ = std::min(caret_, limit_);
        anchor_ = std::min(anchor_, limit_);
        changed(true);
    }
}

// Judges c against the text as it stands, so a caller replacing a selection must delete that
// first. The result can differ from c: in a decimal field a comma comes back as a point.
char32_t TextField::validate(char32_t c, int index) const {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return 0;
    size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(text_.size())));
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return c;
        case ContentType::Alphanumeric: return isAsciiAlnum(c) ? c : 0;
        case ContentType::IntegerNumber:
            if (c >= '0' && c <= '9') return c;
            return c == '-' && i == 0 && (text_.empty() || text_[0] != '-') ? c : 0;
        case ContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return c;
            if (c == '-') return i == 0 && (text_.empty() || text_[0] != '-') ? c : 0;
            if (c == '.' || c == ',') return text_.find(U'.') == std::u32string::npos ? U'.' : 0;
            return 0;
        case ContentType::EmailAddress:
            if (isAsciiAlnum(c) || isEmailSymbol(c)) return c;
            if (c == '@') return text_.find(U'@') == std::u32string::npos ? c : 0;
            if (c == '.') {
                // No leading dot and no two dots in a row.
                bool after = i > 0 && text_[i - 1] != '.';
                bool before = i >= text_.size() || text_[i] != '.';
                return after && before ? c : 0;
            }
            return 0;
    }
    return 0;
}

// Leaves label and handlers alone: the caller must go on to changed(), or the byte table still
// describes the old text. Checking readOnly is up to the caller too.
void TextField::deleteSelection() {
    if (!hasSelection()) return;
    int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    text_.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    caret_ = anchor_ = a;
}

// The label is refreshed even when no character got in, since onText() relies on that to remove
// the composition. Handlers run only if the text ended up different, so typing "a" over a selected
// "a" is silent.
void TextField::insert(const std::u32string& chars) {
    if (readOnly) return;
    std::u32string before = text_;
    deleteSelection();
    for (char32_t c : chars) {
        // Checked after the selection is gone, so a full field can still be typed over.
        if (limit_ > 0 && text_.size() >= static_cast<size_t>(limit_)) break;
        // The test sees the characters just inserted: pasting "1.2.3" into an empty decimal field
        // refuses the second point and gives "1.23".
        char32_t v = validate(c, caret_);
        if (!v) continue;
        text_.insert(static_cast<size_t>(caret_), 1, v);
        ++caret_;
    }
    anchor_ = caret_;
    blinkClock_ = 0;
    changed(text_ != before);
}

// Clamping here lets onKey() pass caret_ - 1 at the start or caret_ + 1 at the end. With extend
// the anchor stays, and the caret may lie on either side of it.
void TextField::setCaretPosition(int index, bool extend) {
    caret_ = std::clamp(index, 0, static_cast<int>(text_.size()));
    if (!extend) anchor_ = caret_;
    blinkClock_ = 0;
    scrollToCaret();
    if (caretVisual_) caretVisual_->markDirty();
}

void TextField::selectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
    if (caretVisual_) caretVisual_->markDirty();
}

std::string TextField::selectedText() const {
    int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    return encodeUtf8(text_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

// The text and the handler list are copied first because a handler may set the text or add and
// remove handlers. One removed during the round is still called in it.
void TextField::fire(Handlers& hs, const char* what) {
    std::string t = text();
    auto snapshot = hs;
    for (auto& [id, h] : snapshot) Runtime::guarded(this, what, [&] { h(t); });
}

void TextField::changed(bool notify) {
    refreshLabel();
    if (notify) fire(change_, "text change handler");
}

uint32_t TextField::byteOf(int index) const {
    if (byteOfIndex_.empty()) return 0;
    size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(byteOfIndex_.size()) - 1));
    return byteOfIndex_[i];
}

// The search works because the table never decreases. A byte inside a character rounds up: with
// {0, 1, 3} for "aé", byte 2 gives index 2. Past the last entry the result is one more than the
// text's length, which setCaretPosition() clamps.
int TextField::indexOfByte(uint32_t byte) const {
    auto it = std::lower_bound(byteOfIndex_.begin(), byteOfIndex_.end(), byte);
    return static_cast<int>(it - byteOfIndex_.begin());
}

// Builds the shown text and the byte table in one pass, so they agree. The loop includes
// text_.size() to give the place behind the last character an entry. With "abcd", "bc" selected
// and "X" being composed, the label shows "aXd" and the table is {0, 2, 2, 2, 3}.
void TextField::refreshLabel() {
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    anchor_ = std::min(anchor_, static_cast<int>(text_.size()));
    std::string shown;
    byteOfIndex_.clear();
    auto put = [&](char32_t c) { appendUtf8(shown, contentType == ContentType::Password ? U'*' : c); };
    // A composition shows at the caret in place of the selection it will replace.
    const bool composing = focused_ && !composition_.empty();
    const size_t from = static_cast<size_t>(std::min(caret_, anchor_)), to = static_cast<size_t>(std::max(caret_, anchor_));
    for (size_t i = 0; i <= text_.size(); ++i) {
        if (composing && i == from) {
            compositionFrom_ = static_cast<uint32_t>(shown.size());
            for (char32_t c : composition_) put(c);
            compositionTo_ = static_cast<uint32_t>(shown.size());
        }
        if (composing && i >= from && i < to) {
            byteOfIndex_.push_back(compositionTo_);
            continue;
        }
        byteOfIndex_.push_back(static_cast<uint32_t>(shown.size()));
        if (i < text_.size()) put(text_[i]);
    }
    // The label needs the new text before scrollToCaret() asks it for caret positions.
    if (Label* l = label_.get()) l->setText(shown);
    if (Visual* p = placeholder_.get()) p->setEnabled(text_.empty() && !composing);
    scrollToCaret();
    if (caretVisual_) caretVisual_->markDirty();
}

void TextField::scrollToCaret() {
    Label* l = label_.get();
    RectNode* n = l ? l->rectNode() : nullptr;
    if (!n || n->parentNode() == nullptr) return;
    // The label moves sideways inside its parent so the caret stays in view.
    Vec2 pos = n->anchoredPosition();
    // Adding the current shift back means a label moved by other code keeps its new place.
    float base = pos.x + scroll_;  // where the label sits unscrolled
    Rect r = n->rect();
    uint32_t caretByte = !composition_.empty() && focused_ ? compositionTo_ : byteOf(caret_);
    float caretX = l->caretAt(caretByte).position.x - r.x;
    float width = r.width;
    float textWidth = l->caretAt(byteOf(static_cast<int>(text_.size()))).position.x - r.x;
    // With a width of 200, a caret 3 wide at 250 and no scroll, this gives 53, which puts the
    // caret at 197.
    if (caretX - scroll_ > width - caretWidth) scroll_ = caretX - width + caretWidth;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    // After a deletion the shift may be too large for the text; the clamp pulls it back, to 0 when
    // text and caret fit.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, textWidth - width + caretWidth));
    if (base - scroll_ != pos.x) n->setAnchoredPosition({base - scroll_, pos.y});
}

int TextField::indexAtScreen(Vec2 screen) const {
    Label* l = label_.get();
    if (!l || !l->rectNode()) return static_cast<int>(text_.size());
    Vec2 local;
    if (!screenToLocalInRect(*l->rectNode(), screen, nullptr, local)) return caret_;
    return indexOfByte(l->byteAt(local));
}

void TextField::onPointerDown(PointerEvent& e) {
    // The base call comes first: if it selects the field, onSelectionChanged() puts the caret at
    // the end, and the code below then moves it under the pointer. The anchor set here is what
    // onDrag() extends from.
    Control::onPointerDown(e);
    if (!focused_) return;
    setCaretPosition(indexAtScreen(e.position));
}

void TextField::onDrag(PointerEvent& e) {
    if (!focused_) return;
    setCaretPosition(indexAtScreen(e.position), true);
}

// A repeated selection is ignored while focused, so textAtFocus_ keeps the text Escape goes back
// to. Leaving runs the end-edit handlers after Enter and Escape as well, with focused_ already
// false.
void TextField::onSelectionChanged(bool selected) {
    if (selected) {
        if (!isInteractable() || focused_) return;
        focused_ = true;
        textAtFocus_ = text_;
        caret_ = anchor_ = static_cast<int>(text_.size());
        blinkClock_ = 0;
        refreshLabel();
        return;
    }
    if (!focused_) return;
    focused_ = false;
    // Leaving drops what the input method had not committed.
    if (!composition_.empty()) {
        composition_.clear();
        refreshLabel();
    }
    if (caretVisual_) caretVisual_->markDirty();
    fire(endEdit_, "end edit handler");
}

void TextField::onUpdate() {
    Control::onUpdate();
    if (!focused_) return;
    // The caret is redrawn when it turns on or off, not on each frame. A rate of 0 gives phase 0
    // both times, so it stays on without redraws.
    float before = std::fmod(blinkClock_ * caretBlinkRate, 1.0f) >= 0.5f;
    blinkClock_ += Time::unscaledDeltaTime();
    float after = std::fmod(blinkClock_ * caretBlinkRate, 1.0f) >= 0.5f;
    if (before != after && caretVisual_) caretVisual_->markDirty();
}

void TextField::copySelection(bool cut) {
    // A password never leaves the field.
    if (!hasSelection() || contentType == ContentType::Password) return;
    if (cut && readOnly) return;
    setClipboardText(selectedText());
    if (!cut) return;
    deleteSelection();
    changed(true);
}

void TextField::paste() {
    if (readOnly) return;
    std::string clip = clipboardText();
    // One line: line breaks of copied text become spaces.
    for (char& ch : clip)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    // insert() checks the substituted spaces like typed ones, so a number field drops them.
    insert(decodeUtf8(clip));
}

void TextField::onKey(Key key, KeyMods mods) {
    // Keys pressed while an input method composes are its own.
    if (!focused_ || !composition_.empty()) return;
    int n = static_cast<int>(text_.size());
    switch (key) {
        case Key::Left:
            // A plain arrow drops a selection at the edge on its side instead of moving by a
            // character: from 2 to 5, Left goes to 2 and Right to 5.
            if (hasSelection() && !mods.shift) setCaretPosition(std::min(caret_, anchor_));
            else setCaretPosition(caret_ - 1, mods.shift);
            break;
        case Key::Right:
            if (hasSelection() && !mods.shift) setCaretPosition(std::max(caret_, anchor_));
            else setCaretPosition(caret_ + 1, mods.shift);
            break;
        case Key::Home:
        case Key::Up: setCaretPosition(0, mods.shift); break;
        case Key::End:
        case Key::Down: setCaretPosition(n, mods.shift); break;
        case Key::Backspace:
            if (readOnly) break;
            if (hasSelection()) {
                deleteSelection();
                changed(true);
            } else if (caret_ > 0) {
                text_.erase(static_cast<size_t>(caret_ - 1), 1);
                anchor_ = --caret_;
                changed(true);
            }
            break;
        case Key::Delete:
            if (mods.shift && !mods.ctrl) {
                copySelection(true);
                break;
            }
            if (readOnly) break;
            if (hasSelection()) {
                deleteSelection();
                changed(true);
            } else if (caret_ < n) {
                text_.erase(static_cast<size_t>(caret_), 1);
                changed(true);
            }
            break;
        case Key::Enter: {
            // A submit handler may destroy this field, so a reference watches it and no member is
            // touched afterwards unless it survived.
            Ref<Component> self(this);
            fire(submit_, "submit handler");
            if (self && selected()) setSelectedObject(nullptr);
            break;
        }
        case Key::Escape:
            // Change handlers hear of the restored text before the selection is cleared, so
            // end-edit handlers receive the text from before.
            if (text_ != textAtFocus_) {
                text_ = textAtFocus_;
                caret_ = anchor_ = static_cast<int>(text_.size());
                changed(true);
            }
            if (selected()) setSelectedObject(nullptr);
            break;
        case Key::A:
            if (mods.ctrl) selectAll();
            break;
        case Key::C:
            if (mods.ctrl) copySelection(false);
            break;
        case Key::X:
            if (mods.ctrl) copySelection(true);
            break;
        case Key::V:
            if (mods.ctrl) paste();
            break;
        case Key::Insert:
            if (mods.ctrl && !mods.shift) copySelection(false);
            else if (mods.shift && !mods.ctrl) paste();
            break;
        case Key::Tab: break;
    }
}

void TextField::onText(const std::string& utf8) {
    if (!focused_) return;
    // Committed text takes the composition's place.
    composition_.clear();
    // The characters the composition covered are still in text_ and still selected, so insert()
    // deletes them now.
    insert(decodeUtf8(utf8));
}

void TextField::onComposition(const std::string& utf8, int cursor) {
    if (!focused_ || readOnly) return;
    std::u32string c = decodeUtf8(utf8);
    int n = static_cast<int>(c.size());
    // A cursor out of range, including a negative one, means the end of the composition.
    int at = cursor < 0 || cursor > n ? n : cursor;
    if (c == composition_ && at == compositionCursor_) return;
    composition_ = std::move(c);
    compositionCursor_ = at;
    blinkClock_ = 0;
    refreshLabel();
}

std::string TextField::composition() const { return encodeUtf8(composition_); }

bool TextField::caretRect(Vec2& min, Vec2& max) const {
    Label* l = label_.get();
    if (!focused_ || !l) return false;
    uint32_t byte = composition_.empty() ? byteOf(caret_) : compositionFrom_;
    Label::Caret c = l->caretAt(byte);
    // The corners are sorted again after the transform, since a rotation or mirroring can swap
    // them.
    Vec3 a = l->transform()->transformPoint({c.position.x - caretWidth * 0.5f, c.bottom, 0});
    Vec3 b = l->transform()->transformPoint({c.position.x + caretWidth * 0.5f, c.top, 0});
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

// The three lists share one counter, so an id is unique among them and removeHandler() needs no
// kind.
int TextField::addChangeHandler(std::function<void(const std::string&)> h) {
    change_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}
int TextField::addSubmitHandler(std::function<void(const std::string&)> h) {
    submit_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}
int TextField::addEndEditHandler(std::function<void(const std::string&)> h) {
    endEdit_.emplace_back(nextId_, std::move(h));
    return nextId_++;
}
void TextField::removeHandler(int id) {
    for (Handlers* hs : {&change_, &submit_, &endEdit_}) std::erase_if(*hs, [id](const auto& e) { return e.first == id; });
}

}  // namespace eng::ui
