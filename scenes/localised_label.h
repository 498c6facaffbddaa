// Scene labels written "$key" follow the display language.
#pragma once

#include <cctype>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "framework/i18n/i18n_text.h"

namespace cubemerge {

// A label whose text is "$key" gets its translation, now and at every change of
// language; any other text ("$0.00" is an amount) stays as written.
inline void localise(eng::ui::Label* l) {
    if (!l) return;
    const std::string& s = l->text();
    if (s.size() > 1 && s[0] == '$' && std::isalpha(static_cast<unsigned char>(s[1])))
        l->gameObject()->addComponent<VornUtils::I18n::I18NText>();
}

}  // namespace cubemerge
