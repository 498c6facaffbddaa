// The localisation manager through the runtime: the start language, lookups,
// language changes, the stored choice and the events.
#include <stdexcept>
#include <vector>

#include "engine/ui/text_layout.h"
#include "i18n_fixture.h"

using namespace VornUtils::I18n;

namespace {

// The row after the header is skipped as notes. "two_lines" holds a backslash and an n, not a line
// break; the lookup turns them into one. "braces" has no complete "{0}", so a single parameter
// must leave it untouched.
constexpr const char* kWords =
    "key,EN,ZH,RU,DE\n"
    "note,,,,\n"
    "hello,Hello,你好,Привет,Hallo\n"
    "only_en,English only\n"  // short rows: the other languages have no cell
    "zh_empty,Not empty,,Не пусто,Nicht leer\n"
    "two_lines,One\\nTwo\n"
    "count,You got {0} coins\n"
    "won,{0} won {1} {2} minutes ago\n"
    "braces,{ {x} {0 {1} }{\n";

// In a list table the second row gives each column's language, so the two "name" columns become
// the English and Chinese texts of one entry.
constexpr const char* kItems =
    "id,key,name,name\n"
    ",,EN,ZH\n"
    "5,sword,Sword,剑\n";

class I18nManagerTest : public cmtest::I18nTest {
protected:
    // The default language only decides the start when `keepDebug` is set; the start-language
    // cases configure RU throughout and get it once.
    void writeTables(bool langSave = true, bool keepDebug = false, const char* defaultLang = "EN") {
        writeAsset("i18n/words.csv", kWords);
        writeAsset("i18n/items.csv", kItems);
        writeConfig(std::string("{\"langWordFile\":\"i18n/words\",\"textFiles\":[\"i18n/items\"],\"langSave\":") +
                    (langSave ? "true" : "false") + ",\"keepDebugLanguage\":" + (keepDebug ? "true" : "false") +
                    ",\"defaultLang\":\"" + defaultLang + "\"}");
    }
};

TEST_F(I18nManagerTest, StartLanguageFollowsStoredChoiceThenDeviceThenEnglish) {
    struct Case {
        const char* device;
        const char* stored;  // null: nothing stored
        bool langSave, keepDebug;
        LanguageCode expected;
        const char* storedAfter;
    };
    // A stored name counts only if saving is on and its spelling matches exactly, so "de" is
    // passed over and the device decides. A device language that is not mapped, such as "ko",
    // gives English, although a stored "KO" is accepted. The chosen language is written back even
    // when saving is off, as the "FR" result shows.
    const Case cases[] = {
        {"ko", nullptr, true, false, LanguageCode::EN, "EN"},  // first run on a Korean device
        {"fr", "DE", true, false, LanguageCode::DE, "DE"},
        {"fr", "DE", false, false, LanguageCode::FR, "FR"},
        {"zh-Hans", nullptr, true, false, LanguageCode::ZH, "ZH"},
        {"zh-Hant", nullptr, true, false, LanguageCode::TW, "TW"},
        {"zh", nullptr, true, false, LanguageCode::EN, "EN"},  // Chinese without a script
        {"ja", nullptr, true, false, LanguageCode::JP, "JP"},
        {"pt-BR", nullptr, true, false, LanguageCode::PT, "PT"},
        {"th", nullptr, true, false, LanguageCode::TH, "TH"},
        {"id", nullptr, true, false, LanguageCode::ID, "ID"},
        {"en", "de", true, false, LanguageCode::EN, "EN"},  // names are case-sensitive
        {"en", "KO", true, false, LanguageCode::KO, "KO"},  // every code has a table
        {"fr", "DE", true, true, LanguageCode::RU, "RU"},   // the debug language wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + (c.stored ? c.stored : "-"));
        writeTables(c.langSave, c.keepDebug, "RU");
        // The previous case left its chosen language in the store, which would otherwise count as
        // a stored choice here.
        eng::Prefs::shared().deleteAll();
        if (c.stored) eng::Prefs::shared().setString(I18N::GAME_LANG, c.stored);
        // Has to be set before restart(), because the manager picks its start language while it is
        // being made.
        eng::platform::setSystemLanguage(c.device);
        I18N& i18n = restart();
        EXPECT_EQ(i18n.gameLang(), c.expected);
        EXPECT_EQ(eng::Prefs::shared().getString(I18N::GAME_LANG), c.storedAfter);
    }
}

TEST_F(I18nManagerTest, TheDeviceLanguageIsLoggedWithTheChosenName) {
    writeTables();
    eng::platform::setSystemLanguage("ko");
    restart();
    EXPECT_EQ(logged("自动初始化 I18N组件"), 1);
    EXPECT_EQ(logged("本机语言是:ko >EN"), 1);
    EXPECT_EQ(logged("自动设置当前语言:EN"), 1);
}

TEST_F(I18nManagerTest, LookupsFallBackToEnglishAndNeverRaise) {
    writeTables();
    eng::platform::setSystemLanguage("ru");
    I18N& i18n = restart();
    ASSERT_EQ(i18n.gameLang(), LanguageCode::RU);
    const std::vector<std::string> three{"3"}, none{};
    const std::vector<std::string> ticker{"A1***", "AirPods Pro", "3"};
    struct Case {
        const char* key;
        const std::vector<std::string>* params;
        const char* defaultText;
        const char* expected;
    };
    // A lookup tries the current language, then English, then the default text; the empty key
    // gives an empty text even with a default. Placeholders without a matching parameter stay as
    // written: with one parameter, "won" fills "{0}" and keeps "{1}" and "{2}".
    const Case cases[] = {
        {"hello", nullptr, "", "Привет"},
        {"only_en", nullptr, "", "English only"},
        {"missing", nullptr, "Puzzle", "Puzzle"},
        {"", nullptr, "Puzzle", ""},
        {"two_lines", nullptr, "", "One\nTwo"},
        {"count", &three, "", "You got 3 coins"},
        {"count", &none, "", "You got {0} coins"},
        {"won", &ticker, "", "A1*** won AirPods Pro 3 minutes ago"},
        {"won", &three, "", "3 won {1} {2} minutes ago"},
        {"braces", &three, "", "{ {x} {0 {1} }{"},
        {"items.5.name", nullptr, "", "Sword"},
        {"items.sword.name", nullptr, "", "Sword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(i18n.GetValue(c.key, c.params, c.defaultText), c.expected);
    }
    EXPECT_EQ(logged("missingis not find"), 1);
    // Counted before the item lookups below, one of which has no entry either. A total of 1 shows
    // that the English fallbacks were not reported as missing.
    EXPECT_EQ(logged("is not find"), 1);  // the empty key is not reported
    EXPECT_EQ(i18n.GetValue("items", 5, "name", "-"), "Sword");
    EXPECT_EQ(i18n.GetValue("items", "sword", "name", "-"), "Sword");
    EXPECT_EQ(i18n.GetValue("items", 6, "name", "-"), "-");
    EXPECT_TRUE(i18n.HasKey("hello"));
    // Only the current language is asked, so this is false although GetValue finds the English
    // text for the same key.
    EXPECT_FALSE(i18n.HasKey("only_en"));  // no fallback
}

TEST_F(I18nManagerTest, AnEmptyCellIsEmptyTextNotEnglish) {
    writeTables();
    eng::platform::setSystemLanguage("zh-Hans");
    I18N& i18n = restart();
    // The row has a Chinese cell that is empty, and that counts as a translation. "only_en"
    // differs: its row ends early, so there is no cell and English steps in.
    EXPECT_EQ(i18n.GetValue("zh_empty"), "");
    EXPECT_EQ(i18n.GetValue("items", 5, "name", ""), "剑");
}

TEST_F(I18nManagerTest, ChangesAreStoredAndAnnouncedInOrder) {
    writeTables();
    I18N& i18n = restart();
    std::vector<std::string> calls;
    I18N::OnLanguageChanged.Add([&](LanguageCode c) { calls.push_back("a" + std::string(LanguageName(c))); });
    // Add returns an id that Remove takes later. Listeners are called in the order they were
    // added, so "a" comes before "b" until "b" is gone.
    const int b = I18N::OnLanguageChanged.Add([&](LanguageCode c) { calls.push_back("b" + std::string(LanguageName(c))); });
    i18n.setLanguage(LanguageCode::DE);
    EXPECT_EQ(i18n.GetValue("hello"), "Hallo");
    EXPECT_EQ(eng::Prefs::shared().getString(I18N::GAME_LANG), "DE");
    I18N::OnLanguageChanged.Remove(b);
    i18n.setLanguage("ZH");
    EXPECT_EQ(calls, (std::vector<std::string>{"aDE", "bDE", "aZH"}));
    // Korean is accepted once a word table exists, and reads English.
    i18n.setLanguage(LanguageCode::KO);
    EXPECT_EQ(i18n.gameLang(), LanguageCode::KO);
    EXPECT_EQ(i18n.GetValue("hello"), "Hello");
    // A name that is no language code raises an exception instead of falling back, and the current
    // language must survive it.
    EXPECT_THROW(i18n.setLanguage("xx"), std::invalid_argument);
    EXPECT_EQ(i18n.gameLang(), LanguageCode::KO);
    // The stored choice is on disk.
    ASSERT_TRUE(eng::Prefs::shared().flush());
    eng::Prefs::resetShared();
    EXPECT_EQ(eng::Prefs::shared().getString(I18N::GAME_LANG), "KO");
}

TEST_F(I18nManagerTest, WithoutAWordTableEveryLanguageIsRefusedForEnglish) {
    // The configuration names no word table, so no language has texts and even a known one is
    // refused. At the start this is logged as a replacement by English, later as an error.
    writeConfig("{\"langSave\":true}");
    eng::platform::setSystemLanguage("fr");
    I18N& i18n = restart();
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
    EXPECT_EQ(logged("NOT SUPPORT LANG:FR USE:EN instead"), 1);
    i18n.setLanguage(LanguageCode::DE);
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
    EXPECT_TRUE(eng::log::contains("Language DE not recognized! Using default language.", eng::log::Level::Error));
    EXPECT_EQ(i18n.GetValue("hello", "fallback"), "fallback");
}

TEST_F(I18nManagerTest, AMissingConfigurationLoadsNothingAndStillAnswers) {
    // Writing an unrelated file makes the test's own asset root current, and that root has no
    // configuration. Without it the manager would look under the root that was set before.
    writeAsset("other.txt", "");
    I18N& i18n = restart();
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
    EXPECT_TRUE(i18n.Tables().empty());
    EXPECT_EQ(i18n.GetValue("puzzle", "Puzzle"), "Puzzle");
}

TEST_F(I18nManagerTest, CustomFontsFollowTheLanguage) {
    writeTables();
    I18N& i18n = restart();
    I18NFonts de;
    de.lang = LanguageCode::DE;
    de.customFontSizeOffset = true;
    de.fontSizeOffsetPercent = -10;
    i18n.SetCustomFonts(true, {de});
    std::vector<const I18NFonts*> seen;
    I18N::OnFontChanged.Add([&](const I18NFonts* f) { seen.push_back(f); });
    i18n.setLanguage(LanguageCode::DE);
    i18n.setLanguage(LanguageCode::RU);
    // Checked with an assertion because the lines below index the list. There is one call per
    // change, including the change to Russian, which has no entry and therefore passes null.
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    // Read after the language has moved on to Russian, so the announced pointer must stay valid
    // beyond the change that delivered it.
    EXPECT_EQ(seen[0]->lang, LanguageCode::DE);
    EXPECT_EQ(seen[1], nullptr);
    EXPECT_EQ(i18n.customFont(), nullptr);
}

TEST_F(I18nManagerTest, TheToolkitGetsTheLanguageOnEveryChange) {
    writeTables();
    I18N& i18n = restart();
    EXPECT_EQ(eng::ui::textLanguage(), "en");
    i18n.setLanguage(LanguageCode::ZH);
    EXPECT_EQ(eng::ui::textLanguage(), "zh-Hans");
    // The manager itself reports KO, but the text shown is English, so the toolkit must be told
    // the language of the letters it really lays out.
    i18n.setLanguage(LanguageCode::KO);  // no texts of its own: shaped as English
    EXPECT_EQ(eng::ui::textLanguage(), "en");
}

}  // namespace
