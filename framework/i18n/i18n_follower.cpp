/*
 * Subscribes a widget to language changes once, on the first activation that finds it, and applies
 * the current language on each activation from then on.
 */
#include "framework/i18n/i18n_follower.h"

#include "framework/i18n/i18n.h"

namespace VornUtils::I18n {

void I18NFollower::onEnable() {
    if (!initialized_) {
        if (!FindWidget()) return;
        initialized_ = true;
        listener_ = I18N::OnLanguageChanged.Add([this](LanguageCode lang) { Apply(lang); });
    }
    Refresh();
}

void I18NFollower::Refresh() {
    if (initialized_) Apply(I18N::Instance().gameLang());
}

void I18NFollower::onDestroy() {
    // listener_ holds a real id only after the subscription.
    if (initialized_) I18N::OnLanguageChanged.Remove(listener_);
}

}  // namespace VornUtils::I18n
