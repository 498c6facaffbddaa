/*
 * Shows and flips the music, sound and vibration switches and sets the language. The three
 * switches share one path: a click handler reads the state from its manager and passes the
 * opposite to the setter, which writes the manager first and then redraws toggle and icon through
 * ShowSwitch. No copy of a state is kept here, so display and manager cannot drift apart through
 * these methods.
 */
#include "ui/general/ui_setting_button.h"

#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/effects.h"
#include "framework/audio/audio_manager.h"
#include "framework/haptics/vibration_controller.h"
#include "framework/i18n/i18n.h"
#include "framework/widgets/ui_frame_index.h"

namespace {

constexpr const char* kLogContext = "UISettingButton";
using VornUtils::Audio::AudioManager;
using VornNative::Vibrations::VibrationController;
namespace I18n = VornUtils::I18n;

}  // namespace

// A linear search, so the result is the position in kOfferedLanguages, the same number OnChanged
// takes back as its index.
int UISettingButton::OptionOf(I18n::LanguageCode code) {
    for (size_t i = 0; i < I18n::kOfferedLanguages.size(); ++i)
        if (I18n::kOfferedLanguages[i].code == code) return static_cast<int>(i);
    return -1;
}

// Icon and toggle are handled apart, so a switch wired with just one of them, or a toggle without
// a UIFrameIndex, still works.
void UISettingButton::ShowSwitch(eng::ui::PushButton* toggle, eng::ui::Picture* icon, bool on) {
    if (icon) eng::ui::setGreyOut(icon->gameObject(), on ? 0.0f : 1.0f);
    if (toggle) {
        if (auto* frames = toggle->gameObject()->getComponent<VornUtils::UIFrameIndex>()) frames->index(on ? 0 : 1);
    }
}

bool UISettingButton::musicState() const { return AudioManager::Instance().canPlayMusic; }
void UISettingButton::musicState(bool on) {
    AudioManager::Instance().SetMusicOpen(on, true);
    ShowSwitch(mToggleMusic.get(), musicImage.get(), on);
}

bool UISettingButton::soundState() const { return AudioManager::Instance().canPlaySound; }
void UISettingButton::soundState(bool on) {
    AudioManager::Instance().SetSoundOpen(on);
    ShowSwitch(mToggleSound.get(), soundImage.get(), on);
}

bool UISettingButton::vibrateState() const { return VibrationController::Instance().canVibrate; }
void UISettingButton::vibrateState(bool on) {
    VibrationController::Instance().SetVibrate(on);
    ShowSwitch(mToggleVibration.get(), VibrationImage.get(), on);
}

void UISettingButton::onStart() {
    eng::Ref<UISettingButton> self(this);
    // The handler looks the component up through the reference at each click and does nothing once
    // that yields null.
    auto hook = [self](eng::ui::PushButton* toggle, void (UISettingButton::*handler)()) {
        if (toggle) toggle->addClickHandler([self, handler] { if (UISettingButton* s = self.get()) (s->*handler)(); });
    };
    // Writing the current state back changes no choice; it is done for the redraw inside the
    // setter, so the switch looks right before the first click.
    musicState(musicState());
    hook(mToggleMusic.get(), &UISettingButton::OnToggleMusic);
    soundState(soundState());
    hook(mToggleSound.get(), &UISettingButton::OnToggleSound);
    vibrateState(vibrateState());
    hook(mToggleVibration.get(), &UISettingButton::OnToggleVibration);
    // Showing the language is no choice of one: nothing is set or announced.
    if (eng::ui::ChoiceBox* box = dropdown.get()) {
        const int option = OptionOf(I18n::I18N::Instance().gameLang());
        // An option of -1, a language without an entry, leaves the box as it was.
        if (option >= 0) box->setValueWithoutNotify(option);
    }
}

void UISettingButton::onDestroy() { eng::Prefs::shared().flush(); }

void UISettingButton::OnToggleMusic() {
    AudioManager::Instance().Play("btn_click");
    musicState(!musicState());
    eng::log::infof(kLogContext, "music {}", musicState() ? "on" : "off");
}

void UISettingButton::OnToggleSound() {
    AudioManager::Instance().Play("btn_click");
    soundState(!soundState());
    eng::log::infof(kLogContext, "sound {}", soundState() ? "on" : "off");
    if (soundState()) AudioManager::Instance().Play("btn_click");
}

void UISettingButton::OnToggleVibration() {
    AudioManager::Instance().Play("btn_click");
    vibrateState(!vibrateState());
    eng::log::infof(kLogContext, "vibration {}", vibrateState() ? "on" : "off");
    if (vibrateState()) VibrationController::Instance().Impact();
}

void UISettingButton::OnChanged(int index) {
    eng::log::infof(kLogContext, "language option {}", index);
    // Checked before the cast: -1 turned into size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(I18n::kOfferedLanguages.size())) return;
    I18n::I18N::Instance().setLanguage(I18n::kOfferedLanguages[static_cast<size_t>(index)].code);
}
