/*
 * Finds the frame index widget, keeps its picture list as the fallback and gives it the list of
 * each language applied.
 */
#include "framework/i18n/i18n_frame_index.h"

#include "engine/scene/gameobject.h"

namespace VornUtils::I18n {

bool I18NFrameIndex::FindWidget() {
    frames_ = gameObject()->getComponent<UIFrameIndex>();
    if (!frames_) {
        LogWidgetMissing("UIFrameIndex");
        return false;
    }
    if (_defaultSprites.empty()) _defaultSprites = frames_->sprites;
    return true;
}

void I18NFrameIndex::Apply(LanguageCode lang) {
    UIFrameIndex* f = frames_.get();
    if (!f) return;
    const I18NFrames* e = FirstFor(_spritesList, &I18NFrames::language, lang);
    // If a language has several entries, the first supplies the list.
    f->SetSprites(e ? e->image : _defaultSprites);
}

}  // namespace VornUtils::I18n
