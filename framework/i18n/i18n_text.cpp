/*
 * Remembers a label's text and look before changing them, then swaps in looked-up translations and
 * font overrides. Initialize runs on the first activation that finds a label and subscribes to
 * language and font changes; later activations only refresh the text. Overrides go through
 * ApplyFont, which works from the remembered defaults, and destruction unsubscribes and restores
 * those defaults.
 */
#include "framework/i18n/i18n_text.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "framework/i18n/i18n.h"

namespace VornUtils::I18n {

using eng::ui::TextAnchor;

namespace {

// Text made only of whitespace gives an empty string, so a blank `_customKey` counts as unset.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace

// Needs anchor values numbered row by row, three to a row: 5 is row 1, column 2, so Left gives 1 *
// 3 + 0 = 3.
TextAnchor OverrideAnchor(TextAnchor defaultAnchor, TextAlignment alignment) {
    const int a = static_cast<int>(defaultAnchor);
    const int row = a / 3, col = a % 3;
    if (col == 1 || alignment == TextAlignment::Center) return defaultAnchor;
    return static_cast<TextAnchor>(row * 3 + (alignment == TextAlignment::Left ? 0 : 2));
}

void I18NText::onEnable() {
    if (!_initialized) Initialize();
    if (_initialized) updateTranslation();
}

void I18NText::Initialize() {
    _text = gameObject()->getComponent<eng::ui::Label>();
    eng::ui::Label* label = _text.get();
    if (!label) {
        eng::log::warnf("I18NText", "{}: Text component was not found!", gameObject()->name() + " (I18NText)");
        return;
    }
    // Read before ApplyOwnFont and updateTranslation change the label; later, the key would be a
    // translation.
    _defaultFont = label->font();
    _defaultLineSpacing = label->lineSpacing();
    _defaultFontSize = label->fontSize();
    _defaultMaxFontSize = label->maxSize();
    _defaultAlignment = label->alignment();
    _defaultFontStyle = label->fontStyle();
    _key = label->text();
    _initialized = true;
    ApplyOwnFont();
    I18N& i18n = I18N::Instance();
    // Runs after the label's own override and so goes on top of it, unless `_dontOverwrite` is
    // set.
    if (i18n.useCustomFonts()) ApplyFont(i18n.customFont(), false);
    languageListener_ = I18N::OnLanguageChanged.Add([this](LanguageCode) { OnLanguageChanged(); });
    fontListener_ = I18N::OnFontChanged.Add([this](const I18NFonts* f) { ApplyFont(f, false); });
    if (_onlyChangeFont) return;
    const std::string custom = Trim(_customKey);
    if (!custom.empty()) {
        _key = custom;
    } else if (!_key.empty() && _key.front() == '$') {
        std::erase(_key, '$');
    }
}

void I18NText::updateTranslation() {
    if (_onlyChangeFont || !_text || _key.empty()) return;
    _text.get()->setText(I18N::Instance().GetValue(_key, &_params, {}));
}

void I18NText::OnLanguageChanged() {
    updateTranslation();
    ApplyOwnFont();
}

void I18NText::ApplyOwnFont() {
    if (_fonts.empty()) return;
    const LanguageCode lang = I18N::Instance().gameLang();
    for (const I18NFonts& f : _fonts) {
        if (f.lang == lang) {
            ApplyFont(&f, true);
            return;
        }
    }
}

// Null means back to the defaults. `forced` gets past `_dontOverwrite`, for the label's own fonts
// and the restore at destruction. Sizes start from the default, not the current size, so repeated
// calls don't add up: 40 with -10 % is 36 each time.
void I18NText::ApplyFont(const I18NFonts* f, bool forced) {
    eng::ui::Label* label = _text.get();
    if (!label || (_dontOverwrite && !forced)) return;
    if (!f) {
        label->setFont(_defaultFont);
        label->setLineSpacing(_defaultLineSpacing);
        label->setFontSize(_defaultFontSize);
        label->setAlignment(_defaultAlignment);
        label->setFontStyle(_defaultFontStyle);
        label->setBestFitRange(label->minSize(), _defaultMaxFontSize);
        return;
    }
    label->setFont(f->font ? f->font : _defaultFont);
    if (f->customLineSpacing) label->setLineSpacing(f->lineSpacing);
    if (f->customFontSizeOffset) {
        label->setFontSize(OffsetSize(_defaultFontSize, f->fontSizeOffsetPercent));
        if (f->fontMaxSizeOffset)
            label->setBestFitRange(label->minSize(), OffsetSize(_defaultMaxFontSize, f->fontSizeOffsetPercent));
    }
    if (f->customAlignment) label->setAlignment(OverrideAnchor(_defaultAlignment, f->alignment));
    if (f->customFontStyle) label->setFontStyle(f->fontStyle);
}

void I18NText::onDestroy() {
    if (!_initialized) return;
    // Both listeners capture `this`, so they must be gone before the component is.
    I18N::OnLanguageChanged.Remove(languageListener_);
    I18N::OnFontChanged.Remove(fontListener_);
    ApplyFont(nullptr, true);
}

}  // namespace VornUtils::I18n
