// Text in a language: the CJK face of the reader, Thai marks stacked on their
// base, lines broken between Thai words and never before closing punctuation,
// shaped runs reused when a label's number changes, shaped 3D text and word
// pictures.
#include <set>

#include "engine/render/text_mesh.h"
#include "engine/render/text_picture.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_mesh_painter.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Lays text out with wrapping on, but the default width is so large that these texts stay on one
// line; pass a width to make them break. An empty language means the one set with setTextLanguage.
TextLayout lay(const std::string& text, const std::string& language, float width = 1e5f, int px = 40) {
    TextLayoutSettings s;
    s.font = Font::system();
    s.pixelSize = px;
    s.box = {width, 4000};
    s.wrap = true;
    s.language = language;
    return layoutText(text, s);
}

class TextLanguage : public cmtest::UiTest {
protected:
    // GTEST_SKIP leaves SetUp and keeps the test body from running, so the tests below can use
    // Font::system() without checking it.
    void SetUp() override {
        cmtest::UiTest::SetUp();
        if (!Font::system()) GTEST_SKIP() << "no system font";
    }
};

TEST_F(TextLanguage, EachCjkLanguageDrawsInItsOwnFace) {
    struct Case {
        const char* language;
        int faceIndex;
    };
    // Four cases give three entries, because the empty language picks the same face and glyph as
    // "zh-Hans".
    std::set<std::pair<FontFace*, uint32_t>> forms;
    for (Case c : {Case{"ja", 0}, Case{"zh-Hans", 2}, Case{"zh-Hant", 3}, Case{"", 2}}) {
        SCOPED_TRACE(c.language);
        TextLayout l = lay("直", c.language);
        ASSERT_EQ(l.glyphs.size(), 1u);
        // Glyph 0 is what a font draws for a character it lacks.
        EXPECT_NE(l.glyphs[0].glyph, 0u);
        EXPECT_NE(l.glyphs[0].face->path().find("CJK"), std::string::npos);
        EXPECT_EQ(l.glyphs[0].face->faceIndex(), c.faceIndex);
        forms.insert({l.glyphs[0].face, l.glyphs[0].glyph});
    }
    EXPECT_EQ(forms.size(), 3u);  // Japanese, Simplified and Traditional forms differ
    // Labels follow the toolkit's language unless told otherwise.
    setTextLanguage("ja");
    // The same call with an empty language gave face 2 above; after setTextLanguage it follows
    // Japanese and gives face 0.
    TextLayout l = lay("直", "");
    EXPECT_EQ(l.glyphs[0].face->faceIndex(), 0);
}

TEST_F(TextLanguage, AThaiClusterWithUpperVowelAndToneMarkAdvancesAsItsBase) {
    // The cluster is three code points: the consonant, a vowel sign and a tone mark. They give
    // three glyphs, but only the first moves the pen on, so both extents agree.
    TextLayout base = lay("ท", "th"), cluster = lay("ที่", "th");
    ASSERT_EQ(base.glyphs.size(), 1u);
    ASSERT_EQ(cluster.glyphs.size(), 3u);
    EXPECT_NE(cluster.glyphs[0].face->path().find("NotoSansThai"), std::string::npos);
    EXPECT_NEAR(cluster.extent.x, base.extent.x, 0.5f);
    // The vowel and the tone mark sit over the base, not after it.
    for (size_t i = 1; i < 3; ++i) EXPECT_LT(cluster.glyphs[i].pen.x, cluster.glyphs[0].pen.x + base.extent.x);
    ASSERT_EQ(cluster.carets.size(), 2u);  // one cluster: before it and after it
}

TEST_F(TextLanguage, AThaiSentenceWrapsBetweenWordsOnly) {
    const std::vector<std::string> words{"ฉัน", "ชอบ", "เล่น", "เกม", "นี้", "มาก", "เพราะ", "สนุก"};
    std::string text;
    // Byte offsets at which a word begins, noted before each word is appended. Thai letters take 3
    // bytes in UTF-8, so "ฉัน" fills bytes 0 to 8 and the second word starts at 9. The sentence
    // has no spaces, so the breaks must come from knowing the words.
    std::set<uint32_t> starts;
    for (const std::string& w : words) {
        starts.insert(static_cast<uint32_t>(text.size()));
        text += w;
    }
    // Measured on one line first. The widths below are shares of it, so the text has to wrap
    // whatever the font's metrics are.
    const float full = lay(text, "th").extent.x;
    for (float width : {full * 0.3f, full * 0.45f, full * 0.6f}) {
        SCOPED_TRACE(width);
        TextLayout l = lay(text, "th", width);
        ASSERT_GE(l.lines.size(), 2u);
        for (const TextLine& line : l.lines) {
            EXPECT_TRUE(starts.count(line.firstByte)) << "a line starts mid-word at byte " << line.firstByte;
            EXPECT_LE(line.width, width + 0.5f);
        }
    }
}

TEST_F(TextLanguage, ClosingPunctuationNeverStartsALine) {
    const std::string text = "今天的任务完成了，明天再来吧。奖励已经发放！请查收、谢谢）";
    const std::u32string closing = U"，。！、）";
    const float full = lay(text, "zh-Hans").extent.x;
    const float advance = full / static_cast<float>(decodeUtf8(text).size());  // every character is full width
    // Lines ended early, a character short of the width, so that it goes down with its mark.
    int keptWithItsMark = 0;
    // The text has 29 characters, so the widths run from about 2.2 characters (3/40) to 10.9
    // (15/40), and the marks meet the line end in many positions.
    for (int step = 3; step <= 15; ++step) {
        const float width = full * static_cast<float>(step) / 40.0f;
        TextLayout l = lay(text, "zh-Hans", width);
        ASSERT_GE(l.lines.size(), 2u) << "width " << width << ": the text must wrap";
        for (size_t i = 0; i < l.lines.size(); ++i) {
            EXPECT_LE(l.lines[i].width, width + 0.5f) << "width " << width << " line " << i;
            // Counts lines that had room for one more character and still ended. At 8.7
            // characters, eight fit and "，" would open the next line, so "了" goes down with it and
            // seven remain. The last line is left out, being short anyway.
            if (i + 1 < l.lines.size() && l.lines[i].width + advance <= width + 0.5f) ++keptWithItsMark;
            if (i == 0) continue;
            // Every character of this text is 3 bytes in UTF-8, so 3 bytes from a line's start are
            // exactly one character.
            const char32_t first = decodeUtf8(text.substr(l.lines[i].firstByte, 3)).front();
            EXPECT_EQ(closing.find(first), std::u32string::npos) << "width " << width << " line " << i;
        }
    }
    // Without this the loop could pass without a mark ever coming up at a break.
    EXPECT_GT(keptWithItsMark, 0) << "no width put a mark where a line would start";
}

TEST_F(TextLanguage, ALabelWhoseNumberChangesReshapesOnlyThatWord) {
    std::string prefix;
    while (prefix.size() < 190) prefix += "Collect every cube today ";
    // The prefix grows in steps of 25 bytes to 200, so the number is a word of its own at bytes
    // 200 to 203.
    Label* label = make::label(root(), "Long", prefix + "1234", 32);
    label->rectNode()->setSize({600, 900});
    label->setWrap(true);
    step();
    ASSERT_GT(label->preferredHeight(), 80.0f);  // it wraps
    // The counters keep running, so only the difference between two readings counts: one miss for
    // "1235", and hits for words already shaped.
    const ShapeCacheStats before = shapeCacheStats();
    label->setText(prefix + "1235");
    label->shownSize();  // lays it out
    const ShapeCacheStats after = shapeCacheStats();
    EXPECT_EQ(after.misses - before.misses, 1u);
    EXPECT_GE(after.hits - before.hits, 1u);
    // The reused runs lay out exactly as shaping from scratch does.
    const Label::Caret cached = label->caretAt(static_cast<uint32_t>(prefix.size() + 3));
    resetShapeCache();
    setShapeCacheEnabled(false);
    // The label already holds "1235". Going through "1236" makes the second setText a real change,
    // laid out with the cache off.
    label->setText(prefix + "1236");
    label->setText(prefix + "1235");
    const Label::Caret fresh = label->caretAt(static_cast<uint32_t>(prefix.size() + 3));
    // The switch is not part of the label, so it is put back here and not left off for later
    // tests.
    setShapeCacheEnabled(true);
    EXPECT_EQ(cached.position, fresh.position);
}

// relayoutText starts from the layout of the old text and must end up equal to layoutText on the
// new one. Indices and byte offsets are compared exactly, positions within a hundredth of a pixel.
TEST_F(TextLanguage, KeepingUnchangedLinesGivesWhatAFullLayoutGives) {
    struct Case {
        const char* language;
        std::string before, after;
    };
    std::string en, th, ja;
    for (int i = 0; i < 6; ++i) {
        en += "Merge the cubes to reach the target, then collect your coins! ";
        th += "รวมลูกบาศก์ให้ถึงเป้าหมายแล้วรับเหรียญของคุณ ";
        ja += "キューブを合体させて目標に届いたら、コインを受け取ろう。";
    }
    // Edits at the end, in the middle and at the start. The inserted "X" and "\n" shift each later
    // byte offset by one, even in lines that look the same. Cutting at bytes 100 and 200 is fine
    // in the English text, where each character is one byte. "。13" puts a closing mark where a
    // line may be about to break.
    const Case cases[] = {
        {"en", en + "1234", en + "1235"},
        {"en", en + "9", en + "10000000 coins and a very long tail of extra words"},
        {"en", en + "1234", en.substr(0, 100) + "X" + en.substr(100) + "1234"},
        {"en", "Start " + en, "Changed " + en},
        {"en", en + "tail", en.substr(0, 200) + "\n" + en.substr(200) + "tail"},
        {"th", th + "12", th + "13"},
        {"ja", ja + "12", ja + "。13"},
    };
    for (const Case& c : cases) {
        for (float width : {300.0f, 520.0f, 777.0f}) {
            // The last 8 bytes tell the cases apart in a failure message; each new text must be at
            // least that long, or substr throws.
            SCOPED_TRACE(std::string(c.language) + " " + std::to_string(width) + " " + c.after.substr(c.after.size() - 8));
            TextLayoutSettings s;
            s.font = Font::system();
            s.pixelSize = 28;
            s.box = {width, 4000};
            s.language = c.language;
            const TextLayout before = layoutText(c.before, s);
            const TextLayout kept = relayoutText(before, c.before, c.after, s);
            const TextLayout full = layoutText(c.after, s);
            ASSERT_EQ(kept.lines.size(), full.lines.size());
            for (size_t i = 0; i < full.lines.size(); ++i) {
                EXPECT_EQ(kept.lines[i].firstByte, full.lines[i].firstByte) << i;
                EXPECT_EQ(kept.lines[i].endByte, full.lines[i].endByte) << i;
                EXPECT_NEAR(kept.lines[i].baseline, full.lines[i].baseline, 0.01f) << i;
                EXPECT_NEAR(kept.lines[i].width, full.lines[i].width, 0.01f) << i;
            }
            ASSERT_EQ(kept.glyphs.size(), full.glyphs.size());
            for (size_t i = 0; i < full.glyphs.size(); ++i) {
                EXPECT_EQ(kept.glyphs[i].glyph, full.glyphs[i].glyph);
                EXPECT_EQ(kept.glyphs[i].byte, full.glyphs[i].byte);
                EXPECT_NEAR(kept.glyphs[i].pen.x, full.glyphs[i].pen.x, 0.01f);
                EXPECT_NEAR(kept.glyphs[i].pen.y, full.glyphs[i].pen.y, 0.01f);
            }
            ASSERT_EQ(kept.carets.size(), full.carets.size());
            for (size_t i = 0; i < full.carets.size(); ++i) {
                EXPECT_EQ(kept.carets[i].byte, full.carets[i].byte);
                EXPECT_EQ(kept.carets[i].line, full.carets[i].line);
            }
            EXPECT_EQ(kept.fits, full.fits);
            EXPECT_NEAR(kept.extent.y, full.extent.y, 0.01f);
        }
    }
}

TEST_F(TextLanguage, AChangeOfLanguageLaysLabelsOutAgain) {
    Label* label = make::label(root(), "Word", "直", 40);
    label->rectNode()->setSize({200, 100});
    label->shownSize();
    // Sets the counters back to zero and forgets "直", so the single miss below can only come from
    // the layout after the language change. The label's text is never set again.
    resetShapeCache();
    setTextLanguage("ja");
    label->shownSize();
    EXPECT_EQ(shapeCacheStats().misses, 1u);  // drawn again, in the Japanese face
}

TEST_F(TextLanguage, ShapedTextMeshStacksThaiMarks) {
    installTextMeshPainter();
    GameObject* go = GameObject::create("Sign");
    auto* mesh = go->addComponent<TextMesh>();
    mesh->setShaping(true);
    mesh->setLanguage("th");
    mesh->setFontSize(64);
    mesh->setText("ท");
    const int base = mesh->picture()->width();
    mesh->setText("ที่");
    const int cluster = mesh->picture()->width();
    EXPECT_NEAR(cluster, base, 2);
    // Same text, shaping off: the marks now take room of their own and the picture grows by more
    // than 4 pixels, which shows that the width above came from shaping.
    mesh->setShaping(false);  // the unshaped picture puts marks after the base
    EXPECT_GT(mesh->picture()->width(), base + 4);
}

TEST_F(TextLanguage, AWordPictureHasEveryGlyphFitsItsWidthAndIsCentred) {
    struct Case {
        const char* word;
        const char* language;
    };
    for (Case c : {Case{"Good", "en"}, Case{"Unglaublich!", "de"}, Case{"น่าทึ่ง!", "th"}, Case{"ありえない！", "ja"},
                   Case{"超棒！", "zh-Hans"}}) {
        SCOPED_TRACE(c.word);
        WordPictureStyle style;
        style.text = c.word;
        style.size = 256;
        style.outline = 6;
        style.language = c.language;
        // A running count, so it is read before drawing and must be unchanged afterwards.
        const uint64_t missing = missingGlyphsDrawn();
        TexturePtr picture = wordPicture(style);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), 256);
        // The box of drawn pixels starts inside out. If no pixel passes the alpha test, x1 stays
        // at -1, below x0, and the ASSERT_GE catches it before the sizes are used.
        int x0 = 256, y0 = 256, x1 = -1, y1 = -1;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (picture->getPixel(x, y).a > 0.1f) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        EXPECT_EQ(missingGlyphsDrawn(), missing) << "a glyph drawn as a missing box";
        ASSERT_GE(x1, x0) << "nothing drawn";
        EXPECT_LE(x1 - x0 + 1, static_cast<int>(style.fill * 256) + 2) << "wider than its share";
        EXPECT_GT(x1 - x0 + 1, 256 / 4) << "drawn as large as it fits";
        // Pixel indices run from 0 to 255, so the middle is 127.5.
        EXPECT_NEAR((x0 + x1) / 2.0, 127.5, 2.0);
        EXPECT_NEAR((y0 + y1) / 2.0, 127.5, 2.0);
        // At least one empty row must remain above and below; ink on the outermost row could be a
        // mark that was cut off.
        EXPECT_GT(y0, 0) << "marks cut at the edge";
        EXPECT_LT(y1, 255) << "marks cut at the edge";
    }
}

}  // namespace
