// Text fields: focus, typing through content types and the character limit, editing keys, submit,
// the clipboard's shortcuts and an input method's composition.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Each helper injects one kind of input and then calls step(), so the field has handled it before
// the next line checks anything. Input injected directly, without a step, would still be pending
// at the check.
class TextFieldTest : public cmtest::UiTest {
protected:
    // The base SetUp has to come first: it makes the surface that root() reads. The last step()
    // runs a frame with the field in place before a test sends its first tap.
    void SetUp() override {
        cmtest::UiTest::SetUp();
        field = make::textField(root(), "Email", "Your e-mail");
        field->gameObject()->getComponent<RectNode>()->setSize({600, 100});
        field->addChangeHandler([this](const std::string& t) { changes.push_back(t); });
        step();
    }
    // Taps the middle of the 1080 × 1920 screen, which the field covers. On a field that already
    // has focus this is an ordinary click and can move the caret.
    void focus() { tap({540, 960}); }
    void type(const std::string& s) {
        injectText(s);
        step();
    }
    void key(Key k, KeyMods m = {}) {
        injectKey(k, m);
        step();
    }
    // The cursor counts characters inside the composition, not bytes: 1 in "にほ" is after "に". An
    // empty string ends the composition without committing it.
    void compose(const std::string& s, int cursor = -1) {
        injectComposition(s, cursor);
        step();
    }
    // What the label draws, which is not always field->text(): a password gives stars, and a
    // running composition is spliced in at the caret.
    std::string shown() const { return field->textLabel()->text(); }
    // Looks the caret up by its name, "Caret", as a child of the label. While composing, the same
    // geometry also carries the underline, ahead of the caret's own vertices.
    const Geometry& caretGeometry() const {
        auto* caret = field->textLabel()->transform()->find("Caret")->gameObject()->getComponent<CaretVisual>();
        return caret->geometry(1.0f);
    }
    TextField* field = nullptr;
    // The whole text after each change, oldest first. Compositions add nothing here until they are
    // committed.
    std::vector<std::string> changes;
};

// A limit of 0 means no limit; any other value counts characters.
struct TypingCase {
    const char* name;
    ContentType type;
    int limit;
    const char* typed;
    const char* want;
};

class Typing : public TextFieldTest, public ::testing::WithParamInterface<TypingCase> {};

// The type and limit are set before any text arrives, since they filter what is typed. The caret
// is compared in characters, so "中文字" expects 3 although it is 9 bytes long. The ASSERT on changes
// guards back(), which is undefined on an empty vector.
TEST_P(Typing, KeepsWhatTheContentTypeAndLimitAllow) {
    const TypingCase& c = GetParam();
    field->contentType = c.type;
    field->setCharacterLimit(c.limit);
    focus();
    type(c.typed);
    EXPECT_EQ(field->text(), c.want);
    EXPECT_EQ(field->caretPosition(), static_cast<int>(decodeUtf8(c.want).size()));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"emailDropsSpacesSecondAtAndDoubleDots", ContentType::EmailAddress, 0,
                                 "ab c@d@e..f", "abc@de.f"},
                      TypingCase{"emailNoLeadingDot", ContentType::EmailAddress, 0, ".lead", "lead"},
                      TypingCase{"emailCappedByTheLimit", ContentType::EmailAddress, 8, "player@example.com",
                                 "player@e"},
                      TypingCase{"emailKeepsSymbolsAddressesUse", ContentType::EmailAddress, 0,
                                 "first.last+tag@mail-host.io", "first.last+tag@mail-host.io"},
                      TypingCase{"standardCapped", ContentType::Standard, 5, "Hello world", "Hello"},
                      TypingCase{"limitCountsCharactersNotBytes", ContentType::Standard, 3, "中文字符", "中文字"},
                      TypingCase{"integer", ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
                      TypingCase{"alphanumeric", ContentType::Alphanumeric, 0, "ab_c-1", "abc1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, TakesTextOnlyWhileFocused) {
    type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(textInputActive());
    focus();
    EXPECT_TRUE(field->focused());
    EXPECT_TRUE(textInputActive());
    type("me");
    tap({100, 100});  // elsewhere: focus leaves
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(textInputActive());
    type("more");
    EXPECT_EQ(field->text(), "me");
}

TEST_F(TextFieldTest, EditingKeysMoveTheCaretSelectAndUseTheClipboard) {
    field->setCharacterLimit(5);
    focus();
    type("hello");
    // Two steps left take the caret from 5 to 3, so Backspace removes the first "l" and leaves the
    // caret at 2.
    key(Key::Left);
    key(Key::Left);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "helo");
    EXPECT_EQ(field->caretPosition(), 2);
    key(Key::Home, {.shift = true});
    EXPECT_EQ(field->selectedText(), "he");
    // Typing replaces the selected "he", which is why the result is "Xlo" and not "heXlo".
    type("X");
    EXPECT_EQ(field->text(), "Xlo");
    key(Key::A, {.ctrl = true});
    key(Key::X, {.ctrl = true});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(clipboardText(), "Xlo");
    key(Key::V, {.ctrl = true});
    key(Key::V, {.ctrl = true});
    EXPECT_EQ(field->text(), "XloXl");  // the limit cuts the second paste
    // With the caret at 0, Delete takes the character after it, the "X".
    key(Key::Home);
    key(Key::Delete);
    EXPECT_EQ(field->text(), "loXl");
}

TEST_F(TextFieldTest, EnterSubmitsAndEscapeRestoresTheTextFromBefore) {
    std::vector<std::string> submitted, ended;
    field->addSubmitHandler([&](const std::string& t) { submitted.push_back(t); });
    field->addEndEditHandler([&](const std::string& t) { ended.push_back(t); });
    focus();
    type("a@b.co");
    key(Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"a@b.co"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"a@b.co"}));
    EXPECT_EQ(selectedObject(), nullptr);
    focus();
    type("zzz");
    key(Key::Escape);
    EXPECT_EQ(field->text(), "a@b.co");
    EXPECT_FALSE(field->focused());
}

TEST_F(TextFieldTest, AClickPutsTheCaretWhereItLands) {
    focus();
    type("abcdefgh");
    auto c = field->textLabel()->rectNode()->worldCorners();
    // Corner 0 is on the label's left edge and corner 2 on its right. Two pixels in from the left
    // falls in the first half of "a", so the caret goes before it; a click past the last character
    // gives 8, the end.
    tap({c[0].x + 2, 960});
    EXPECT_EQ(field->caretPosition(), 0);
    tap({c[2].x - 5, 960});  // right of the text
    EXPECT_EQ(field->caretPosition(), 8);
}

TEST_F(TextFieldTest, APlaceholderShowsOnlyWhileEmptyAndPasswordsShowStars) {
    Visual* ph = field->placeholder();
    EXPECT_TRUE(ph->enabled());
    field->contentType = ContentType::Password;
    // setText works without focus. The checks follow with no step() between, so the placeholder
    // and the stars must be up to date as soon as they are read.
    field->setText("secret");
    EXPECT_FALSE(ph->enabled());
    EXPECT_EQ(field->textLabel()->text(), "******");
    EXPECT_EQ(field->text(), "secret");
}

TEST_F(TextFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->setInteractable(false);
    focus();
    type("x");
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(field->text(), "");
}

// The clipboard holds "old" before the keys run, so a wantClipboard of "old" means that nothing
// was written to it.
struct ClipboardCase {
    const char* name;
    Key take;  // applied to the whole text "abc", selected
    KeyMods takeMods;
    Key put;  // then applied at the end
    KeyMods putMods;
    ContentType type;
    const char* wantText;
    const char* wantClipboard;
};

class ClipboardKeys : public TextFieldTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardKeys, CopyCutAndPasteWithTheUsualShortcuts) {
    const ClipboardCase& c = GetParam();
    field->contentType = c.type;
    setClipboardText("old");
    focus();
    type("abc");
    key(Key::A, {.ctrl = true});
    key(c.take, c.takeMods);
    // End drops the selection and puts the caret after the text. Without it the paste would
    // replace the selected "abc", and a copy would end as "abc", just like a cut.
    key(Key::End);
    key(c.put, c.putMods);
    EXPECT_EQ(field->text(), c.wantText);
    EXPECT_EQ(clipboardText(), c.wantClipboard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardKeys,
    ::testing::Values(
        ClipboardCase{"ctrlCThenCtrlV", Key::C, {.ctrl = true}, Key::V, {.ctrl = true}, ContentType::Standard, "abcabc", "abc"},
        ClipboardCase{"ctrlXThenCtrlV", Key::X, {.ctrl = true}, Key::V, {.ctrl = true}, ContentType::Standard, "abc", "abc"},
        ClipboardCase{"ctrlInsertThenShiftInsert", Key::Insert, {.ctrl = true}, Key::Insert, {.shift = true},
                      ContentType::Standard, "abcabc", "abc"},
        ClipboardCase{"shiftDeleteCuts", Key::Delete, {.shift = true}, Key::Insert, {.shift = true},
                      ContentType::Standard, "abc", "abc"},
        // A password is never copied out; pasting into one still works.
        ClipboardCase{"passwordKeepsItsText", Key::X, {.ctrl = true}, Key::V, {.ctrl = true}, ContentType::Password,
                      "abcold", "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each break character turns into a space of its own and none are merged: "\n" gives one and
// "\r\n" gives two, hence the two at the end.
TEST_F(TextFieldTest, PastedLineBreaksBecomeSpaces) {
    setClipboardText("Li\nWei\r\n");
    focus();
    key(Key::V, {.ctrl = true});
    EXPECT_EQ(field->text(), "Li Wei  ");
}

TEST_F(TextFieldTest, ACompositionShowsUnderlinedAtTheCaretUntilItIsCommitted) {
    focus();
    type("ab");
    key(Key::Left);
    // Typing "ab" has already been recorded; clearing it lets the last check see the commit alone.
    changes.clear();
    compose("にほ", 1);
    EXPECT_EQ(field->text(), "ab");  // not part of the text yet
    EXPECT_EQ(field->composition(), "にほ");
    EXPECT_EQ(shown(), "aにほb");
    EXPECT_TRUE(changes.empty());
    // An underline under the composition (thin and wide) and the caret inside it.
    const Geometry& g = caretGeometry();
    // Two quads: vertices 0 to 3 are the underline, 4 to 7 the caret.
    ASSERT_EQ(g.vertices.size(), 8u);
    // caretAt takes byte offsets in the shown text: "a" is 1 byte and "にほ" is 6, so the
    // composition spans bytes 1 to 7.
    Label::Caret from = field->textLabel()->caretAt(1), to = field->textLabel()->caretAt(1 + 6);
    float underlineWidth = g.vertices[2].position.x - g.vertices[0].position.x;
    EXPECT_NEAR(underlineWidth, to.position.x - from.position.x, 0.5f);
    EXPECT_LT(g.vertices[1].position.y - g.vertices[0].position.y, 6.0f);
    Label::Caret cursor = field->textLabel()->caretAt(1 + 3);  // after "に"
    EXPECT_NEAR((g.vertices[4].position.x + g.vertices[6].position.x) / 2, cursor.position.x, 0.5f);

    compose("日本", -1);
    EXPECT_EQ(shown(), "a日本b");
    type("日本");  // the input method commits
    compose("");
    EXPECT_EQ(field->text(), "a日本b");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->caretPosition(), 3);
    // Two compositions and one commit make a single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"a日本b"}));
}

// The composition hides the selected text on the label only; the field keeps both text and
// selection, so cancelling needs nothing restored. The commit is what replaces "hello".
TEST_F(TextFieldTest, ACompositionStandsInForTheSelectionWithoutTakingItUntilCommitted) {
    focus();
    type("hello");
    key(Key::A, {.ctrl = true});
    compose("x");
    EXPECT_EQ(shown(), "x");
    EXPECT_FALSE(field->placeholder()->enabled());
    compose("");  // cancelled: the selection is still there
    EXPECT_EQ(shown(), "hello");
    EXPECT_EQ(field->selectedText(), "hello");
    compose("名");
    type("名");
    EXPECT_EQ(field->text(), "名");
}

TEST_F(TextFieldTest, KeysPressedWhileComposingBelongToTheInputMethod) {
    std::vector<std::string> submitted;
    field->addSubmitHandler([&](const std::string& t) { submitted.push_back(t); });
    focus();
    type("ab");
    compose("ka");
    key(Key::Backspace);
    key(Key::Left);
    key(Key::Enter);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->composition(), "ka");
    EXPECT_TRUE(field->focused());
    EXPECT_TRUE(submitted.empty());
    compose("");
    // Only "b" goes, which shows that the earlier Left was ignored too: had it moved the caret to
    // 1, Backspace would have left "b".
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "a");
}

TEST_F(TextFieldTest, LeavingTheFieldDropsWhatWasNotCommitted) {
    focus();
    type("ab");
    compose("zh");
    tap({100, 100});
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(shown(), "ab");
    EXPECT_EQ(field->composition(), "");
    compose("late");  // nothing takes it now
    EXPECT_EQ(shown(), "ab");
}

// textInputRect returns false while no field has focus, and otherwise fills in the caret's box in
// screen space. y grows upward here, so corner 0 bounds the box from below and corner 1 from
// above.
TEST_F(TextFieldTest, TheCandidateListGoesAtTheCaretOnScreen) {
    Vec2 mn, mx;
    EXPECT_FALSE(textInputRect(mn, mx));
    focus();
    ASSERT_TRUE(textInputRect(mn, mx));
    Vec2 emptyMin = mn;
    type("abcd");
    ASSERT_TRUE(textInputRect(mn, mx));
    EXPECT_GT(mn.x, emptyMin.x + 20);  // moved right with the caret
    auto c = field->textLabel()->rectNode()->worldCorners();
    EXPECT_GE(mn.y, c[0].y - 1);  // within the label's line
    EXPECT_LE(mx.y, c[1].y + 1);
    EXPECT_GT(mx.y - mn.y, 20);
    // While composing it stays at the composition's start.
    key(Key::Home);
    ASSERT_TRUE(textInputRect(mn, mx));
    Vec2 home = mn;
    compose("ni");
    ASSERT_TRUE(textInputRect(mn, mx));
    EXPECT_NEAR(mn.x, home.x, 0.5f);
}

}  // namespace
