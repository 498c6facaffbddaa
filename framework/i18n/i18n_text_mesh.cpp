/*
 * Drives a 3D text mesh from a translation key. The first activation that finds a mesh stores its
 * original look and text, applies fonts and registers two listeners; from then on a language
 * change looks up the text and reapplies the mesh's own font, while a font change only goes
 * through ApplyFont. Destruction removes the listeners first and then puts the stored look back.
 */
#include "framework/i18n/i18n_text_mesh.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/text_mesh_painter.h"
#include "framework/i18n/i18n.h"
#include "framework/i18n/i18n_text.h"

namespace VornUtils::I18n {

void I18NTextMesh::onEnable() {
    // Without a mesh `_initialized` stays false, so the next activation tries again; after a
    // success the listeners are not added twice.
    if (!_initialized) Initialize();
    if (_initialized) updateTranslation();
}

void I18NTextMesh::Initialize() {
    _text = gameObject()->getComponent<eng::TextMesh>();
    eng::TextMesh* mesh = _text.get();
    if (!mesh) {
        eng::log::warnf("I18NTextMesh", "{}: Text component was not found!", gameObject()->name() + " (I18NTextMesh)");
        return;
    }
    eng::ui::installTextMeshPainter();
    mesh->setShaping(true);
    _defaultFont = mesh->fontFile();
    _defaultFontSize = mesh->fontSize();
    _defaultAnchor = mesh->anchor;
    _defaultAlignment = mesh->alignment();
    _defaultBold = mesh->bold();
    _key = mesh->text();
    _initialized = true;
    ApplyOwnFont();
    I18N& i18n = I18N::Instance();
    if (i18n.useCustomFonts()) ApplyFont(i18n.customFont(), false);
    languageListener_ = I18N::OnLanguageChanged.Add([this](LanguageCode) {
        updateTranslation();
        ApplyOwnFont();
    });
    fontListener_ = I18N::OnFontChanged.Add([this](const I18NFonts* f) { ApplyFont(f, false); });
    std::string custom = _customKey;
    // For a blank key find_first_not_of gives npos and this erases everything; the next line then
    // computes npos + 1 = 0, which is valid on an empty string.
    custom.erase(0, custom.find_first_not_of(" \t\r\n"));
    custom.erase(custom.find_last_not_of(" \t\r\n") + 1);
    if (!custom.empty()) _key = custom;
    else if (!_key.empty() && _key.front() == '$') std::erase(_key, '$');
}

void I18NTextMesh::updateTranslation() {
    eng::TextMesh* mesh = _text.get();
    if (!mesh || _key.empty()) return;
    mesh->setText(I18N::Instance().GetValue(_key, &_params, {}));
}

void I18NTextMesh::ApplyOwnFont() {
    if (_fonts.empty()) return;
    const LanguageCode lang = I18N::Instance().gameLang();
    // The first entry for the language wins; later duplicates are not reached.
    for (const I18NFonts& f : _fonts)
        if (f.lang == lang) {
            ApplyFont(&f, true);
            return;
        }
}

void I18NTextMesh::ApplyFont(const I18NFonts* f, bool forced) {
    eng::TextMesh* mesh = _text.get();
    if (!mesh || (_dontOverwrite && !forced)) return;
    if (!f) {
        mesh->setFontFile(_defaultFont);
        mesh->setFontSize(_defaultFontSize);
        mesh->anchor = _defaultAnchor;
        mesh->setAlignment(_defaultAlignment);
        mesh->setBold(_defaultBold);
        return;
    }
    // The mesh takes a font file rather than a font object, so an override without a font falls
    // back to the stored file.
    mesh->setFontFile(f->font ? f->font->file() : _defaultFont);
    if (f->customFontSizeOffset) mesh->setFontSize(OffsetSize(_defaultFontSize, f->fontSizeOffsetPercent));
    if (f->customAlignment) {
        // The casts need both anchor enumerations to share their numbering. Line alignment follows
        // the resulting column: default 5 with Left gives anchor 3, and 3 % 3 = 0 means Left.
        const auto anchor = OverrideAnchor(static_cast<eng::ui::TextAnchor>(_defaultAnchor), f->alignment);
        mesh->anchor = static_cast<eng::TextAnchor>(anchor);
        const int col = static_cast<int>(anchor) % 3;
        mesh->setAlignment(col == 0 ? eng::TextAlign::Left : col == 1 ? eng::TextAlign::Center : eng::TextAlign::Right);
    }
    // Bold is the one part of the style carried over to the mesh.
    if (f->customFontStyle) mesh->setBold(eng::ui::isBold(f->fontStyle));
}

void I18NTextMesh::onDestroy() {
    if (!_initialized) return;
    I18N::OnLanguageChanged.Remove(languageListener_);
    I18N::OnFontChanged.Remove(fontListener_);
    ApplyFont(nullptr, true);
}

}  // namespace VornUtils::I18n
