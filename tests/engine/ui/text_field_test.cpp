// Text fields: focus, typing through content types and the character limit, editing keys, submit.
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Holds one text field at the centre of the screen, along with a record of the texts its change
// handler received.
class TextFieldTest : public cmtest::UiTest {
protected:
    void SetUp() override {
        cmtest::UiTest::SetUp();
        field = make::textField(root(), "Email", "Your e-mail");
        // Centred on the 1080 × 1920 screen, the field covers x 240 to 840 and y 910 to 1010. The
        // taps in these tests depend on that box.
        field->gameObject()->getComponent<RectNode>()->setSize({600, 100});
        field->addChangeHandler([this](const std::string& t) { changes.push_back(t); });
        step();
    }
    // Taps the middle of the field and checks nothing, so it also serves the test where focus must
    // be refused.
    void focus() { tap({540, 960}); }
    // Injected text is handled when a frame runs, hence the step before control returns to the
    // test.
    void type(const std::string& s) {
        injectText(s);
        step();
    }
    void key(Key k, KeyMods m = {}) {
        injectKey(k, m);
        step();
    }
    TextField* field = nullptr;
    // Texts passed to the change handler, oldest first.
    std::vector<std::string> changes;
};

struct TypingCase {
    const char* name;
    ContentType type;
    // 0 means no limit.
    int limit;
    const char* typed;
    const char* want;
};

class Typing : public TextFieldTest, public ::testing::WithParamInterface<TypingCase> {};

// The type and the limit are set before typing, because they filter characters as they arrive.
TEST_P(Typing, KeepsWhatTheContentTypeAndLimitAllow) {
    const TypingCase& c = GetParam();
    field->contentType = c.type;
    field->setCharacterLimit(c.limit);
    focus();
    type(c.typed);
    EXPECT_EQ(field->text(), c.want);
    // The caret counts code points: three Chinese characters put it at 3, although they take 9
    // bytes in UTF-8.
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
    // The point lies outside the field's box, so the press lands elsewhere and text input is
    // switched off with the focus.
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
    key(Key::Left);
    key(Key::Left);
    // The caret starts at 5 and two Lefts bring it to 3, so Backspace removes the first l and
    // leaves the caret at 2.
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "helo");
    EXPECT_EQ(field->caretPosition(), 2);
    // Extends the selection from the caret at 2 back to the start, so the next typed character
    // replaces "he".
    key(Key::Home, {.shift = true});
    EXPECT_EQ(field->selectedText(), "he");
    type("X");
    EXPECT_EQ(field->text(), "Xlo");
    key(Key::A, {.ctrl = true});
    key(Key::X, {.ctrl = true});
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(clipboardText(), "Xlo");
    key(Key::V, {.ctrl = true});
    // The text would be XloXlo, six characters, so the limit of 5 drops the last one.
    key(Key::V, {.ctrl = true});
    EXPECT_EQ(field->text(), "XloXl");  // the limit cuts the second paste
    key(Key::Home);
    key(Key::Delete);
    EXPECT_EQ(field->text(), "loXl");
}

// Enter reports to both handlers and gives up the focus, so the field has to be tapped again
// before the second edit.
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
    // Escape goes back to the text held when this focus began, which is the submitted address, and
    // drops zzz.
    key(Key::Escape);
    EXPECT_EQ(field->text(), "a@b.co");
    EXPECT_FALSE(field->focused());
}

TEST_F(TextFieldTest, AClickPutsTheCaretWhereItLands) {
    focus();
    type("abcdefgh");
    auto c = field->textLabel()->rectNode()->worldCorners();
    // Two pixels inside the label's left edge is before the middle of the first letter, so the
    // caret goes in front of it.
    tap({c[0].x + 2, 960});
    EXPECT_EQ(field->caretPosition(), 0);
    tap({c[2].x - 5, 960});  // right of the text
    EXPECT_EQ(field->caretPosition(), 8);
}

TEST_F(TextFieldTest, APlaceholderShowsOnlyWhileEmptyAndPasswordsShowStars) {
    Visual* ph = field->placeholder();
    EXPECT_TRUE(ph->enabled());
    field->contentType = ContentType::Password;
    field->setText("secret");
    EXPECT_FALSE(ph->enabled());
    // The label shows one star for each of the six characters, while text() keeps returning the
    // real value.
    EXPECT_EQ(field->textLabel()->text(), "******");
    EXPECT_EQ(field->text(), "secret");
}

TEST_F(TextFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->setInteractable(false);
    // The tap reaches the field, but focus is refused, so the character typed next has nowhere to
    // go.
    focus();
    type("x");
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
