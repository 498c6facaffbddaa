// The localised components on real widgets: texts, fonts, pictures, sprites,
// sounds and 3D text follow the language in the frame it changes.
#include "framework/i18n/i18n_media.h"
#include "framework/i18n/i18n_text.h"
#include "framework/i18n/i18n_text_mesh.h"

#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "i18n_fixture.h"

using namespace VornUtils::I18n;
using eng::ui::Label;
using eng::ui::TextAnchor;

namespace {

// The row after the header holds no texts, since the reader skips the second row of a word table.
// "{0}" is filled from the component's parameters.
constexpr const char* kWords =
    "key,EN,DE,TH\n"
    ",,,\n"
    "settings,Settings,Einstellungen,ตั้งค่า\n"
    "close,Close,Schließen,ปิด\n"
    "level,Level {0},Level {0},ด่าน {0}\n"
    "title,Rewards,Belohnungen,รางวัล\n";

class I18nComponents : public cmtest::I18nTest {
protected:
    // The order matters: the manager reads its files when it is made, so both must be written
    // before restart(). The labels need the surface, and the surface is made after the screen has
    // its size.
    void SetUp() override {
        cmtest::I18nTest::SetUp();
        writeAsset("i18n/words.csv", kWords);
        writeConfig("{\"langWordFile\":\"i18n/words\",\"langSave\":true}");
        eng::Screen::setSize(1080, 1920);
        surface = eng::ui::make::surface("Surface");
        i18n = &restart();
        step();
    }

    // A label whose I18NText is configured before it first becomes active.
    template <class Configure>
    std::pair<Label*, I18NText*> localised(const std::string& text, Configure configure, bool active = true) {
        Label* l = eng::ui::make::label(surface->transform(), "L" + std::to_string(++count_), text, 20);
        // Adding the component to an active object would let it initialise before `configure` has
        // run. It is therefore added while inactive, and activation then starts it with its
        // settings in place.
        l->gameObject()->setActive(false);
        auto* t = l->gameObject()->addComponent<I18NText>();
        configure(*t);
        if (active) l->gameObject()->setActive(true);
        return {l, t};
    }
    std::pair<Label*, I18NText*> localised(const std::string& text, bool active = true) {
        return localised(text, [](I18NText&) {}, active);
    }

    eng::ui::Surface* surface = nullptr;
    I18N* i18n = nullptr;
    int count_ = 0;
};

TEST_F(I18nComponents, AChangeReachesEveryActiveTextInThatFrameAndAnInactiveOneOnActivation) {
    auto [a, ta] = localised("settings");
    auto [b, tb] = localised("$close");
    auto [c, tc] = localised("title", false);
    auto [d, td] = localised("level", [](I18NText& t) { t._params = {"7"}; });
    EXPECT_EQ(a->text(), "Settings");
    EXPECT_EQ(b->text(), "Close");
    EXPECT_EQ(d->text(), "Level 7");
    EXPECT_FALSE(tc->initialized());

    // With no frame stepped, the checks below pass only if the active texts are updated inside the
    // setLanguage call itself.
    i18n->setLanguage(LanguageCode::DE);  // no frame stepped
    EXPECT_EQ(a->text(), "Einstellungen");
    EXPECT_EQ(b->text(), "Schließen");
    // Never activated, so the component has not initialised and the label still shows its raw key.
    // Activation then translates it straight into German, without passing through English.
    EXPECT_EQ(c->text(), "title");
    c->gameObject()->setActive(true);
    EXPECT_EQ(c->text(), "Belohnungen");

    // One deactivated after it initialised catches up when it comes back.
    a->gameObject()->setActive(false);
    i18n->setLanguage(LanguageCode::TH);
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->text(), "ตั้งค่า");
    // The parameters outlast the language change: the Thai pattern is filled with the same "7".
    EXPECT_EQ(d->text(), "ด่าน 7");
}

TEST_F(I18nComponents, KeysComeFromTheCustomKeyTheDollarFormOrTheText) {
    struct Case {
        const char* text;
        const char* customKey;
        bool onlyFont;
        const char* key, *shown;
    };
    // A custom key wins over the label's text and is trimmed. Otherwise a text starting with a
    // dollar sign loses every dollar sign in it, so "$$set$tings$" becomes "settings". A component
    // that changes only the font takes the text as it stands for its key and leaves the label's
    // text alone.
    const Case cases[] = {
        {"$settings", "", false, "settings", "Settings"},
        {"$$set$tings$", "", false, "settings", "Settings"},
        {"anything", "  close \t", false, "close", "Close"},
        {"close", "", true, "close", "close"},
        {"$settings", "", true, "$settings", "$settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto [l, t] = localised(c.text, [&](I18NText& x) {
            x._customKey = c.customKey;
            x._onlyChangeFont = c.onlyFont;
        });
        EXPECT_EQ(t->key(), c.key);
        EXPECT_EQ(l->text(), c.shown);
        i18n->setLanguage(LanguageCode::DE);
        if (c.onlyFont) {
            EXPECT_EQ(l->text(), c.shown);
        }
        // The cases share one manager, so the next one has to start in English again to match its
        // expected text.
        i18n->setLanguage(LanguageCode::EN);
    }
}

TEST_F(I18nComponents, FontOverridesOffsetSizesTruncatingTowardZero) {
    struct Case {
        int size, maxSize, percent, expected, expectedMax;
    };
    // The offset is truncated, not the resulting size: -15 percent of 21 is -3.15, cut to -3,
    // which gives 18. Truncating the result 17.85 would give 17. Likewise 41 loses 6 (from 6.15)
    // and becomes 35.
    for (Case c : {Case{20, 40, 15, 23, 46}, Case{20, 40, -10, 18, 36}, Case{21, 41, -15, 18, 35}}) {
        SCOPED_TRACE(c.percent);
        I18NFonts de;
        de.lang = LanguageCode::DE;
        de.customFontSizeOffset = true;
        de.fontMaxSizeOffset = true;
        de.fontSizeOffsetPercent = c.percent;
        de.customLineSpacing = true;
        de.lineSpacing = 1.5f;
        Label* l = eng::ui::make::label(surface->transform(), "Sized", "settings", c.size);
        l->setBestFitRange(10, c.maxSize);
        // The label is inactive while the font list is assigned, so the component already has its
        // override when it initialises.
        l->gameObject()->setActive(false);
        l->gameObject()->addComponent<I18NText>()->_fonts = {de};
        l->gameObject()->setActive(true);
        // English has no entry in the list, so the label keeps its own size until the language
        // changes.
        EXPECT_EQ(l->fontSize(), c.size);
        i18n->setLanguage(LanguageCode::DE);
        EXPECT_EQ(l->fontSize(), c.expected);
        EXPECT_EQ(l->maxSize(), c.expectedMax);
        EXPECT_FLOAT_EQ(l->lineSpacing(), 1.5f);
        // Destroying the component restores the label's own look.
        eng::destroy(l->gameObject()->getComponent<I18NText>());
        step();  // destruction lands at the end of the frame
        EXPECT_EQ(l->fontSize(), c.size);
        EXPECT_EQ(l->maxSize(), c.maxSize);
        EXPECT_FLOAT_EQ(l->lineSpacing(), 1.0f);
        // Without this the next label would start in German, and its first size check would see
        // the offset size instead of its own.
        i18n->setLanguage(LanguageCode::EN);
    }
}

TEST_F(I18nComponents, OverrideAlignmentMovesOnlyLeftAndRightAnchors) {
    struct Case {
        TextAnchor from;
        TextAlignment to;
        TextAnchor expected;
    };
    // The vertical part of the anchor is kept and only left and right trade places. A request for
    // Center changes nothing, and an anchor that is already centred ignores Left and Right.
    const Case cases[] = {
        {TextAnchor::UpperRight, TextAlignment::Left, TextAnchor::UpperLeft},
        {TextAnchor::MiddleLeft, TextAlignment::Right, TextAnchor::MiddleRight},
        {TextAnchor::LowerLeft, TextAlignment::Right, TextAnchor::LowerRight},
        {TextAnchor::LowerRight, TextAlignment::Center, TextAnchor::LowerRight},
        {TextAnchor::UpperCenter, TextAlignment::Left, TextAnchor::UpperCenter},
        {TextAnchor::MiddleCenter, TextAlignment::Right, TextAnchor::MiddleCenter},
    };
    for (const Case& c : cases) EXPECT_EQ(OverrideAnchor(c.from, c.to), c.expected);
}

TEST_F(I18nComponents, ManagerFontsAreIgnoredByALabelThatKeepsItsOwn) {
    I18NFonts th;
    th.lang = LanguageCode::TH;
    th.customFontSizeOffset = true;
    th.fontSizeOffsetPercent = 50;
    // These fonts belong to the manager and reach any label that does not opt out. At 50 percent a
    // size of 20 becomes 30, while the label with `_dontOverwrite` stays at 20.
    i18n->SetCustomFonts(true, {th});
    auto [kept, tk] = localised("settings", [](I18NText& t) { t._dontOverwrite = true; });
    auto [follows, tf] = localised("settings");
    i18n->setLanguage(LanguageCode::TH);
    EXPECT_EQ(kept->fontSize(), 20);
    EXPECT_EQ(follows->fontSize(), 30);
    i18n->setLanguage(LanguageCode::DE);  // no entry: defaults come back
    EXPECT_EQ(follows->fontSize(), 20);
}

TEST_F(I18nComponents, AMissingLabelIsReportedAndLookedForAgainOnTheNextActivation) {
    eng::GameObject* go = eng::GameObject::create("Bare");
    go->setActive(false);
    auto* t = go->addComponent<I18NText>();
    go->setActive(true);
    // A failed start leaves the component uninitialised instead of disabling it for good, which is
    // what lets the second activation try again.
    EXPECT_FALSE(t->initialized());
    EXPECT_EQ(logged("Bare (I18NText): Text component was not found!"), 1);
    go->setActive(false);
    // Added while the object is inactive, so the next activation is the first moment at which the
    // component can find it.
    Label* l = go->addComponent<Label>();
    l->setText("close");
    go->setActive(true);
    EXPECT_TRUE(t->initialized());
    EXPECT_EQ(l->text(), "Close");
}

// The texture size sets the sprite's proportions, which the size checks of the picture test rely
// on.
eng::ui::SpritePtr picture(const std::string& name, int w, int h) {
    return eng::ui::makeSprite(std::make_shared<eng::Texture2D>(w, h, name), {}, name);
}

TEST_F(I18nComponents, PicturesSpritesAndSoundsSwapPerLanguageElseTheirDefault) {
    // The proportions are chosen to tell the cases apart: English and Thai are 2:1, German is
    // square.
    auto en = picture("en", 100, 50), de = picture("de", 80, 80), th = picture("th", 40, 20);
    // Picture: keeps the height it had.
    eng::ui::Picture* pic = eng::ui::make::picture(surface->transform(), "Pic", en);
    pic->rectNode()->setSize({200, 100});
    pic->gameObject()->setActive(false);
    auto* img = pic->gameObject()->addComponent<I18NImage>();
    img->_images = {{LanguageCode::DE, de}, {LanguageCode::TH, th}};
    img->_sizeMode = SIZE_MODE::KEEP_HEIGHT;
    pic->gameObject()->setActive(true);
    EXPECT_EQ(pic->sprite(), en);
    // Sprite renderer.
    eng::GameObject* sgo = eng::GameObject::create("Sign");
    auto* sr = sgo->addComponent<eng::SpriteRenderer>();
    // Set before the component is added, so this sprite is the default that must return for a
    // language without an entry. The audio clip below follows the same order.
    sr->setSprite(FrameOf(en));
    sgo->addComponent<I18NSprite>()->_sprites = {{LanguageCode::DE, de}};
    // Sound.
    eng::audio::init(true);
    eng::GameObject* ago = eng::GameObject::create("Voice");
    auto* src = ago->addComponent<eng::AudioSource>();
    auto enClip = eng::AudioClip::silence("hello_en", 0.1), deClip = eng::AudioClip::silence("hello_de", 0.1);
    src->emitter().setClip(enClip);
    ago->addComponent<I18NAudioSource>()->_clips = {{LanguageCode::DE, deClip}};

    i18n->setLanguage(LanguageCode::DE);
    EXPECT_EQ(pic->sprite(), de);
    EXPECT_FLOAT_EQ(pic->rectNode()->size().x, 100);  // 100 high, square picture
    EXPECT_FLOAT_EQ(pic->rectNode()->size().y, 100);
    EXPECT_EQ(sr->sprite().texture, de->texture);
    EXPECT_EQ(src->emitter().clip(), deClip);

    i18n->setLanguage(LanguageCode::TH);
    EXPECT_EQ(pic->sprite(), th);
    // The height stays 100 and the width follows the picture: 100 * 40 / 20 = 200. It is worked
    // out from the Thai picture, not left over from the German width.
    EXPECT_FLOAT_EQ(pic->rectNode()->size().x, 200);
    // Thai has no entry here or for the sound, so both fall back to their defaults and do not keep
    // the German ones.
    EXPECT_EQ(sr->sprite().texture, en->texture);
    EXPECT_EQ(src->emitter().clip(), enClip);
    eng::audio::shutdown();
}

TEST_F(I18nComponents, TextMeshFollowsTheLanguageShaped) {
    eng::GameObject* go = eng::GameObject::create("Sign");
    go->setActive(false);
    auto* mesh = go->addComponent<eng::TextMesh>();
    mesh->setText("$title");
    go->addComponent<I18NTextMesh>();
    go->setActive(true);
    EXPECT_EQ(mesh->text(), "Rewards");
    EXPECT_TRUE(mesh->shaping());
    i18n->setLanguage(LanguageCode::TH);
    EXPECT_EQ(mesh->text(), "รางวัล");
    ASSERT_TRUE(mesh->picture());
    // A width above a few pixels shows that the text was really drawn; the assertion before it
    // guards the pointer.
    EXPECT_GT(mesh->picture()->width(), 4);
}

}  // namespace
