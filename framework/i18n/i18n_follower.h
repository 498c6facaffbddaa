// Base of the localised components that swap one widget's value per language:
// on first activation it finds the widget (tried again on the next activation
// when missing), takes the widget's value as the default if none is set and
// subscribes to OnLanguageChanged; it refreshes on every activation and every
// change, and unsubscribes when destroyed.
#pragma once

#include "engine/scene/component.h"
#include "framework/i18n/language_code.h"

namespace VornUtils::I18n {

class I18NFollower : public eng::Component {
public:
    bool initialized() const { return initialized_; }
    void Refresh();

protected:
    // True when the widget was found; takes its value as the default.
    virtual bool FindWidget() = 0;
    virtual void Apply(LanguageCode lang) = 0;
    void onEnable() override;
    void onDestroy() override;

private:
    bool initialized_ = false;
    int listener_ = 0;
};

// The first entry of list whose language field is lang, or null.
template <class List, class Field>
auto FirstFor(const List& list, Field field, LanguageCode lang) -> decltype(&*list.begin()) {
    for (const auto& e : list)
        if (e.*field == lang) return &e;
    return nullptr;
}

}  // namespace VornUtils::I18n
