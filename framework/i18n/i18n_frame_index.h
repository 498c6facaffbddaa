// A UIFrameIndex whose picture list follows the language: the entry of the
// current language, else `_defaultSprites` (the widget's list when first
// activated, unless one was set). The index is shown again from the new list
// at once, so the picture changes in the frame the language does.
#pragma once

#include <vector>

#include "framework/i18n/i18n_follower.h"
#include "framework/i18n/i18n_records.h"
#include "framework/widgets/ui_frame_index.h"

namespace VornUtils::I18n {

class I18NFrameIndex : public I18NFollower {
public:
    std::string typeName() const override { return "I18NFrameIndex"; }
    std::vector<I18NFrames> _spritesList;
    std::vector<eng::ui::SpritePtr> _defaultSprites;

protected:
    bool FindWidget() override;
    void Apply(LanguageCode lang) override;

private:
    eng::Ref<UIFrameIndex> frames_;
};

}  // namespace VornUtils::I18n
