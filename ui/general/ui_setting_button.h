// The switches and the language of the settings window. Each switch is read
// from and written through its owner (the audio manager's music and sound,
// the haptics controller's vibration, the localisation's language), which
// stores it at once; the store is flushed when this component goes.
//
// Looks: each toggle's UIFrameIndex shows frame 0 on, 1 off; each icon (with
// what it holds) is greyed out by 0 on, 1 off. The drop-down lists the offered languages in menu
// order (kOfferedLanguages: EN ZH TW RU ES PT FR DE JP ID TH), one order for
// showing the language and for choosing it; KO has no option.
//
// Presses: every toggle plays "btn_click" first. Sound switched on plays it
// again, so the change is heard; switched off, the switch stops the effects
// already playing, so neither click is heard. Vibration switched on gives one
// Impact.
//
// Wiring (scenes/settings_window): the three toggles are buttons carrying a
// UIFrameIndex; the drop-down's change calls OnChanged.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/choice_box.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"
#include "framework/i18n/i18n_config.h"

class UISettingButton : public eng::Component {
public:
    eng::Ref<eng::ui::PushButton> mToggleMusic, mToggleSound, mToggleVibration;
    eng::Ref<eng::ui::Picture> musicImage, soundImage, VibrationImage;
    eng::Ref<eng::ui::ChoiceBox> dropdown;
    const VornUtils::I18n::I18nConfig* i18NConfig = nullptr;  // not read here

    std::string typeName() const override { return "UISettingButton"; }
    void onStart() override;
    void onDestroy() override;

    bool musicState() const;
    void musicState(bool on);
    bool soundState() const;
    void soundState(bool on);
    bool vibrateState() const;
    void vibrateState(bool on);

    void OnToggleMusic();
    void OnToggleSound();
    void OnToggleVibration();
    // The drop-down chose option index; one outside the offered languages only logs.
    void OnChanged(int index);
    void OnRestore() {}

    // The drop-down option of a language, -1 for one without (KO).
    static int OptionOf(VornUtils::I18n::LanguageCode code);

private:
    static void ShowSwitch(eng::ui::PushButton* toggle, eng::ui::Picture* icon, bool on);
};
