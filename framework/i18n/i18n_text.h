// I18NText: keeps the label on its object in the current language.
//
// Wiring: a Label on the same object. The label's text at first activation is
// the key (a text "$settings" means the key "settings"; `_customKey`, trimmed,
// wins over both), and its font, size, spacing, alignment and style are the
// defaults the per-language overrides in `_fonts` start from. The text is
// looked up again on every activation and every language change; with
// `_onlyChangeFont` only fonts follow the language.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "framework/i18n/i18n_records.h"

namespace VornUtils::I18n {

// The anchor an override alignment gives, from the label's default anchor:
// only left and right anchors move, centre anchors and Center stay.
eng::ui::TextAnchor OverrideAnchor(eng::ui::TextAnchor defaultAnchor, TextAlignment alignment);

class I18NText : public eng::Component {
public:
    std::string typeName() const override { return "I18NText"; }

    std::string _customKey;
    bool _dontOverwrite = false;
    bool _onlyChangeFont = false;
    std::vector<std::string> _params;
    std::vector<I18NFonts> _fonts;

    const std::string& key() const { return _key; }
    bool initialized() const { return _initialized; }
    void updateTranslation();

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    void Initialize();
    void OnLanguageChanged();
    void ApplyOwnFont();
    void ApplyFont(const I18NFonts* f, bool forced);

    std::string _key;
    eng::Ref<eng::ui::Label> _text;
    bool _initialized = false;
    eng::ui::FontPtr _defaultFont;
    float _defaultLineSpacing = 1;
    int _defaultFontSize = 0;
    int _defaultMaxFontSize = 0;
    eng::ui::TextAnchor _defaultAlignment = eng::ui::TextAnchor::UpperLeft;
    eng::ui::FontStyle _defaultFontStyle = eng::ui::FontStyle::Normal;
    int languageListener_ = 0, fontListener_ = 0;
};

}  // namespace VornUtils::I18n
