// The shipped translations: every key in all eleven languages, placeholders
// kept, and every text drawn in its language's face without a missing glyph.
#include <regex>
#include <set>

#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"
#include "i18n_fixture.h"

using namespace VornUtils::I18n;

namespace {

// Gathers the distinct numbered markers of a text, such as {0}. As a set it ignores order and
// repeats, so a translation may move its markers or use one twice: "{1} of {0}, {1}" and "{0}{1}"
// both give {0} and {1}.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    // Static, so the pattern is compiled once although this runs for each key in each language.
    static const std::regex re(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

class ShippedTranslations : public cmtest::I18nTest {};

TEST_F(ShippedTranslations, EveryKeyHasElevenTextsWithTheEnglishPlaceholders) {
    I18N& i18n = restart();
    const LangTable& en = i18n.Tables().at(LanguageCode::EN);
    // A lower bound rather than an exact count, so adding texts does not break the test.
    ASSERT_GE(en.size(), 14u);
    for (const char* key : {"create", "puzzle", "day", "check_rewards", "ad_load_failed", "redeem_waring_paypal",
                            "redeem_waring_Aamazon", "@"})
        EXPECT_TRUE(en.count(key)) << key;
    EXPECT_EQ(placeholders(en.at("@")), (std::set<std::string>{"{0}", "{1}", "{2}"}));
    for (const auto& [key, english] : en) {
        for (const LanguageInfo& lang : kOfferedLanguages) {
            SCOPED_TRACE(key + " / " + std::string(lang.nativeName));
            // The at call throws if an offered language has no table, which fails the test before
            // any key is looked up.
            const LangTable& t = i18n.Tables().at(lang.code);
            auto it = t.find(key);
            // Must be an ASSERT, since the iterator is dereferenced right below.
            ASSERT_TRUE(it != t.end());
            EXPECT_FALSE(it->second.empty());
            EXPECT_EQ(placeholders(it->second), placeholders(english));
        }
    }
}

TEST_F(ShippedTranslations, TheLanguageListIsTheMenuOrderWithOwnNames) {
    std::string order;
    for (const LanguageInfo& l : kOfferedLanguages) order += std::string(LanguageName(l.code)) + " ";
    EXPECT_EQ(order, "EN ZH TW RU ES PT FR DE JP ID TH ");
    EXPECT_STREQ(kOfferedLanguages[1].nativeName, "简体中文");
    EXPECT_STREQ(kOfferedLanguages[10].nativeName, "ไทย");
    // KO does not appear in the menu order above, yet its number is pinned: dropping the
    // enumerator would shift those after it.
    EXPECT_EQ(static_cast<int>(LanguageCode::KO), 9);
}

// Which face draws a character of the language's own script.
std::string expectedFace(LanguageCode code) {
    // The part after # is the index of a face inside one font file; a name without # leaves the
    // index unchecked. An empty result means the language has no face requirement.
    switch (code) {
        case LanguageCode::ZH: return "CJK#2";
        case LanguageCode::TW: return "CJK#3";
        case LanguageCode::JP: return "CJK#0";
        case LanguageCode::TH: return "NotoSansThai";
        default: return "";
    }
}

// Covers the Thai block and the range from hiragana up to the CJK ideographs. Digits, Latin
// letters and marker braces fall outside it, so they may come from another face.
bool ownScript(char32_t c) { return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3040 && c <= 0x9FFF); }

TEST_F(ShippedTranslations, EveryTextShapesInItsLanguagesFaceWithoutAMissingGlyph) {
    I18N& i18n = restart();
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    for (const LanguageInfo& lang : kOfferedLanguages) {
        i18n.setLanguage(lang.code);
        for (const auto& [key, text] : i18n.Tables().at(lang.code)) {
            SCOPED_TRACE(key + " / " + lang.textTag);
            eng::ui::TextLayoutSettings s;
            s.font = eng::ui::Font::system();
            s.pixelSize = 32;
            s.wrap = false;
            s.box = {1e5f, 200};
            const eng::ui::TextLayout l = eng::ui::layoutText(text, s);
            const std::u32string cps = eng::ui::decodeUtf8(text);
            for (const eng::ui::LaidGlyph& g : l.glyphs) {
                // Glyph 0 is what a font draws for a character it does not have.
                EXPECT_NE(g.glyph, 0u);
                // A UTF-8 character takes at most four bytes, so four bytes from the glyph's
                // offset hold it whole. The slice may cut into the next character, which does not
                // matter because just the first is read.
                const char32_t c = eng::ui::decodeUtf8(text.substr(g.byte, 4)).front();
                if (!ownScript(c) || expectedFace(lang.code).empty()) continue;
                const std::string face = g.face->path() + "#" + std::to_string(g.face->faceIndex());
                const std::string want = expectedFace(lang.code);
                // Compares the part before #, so "CJK#2" looks for "CJK" in the path. For
                // "NotoSansThai" find returns npos, and substr then yields the whole name.
                EXPECT_NE(face.find(want.substr(0, want.find('#'))), std::string::npos) << face;
                if (want.find('#') != std::string::npos) {
                    // Matching at the end ties "#2" to the appended face index and not to
                    // something inside the path.
                    EXPECT_TRUE(face.ends_with(want.substr(want.find('#')))) << face;
                }
            }
        }
    }
}

}  // namespace
