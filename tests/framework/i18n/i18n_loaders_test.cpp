// The three translation formats: what each stores, and how bad lines are
// reported (file and line) and skipped while loading goes on.
#include "framework/i18n/i18n_loaders.h"

#include "i18n_fixture.h"

using namespace VornUtils::I18n;

namespace {

class I18nLoaders : public cmtest::I18nTest {
protected:
    // The readers are handed tables that already exist for the language codes, so a test can look
    // into a language that received no text.
    void SetUp() override {
        cmtest::I18nTest::SetUp();
        CreateAllTables(langs);
    }
    const LangTable& en() { return langs[LanguageCode::EN]; }
    const LangTable& zh() { return langs[LanguageCode::ZH]; }
    LangTables langs;
};

TEST_F(I18nLoaders, WordTableSkipsEmptyAndUnknownHeadersAndKeepsTheFirstRow) {
    const char* text =
        "key,EN,,ZH,XX\n"
        "ignored,Ignored,Ignored,Ignored\n"
        "a,A,skip,甲,x\n"
        "\"multi\nline\",\"M1\nM2\",,\n"  // quoted line breaks: the row spans lines 4 to 6
        ",orphan,,\n"                  // line 7: no key
        "a,again,,乙\n"
        "b,,,,,beyond\n";
    ReadWordTable("words.csv", text, langs);
    EXPECT_EQ(en().at("a"), "A");
    EXPECT_EQ(zh().at("a"), "甲");  // the column after an empty header still reads
    EXPECT_EQ(en().at("multi\nline"), "M1\nM2");
    EXPECT_EQ(en().at("b"), "");     // empty cells are stored
    EXPECT_EQ(zh().count("ignored"), 0u);
    EXPECT_EQ(en().count(""), 0u);
    for (const auto& [code, table] : langs)
        for (const auto& [k, v] : table) EXPECT_NE(v, "skip") << k;
    EXPECT_EQ(logged("words.csv:1: column 5 names 'XX'"), 1);
    EXPECT_EQ(logged("words.csv:7: row without a key"), 1);
}

TEST_F(I18nLoaders, SectionFileKeepsTheCaretAndTheLastText) {
    const char* text =
        "EN\tBefore any key\r\n"
        "^title\r\n"
        "EN\tHello\textra\n"
        "\n"
        "ZH\t你好\r"
        "EN\tHello again\n"
        "no tab here\n"
        "QQ\tunknown\n"
        "ZH\t\n"
        "^empty\n";
    ReadSectionFile("sections.txt", text, langs);
    EXPECT_EQ(en().at(""), "Before any key");
    EXPECT_EQ(en().at("^title"), "Hello again");
    // The later Chinese line has no text after its TAB, so it does not wipe out the earlier one.
    EXPECT_EQ(zh().at("^title"), "你好");
    EXPECT_EQ(en().count("title"), 0u);
    EXPECT_EQ(zh().count("^empty"), 0u);
    EXPECT_EQ(logged("sections.txt:7: line without a TAB"), 1);
    EXPECT_EQ(logged("sections.txt:8: 'QQ' is not a language code"), 1);
}

TEST_F(I18nLoaders, ListTableStoresByIdAndByKeyAndKeepsTheFirstOfARepeat) {
    const char* text =
        "id,key,name,name,desc,note\n"
        ",,EN,ZH,EN,\n"
        "5,sword,Sword,剑,Sharp,n\n"
        "6,,Shield,盾,,\n"
        ",bow,Bow,弓,,\n"
        "5,axe,Axe,斧,Heavy,\n"
        ",,lost,,,\n";
    // Entries are named file.id.title and file.key.title, so the first row is stored under both 5
    // and sword. The last full row repeats id 5 but brings a new key: its texts are refused under
    // 5 and still stored under axe.
    ReadTextFile("items", text, langs);
    EXPECT_EQ(en().at("items.5.name"), "Sword");
    EXPECT_EQ(en().at("items.sword.name"), "Sword");
    EXPECT_EQ(zh().at("items.sword.name"), "剑");
    EXPECT_EQ(en().at("items.6.name"), "Shield");
    EXPECT_EQ(en().at("items.bow.name"), "Bow");
    EXPECT_EQ(en().at("items.axe.desc"), "Heavy");
    EXPECT_EQ(en().at("items.5.desc"), "Sharp");  // the first value stays
    EXPECT_EQ(en().count("items.5.note"), 0u);    // no language: ignored
    // The name column exists in English and Chinese, so the repeated id is reported twice; the
    // description has only an English column.
    EXPECT_EQ(logged("items.5.name 重复添加"), 2);  // once per language
    EXPECT_EQ(logged("items.5.desc 重复添加"), 1);
    EXPECT_EQ(logged("items:7: row without an id or a key"), 1);
}

TEST_F(I18nLoaders, ARepeatedIdTitleUsesItsLastColumn) {
    ReadTextFile("t", "id,name,id\n,EN,\n1,One,9\n", langs);
    // The row carries 1 and 9 under two "id" titles. The later column wins, and nothing is stored
    // under 1.
    EXPECT_EQ(en().at("t.9.name"), "One");
    EXPECT_EQ(en().count("t.1.name"), 0u);
}

}  // namespace
