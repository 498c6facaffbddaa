// I18NTextMesh: keeps the 3D text on its object in the current language, like
// I18NText does for labels (same key rules, same `_fonts` overrides, without
// a maximum size or a fonts-only mode). Its text is shaped in the current
// language, so Thai and CJK draw as labels do.
//
// Wiring: a TextMesh on the same object; its text at first activation is the key.
#pragma once

#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "framework/i18n/i18n_records.h"

namespace VornUtils::I18n {

class I18NTextMesh : public eng::Component {
public:
    std::string typeName() const override { return "I18NTextMesh"; }

    std::string _customKey;
    bool _dontOverwrite = false;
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
    void ApplyOwnFont();
    void ApplyFont(const I18NFonts* f, bool forced);

    std::string _key;
    eng::Ref<eng::TextMesh> _text;
    bool _initialized = false;
    std::string _defaultFont;
    int _defaultFontSize = 0;
    eng::TextAnchor _defaultAnchor = eng::TextAnchor::MiddleCenter;
    eng::TextAlign _defaultAlignment = eng::TextAlign::Center;
    bool _defaultBold = false;
    int languageListener_ = 0, fontListener_ = 0;
};

}  // namespace VornUtils::I18n
