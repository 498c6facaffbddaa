// The settings window over the real "Main", driven by presses on screen: each
// switch both ways (clicks heard, pulses, the stored file, frame and grey-out),
// every language chosen and shown again by a fresh component, KO, an option
// out of range, the documents and the close that resumes the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/services.h"
#include "engine/scene/templates.h"
#include "engine/ui/effects.h"
#include "framework/audio/audio_manager.h"
#include "framework/haptics/vibration_controller.h"
#include "framework/i18n/i18n.h"
#include "framework/widgets/ui_frame_index.h"
#include "scenes/settings_window.h"
#include "ui/general/settings/settings_fixture.h"

namespace settingstest {
namespace {

using VornNative::Vibrations::VibrationController;
using VornUtils::Audio::AudioManager;
using VornUtils::I18n::I18N;
using VornUtils::I18n::kOfferedLanguages;
using VornUtils::I18n::LanguageCode;

// Drives the settings window through presses and compares what the managers, the preference file
// and the widgets then say. Tests start with build and open from the fixture; state and setState
// let the switch table reach the audio and vibration managers directly, past the window. The
// language tests also instantiate a second copy of the window, to see what a component does at its
// start. Managers and preferences are shared by the whole process, so the order of setting a
// value, building, clearing a recording and pressing decides what a check measures.
class Settings : public SettingsTest {};

enum class Switch { Music, Sound, Vibration };

struct SwitchCase {
    const char* name;
    Switch which;
    // The state before the press; the press is expected to leave the opposite.
    bool from;
    const char* toggle;
    const char* icon;
    const char* key;
    int clicksRecorded;  // plays of "btn_click" the recording device took
    bool clickSounding;  // one is still heard after the press
    // Pulses caused by the press alone. Only switching vibration on gives one.
    int pulses;
};

// Asks the managers, not the window, so a toggle that merely changed its picture would be caught.
bool state(Switch s) {
    switch (s) {
        case Switch::Music: return AudioManager::Instance().canPlayMusic;
        case Switch::Sound: return AudioManager::Instance().canPlaySound;
        case Switch::Vibration: return VibrationController::Instance().canVibrate;
    }
    // Reached only by a value outside the enum.
    return false;
}

void setState(Switch s, bool on) {
    switch (s) {
        case Switch::Music: AudioManager::Instance().SetMusicOpen(on, true); break;
        case Switch::Sound: AudioManager::Instance().SetSoundOpen(on); break;
        case Switch::Vibration: VibrationController::Instance().SetVibrate(on); break;
    }
}

TEST_F(Settings, EachSwitchBothWaysTakesEffectIsStoredAndShowsItsState) {
    const SwitchCase cases[] = {
        {"music off", Switch::Music, true, "Music", "MusicIcon", "_can_play_music", 1, true, 0},
        {"music on", Switch::Music, false, "Music", "MusicIcon", "_can_play_music", 1, true, 0},
        // Off: the click before the switch is cut by it, so nothing is heard.
        {"sound off", Switch::Sound, true, "Sound", "SoundIcon", "_can_play_sound", 1, false, 0},
        // On: the click before is silent (sound was off), the one after is heard.
        {"sound on", Switch::Sound, false, "Sound", "SoundIcon", "_can_play_sound", 1, true, 0},
        {"vibration off", Switch::Vibration, true, "Vibration", "VibrationIcon", "_ctrl_vibrate", 1, true, 0},
        {"vibration on", Switch::Vibration, false, "Vibration", "VibrationIcon", "_ctrl_vibrate", 1, true, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case. GoogleTest has already called SetUp and will call
        // TearDown at the end, so this pair in the middle keeps the calls balanced.
        TearDown();
        SetUp();
        // Must come before the build, so that the window opens on this state and the frame and
        // grey checks before the press mean something.
        setState(c.which, c.from);
        build(6);
        open();
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(GameRoot::IsGamePaused) << "the window pauses the game";
        const auto* frames = part(c.toggle)->getComponent<VornUtils::UIFrameIndex>();
        const auto* grey = part(c.icon)->getComponent<eng::ui::GreyOut>();
        // Frame 0 is the "on" picture and 1 the "off" one; the grey factor runs the other way from
        // the state too, 0 for full colour and 1 for grey.
        EXPECT_EQ(frames->index(), c.from ? 0 : 1) << "the window opens showing the state";
        EXPECT_FLOAT_EQ(grey->factor(), c.from ? 0.0f : 1.0f);

        // Opening the window was itself a press, so its click is dropped here. The pulses are not
        // cleared, which is why they are compared as a difference.
        eng::audio::clearRecording();
        const int pulsesBefore = pulses();
        press(button(c.toggle));
        const bool now = !c.from;
        EXPECT_EQ(state(c.which), now);
        EXPECT_EQ(eng::audio::recordedPlays("btn_click"), c.clicksRecorded);
        EXPECT_EQ(AudioManager::Instance().IsPlayingSE(), c.clickSounding);
        EXPECT_EQ(pulses() - pulsesBefore, c.pulses);
        EXPECT_EQ(frames->index(), now ? 0 : 1);
        EXPECT_FLOAT_EQ(grey->factor(), now ? 0.0f : 1.0f);
        // stored polls the file for about 2 s at most, since the writer may lag, and returns the
        // last value it saw, so a failure prints the wrong value rather than just a timeout.
        EXPECT_EQ(stored(c.key, now ? 1 : 0), nlohmann::json(now ? 1 : 0)) << "in the file at once";
    }
}

TEST_F(Settings, EveryLanguageChosenIsSetStoredShownAndKeptByAFreshWindow) {
    build(6);
    open();
    for (size_t i = 0; i < kOfferedLanguages.size(); ++i) {
        // Starting one further on makes the first choice a real change. With eleven languages, i =
        // 0 takes option 1 and i = 10 wraps round to option 0.
        const auto& lang = kOfferedLanguages[(i + 1) % kOfferedLanguages.size()];  // EN last: it starts on EN
        const int option = static_cast<int>((i + 1) % kOfferedLanguages.size());
        SCOPED_TRACE(lang.nativeName);
        choose(option);
        EXPECT_EQ(I18N::Instance().gameLang(), lang.code);
        const std::string name(VornUtils::I18n::LanguageName(lang.code));
        EXPECT_EQ(stored("game_language", name), nlohmann::json(name));
        // An open text follows at once.
        auto* title = part("Title")->getComponent<eng::ui::Label>();
        EXPECT_EQ(title->text(), I18N::Instance().GetValue("settings_title"));

        // A fresh window shows the same option and sets nothing.
        int changes = 0;
        // Added after the choice, so it counts only what the fresh window does.
        const int id = I18N::OnLanguageChanged.Add([&changes](LanguageCode) { ++changes; });
        eng::GameObject* fresh = eng::instantiate(eng::templates::get(cubemerge::kSettingsWindowPath));
        fresh->setActive(true);
        step();
        auto* again = fresh->getComponentInChildren<UISettingButton>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->dropdown->value(), option);
        EXPECT_EQ(changes, 0) << "no language set at start";
        // The listener holds a reference to a local of this round and must go before that local
        // does.
        I18N::OnLanguageChanged.Remove(id);
        // The copy has to be gone before the next round: window() and settings() search by type
        // and could find it instead of the opened window.
        eng::destroy(fresh);
        step();
    }
}

TEST_F(Settings, KoreanHasNoOptionAndLeavesTheDropDownAsItWas) {
    build(6);
    I18N::Instance().setLanguage(LanguageCode::KO);
    int changes = 0;
    // Added after the change to KO, so that change is not counted.
    const int id = I18N::OnLanguageChanged.Add([&changes](LanguageCode) { ++changes; });
    eng::GameObject* fresh = eng::instantiate(eng::templates::get(cubemerge::kSettingsWindowPath));
    auto* box = fresh->getComponentInChildren<UISettingButton>(true)->dropdown.get();
    // Planted before the component becomes active and without a notification. If the start picked
    // an option for KO, 4 would be overwritten; if it took 4 as a choice, the language would
    // change.
    box->setValueWithoutNotify(4);
    fresh->setActive(true);
    step();
    EXPECT_EQ(box->value(), 4);
    EXPECT_EQ(I18N::Instance().gameLang(), LanguageCode::KO);
    EXPECT_EQ(changes, 0);
    I18N::OnLanguageChanged.Remove(id);
}

TEST_F(Settings, AnOptionOutsideTheLanguagesOnlyLogs) {
    build(6);
    open();
    I18N::Instance().setLanguage(LanguageCode::FR);
    int changes = 0;
    const int id = I18N::OnLanguageChanged.Add([&changes](LanguageCode) { ++changes; });
    eng::log::clearCaptured();
    // Called directly because the list has no such item to press: eleven languages take options 0
    // to 10, so 11 is the first one past the end.
    settings()->OnChanged(11);
    EXPECT_TRUE(eng::log::contains("language option 11", eng::log::Level::Info));
    EXPECT_EQ(I18N::Instance().gameLang(), LanguageCode::FR);
    EXPECT_EQ(changes, 0);
    I18N::OnLanguageChanged.Remove(id);
}

TEST_F(Settings, TheDocumentButtonsOpenTheSettingsAddresses) {
    // Keeps the test from launching a browser; the requested address can still be read back.
    eng::platform::setUrlLaunchEnabled(false);
    build(6);
    open();
    press(button("Privacy"));
    EXPECT_EQ(eng::platform::lastOpenedUrl(), eng::Settings::shared().getString("docs.privacy_url"));
    press(button("TermOfUse"));
    EXPECT_EQ(eng::platform::lastOpenedUrl(), eng::Settings::shared().getString("docs.terms_url"));
}

TEST_F(Settings, CloseClicksPopsOutAndResumesWithTheChoicesKept) {
    build(6);
    open();
    press(button("Vibration"));
    ASSERT_FALSE(VibrationController::Instance().canVibrate);
    // Closing hides the window and does not destroy it, so this pointer is still good for the
    // check after the pop-out.
    UISetWnd* w = window();
    // Drops the click of the vibration switch, leaving the close button's click as the one
    // counted.
    eng::audio::clearRecording();
    press(button("Close_Btn"));
    EXPECT_EQ(eng::audio::recordedPlays("btn_click"), 1);
    // Checked before the 0.7 s wait: the game resumes on the press, not once the window has popped
    // out.
    EXPECT_FALSE(GameRoot::IsGamePaused) << "the game resumes";
    EXPECT_FALSE(w->IsAwaitingAnswer());
    stepSeconds(0.7);
    EXPECT_FALSE(w->gameObject()->activeInHierarchy()) << "popped out";
    EXPECT_FALSE(VibrationController::Instance().canVibrate) << "the choice stays";
}

TEST_F(Settings, TheStoreIsFlushedWhenTheSwitchesGo) {
    build(6);
    open();
    press(button("Music"));
    // A change in memory that nothing has handed to the writer yet.
    eng::Prefs::shared().setInt("unsaved_probe", 7);
    // Destroying the window takes its switches with it, and that is what must trigger the flush.
    eng::destroy(window()->gameObject());
    step();
    // No waiting for the writer: the flush saved and wrote it.
    auto j = nlohmann::json::parse(readFile(eng::Prefs::shared().path()), nullptr, false);
    // With exceptions turned off, the parser returns a discarded value for a missing or
    // half-written file, so this has to be checked before reading keys.
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j.value("unsaved_probe", -1), 7);
    // The press turned music off, so 0 is wanted; a missing key would give -1 and not be mistaken
    // for it.
    EXPECT_EQ(j.value("_can_play_music", -1), 0);
}

}  // namespace
}  // namespace settingstest
